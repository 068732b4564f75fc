#pragma once
// The keystroke editor of the listing dialog's number fields (column 50 on).

#include <cstdint>
#include <string>

namespace tav {

struct Program;

struct FieldEntry {
    int row = 0;
    int lastColumn = 52;
    int minimum = 0;
    int maximum = 0;
    std::int16_t value = 0;
    std::string typed;
    bool zeroKeyLast = false;
    bool zeroEntered = false;
};

enum class FieldKeyKind { Character, Enter };

struct FieldKey {
    std::string key;  // empty for Enter
    FieldKeyKind kind = FieldKeyKind::Character;
};

// Throws ListingCancelled on "q" or "Q" (the timer held).
FieldKey ReadFieldKey(Program& program, FieldEntry& entry);
void EditNumberField(Program& program, FieldEntry& entry);
void EditDurationField(Program& program, FieldEntry& entry);

}  // namespace tav
