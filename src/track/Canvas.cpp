/*
 * Keeps a screen as a row-by-row vector of cells that other code fills and reads back. Text does
 * the writing and Fill goes through it, so both share the same clipping and glyph replacement.
 * FitText stands apart and cuts or pads plain strings by character, not by byte.
 */
#include "track/Canvas.h"

namespace tav {

// Negative sizes become 0. The cell count uses this-> because the parameters hide the members and
// may still be negative.
Canvas::Canvas(int cols, int rows, std::uint8_t attribute)
    : cols(cols < 0 ? 0 : cols),
      rows(rows < 0 ? 0 : rows),
      cells(static_cast<std::size_t>(this->cols) * static_cast<std::size_t>(this->rows),
            CanvasCell{" ", attribute}) {}

void Canvas::Text(int row, int col, const std::string& text, std::uint8_t attribute, int width) {
    if (row < 0 || row >= rows) return;
    int written = 0;
    for (std::size_t i = 0; i < text.size() && (width < 0 || written < width);) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The length of one UTF-8 character; a stray byte is one cell.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        if (lead >= 0x80 && lead < 0xc0) length = 1;
        // A character cut off by the end of the text takes the bytes that are left.
        if (i + length > text.size()) length = text.size() - i;
        std::string glyph = text.substr(i, length);
        i += length;
        if (lead >= 0x80 && (!utf8 || length == 1)) glyph = "?";
        // Control characters would move the cursor when drawn, so they become blanks.
        if (lead < 0x20 || lead == 0x7f) glyph = " ";
        if (col >= 0 && col < cols) {
            cells[static_cast<std::size_t>(row * cols + col)] = CanvasCell{glyph, attribute};
        }
        // Counts on outside the canvas too: "ABCD" written at column -2 shows "CD" from column 0.
        ++col;
        ++written;
    }
}

void Canvas::Fill(int row, int col, int count, const std::string& glyph, std::uint8_t attribute) {
    for (int i = 0; i < count; ++i) Text(row, col + i, glyph, attribute, 1);
}

// Does not check the range: row and col must lie inside the canvas.
const CanvasCell& Canvas::At(int row, int col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
}

std::string Canvas::RowText(int row) const {
    std::string text;
    for (int col = 0; col < cols; ++col) text += At(row, col).glyph;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// width must not be negative. "ISS" fitted to 5 gets two blanks.
std::string FitText(const std::string& text, int width) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < text.size() && count < width; ++count) {
        std::size_t next = i + 1;
        // A character's continuation bytes go with it.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xc0) == 0x80) {
            ++next;
        }
        out.append(text, i, next - i);
        i = next;
    }
    return out + std::string(static_cast<std::size_t>(width - count), ' ');
}

}  // namespace tav
