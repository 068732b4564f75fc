#include "listing/FieldEditor.h"

#include <string>

#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"

namespace tav {

namespace {

constexpr int kFirstColumn = 50;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// VAL of the typed text: the digits up to the first other character.
std::int16_t TypedValue(const std::string& typed) {
    int value = 0;
    for (char c : typed) {
        if (!IsDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

void PlaceCursor(Program& program, int row) {
    program.Screen().Locate(row, kFirstColumn);
    program.Screen().SetCursorVisible(true);
}

// Blanks the field and starts the entry over from column 50.
void ResetField(Program& program, FieldEntry& entry, int blanks, bool beep, int& echoColumn) {
    program.Screen().Locate(entry.row, kFirstColumn);
    program.Screen().SetCursorVisible(false);
    program.Screen().Write(std::string(blanks, ' '));
    if (beep) program.platform.Beep();
    echoColumn = kFirstColumn;
    entry.typed.clear();
    PlaceCursor(program, entry.row);
}

// One key into the field. An Enter taken here adds nothing to typed, yet the
// echo column still moves on: the old editor printed the empty key too.
void EchoKey(Program& program, FieldEntry& entry, const FieldKey& key, int& echoColumn) {
    entry.typed += key.key;
    program.Screen().Locate(entry.row, echoColumn);
    // Backspace restarts the field at once; its glyph would only flash there.
    if (key.key != Keys::Backspace) program.Screen().Write(key.key);
    entry.value = TypedValue(entry.typed);
    ++echoColumn;
}

enum class FieldKind { Number, Duration };

void EditField(Program& program, FieldEntry& entry, FieldKind kind) {
    const bool number = kind == FieldKind::Number;
    const int lastColumn = number ? entry.lastColumn : 52;
    const int resetBlanks = number ? 6 : 3;
    entry.value = 0;
    entry.typed.clear();
    entry.zeroKeyLast = false;
    if (number) entry.zeroEntered = false;
    int echoColumn = kFirstColumn;

    PlaceCursor(program, entry.row);
    FieldKey key = ReadFieldKey(program, entry);
    if (key.kind == FieldKeyKind::Enter) return;  // the caller's default stays
    program.Screen().Locate(entry.row, kFirstColumn);
    program.Screen().Write(std::string(number ? 5 : 3, ' '));

    for (;;) {
        EchoKey(program, entry, key, echoColumn);
        if (!number && entry.zeroKeyLast) return;  // "0" ends a duration unchecked
        bool reset = echoColumn > lastColumn || key.key == Keys::Backspace;
        if (!reset) {
            key = ReadFieldKey(program, entry);
            if (key.kind != FieldKeyKind::Enter) continue;
            if (entry.value >= entry.minimum && entry.value <= entry.maximum) {
                if (number) entry.zeroEntered = entry.value == 0;
                return;
            }
            // A duration beeps only for its range, a number field on every reset.
            if (!number) program.platform.Beep();
        }
        ResetField(program, entry, resetBlanks, number, echoColumn);
        key = ReadFieldKey(program, entry);
    }
}

}  // namespace

FieldKey ReadFieldKey(Program& program, FieldEntry& entry) {
    entry.zeroKeyLast = false;
    for (;;) {
        const std::string key = program.platform.WaitKey();
        if (key == Keys::Enter) return FieldKey{"", FieldKeyKind::Enter};
        if (key == "q" || key == "Q") {
            // The clock keeps one tick until the main menu enables it again.
            program.platform.HoldTimer();
            throw ListingCancelled{};
        }
        if (key == Keys::Backspace) return FieldKey{key, FieldKeyKind::Character};
        if (key.size() == 1 && IsDigit(key[0])) {
            entry.zeroKeyLast = key == "0";
            return FieldKey{key, FieldKeyKind::Character};
        }
        program.platform.Beep();
    }
}

void EditNumberField(Program& program, FieldEntry& entry) {
    EditField(program, entry, FieldKind::Number);
}

void EditDurationField(Program& program, FieldEntry& entry) {
    EditField(program, entry, FieldKind::Duration);
}

}  // namespace tav
