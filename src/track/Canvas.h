#pragma once
// A screen of any size as cells of one glyph (UTF-8) and an attribute byte
// (background * 16 + foreground, the console's colours), built by pure code
// and drawn by the terminal in one go.

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

struct CanvasCell {
    std::string glyph = " ";
    std::uint8_t attribute = 0x07;
};

class Canvas {
public:
    Canvas(int cols, int rows, std::uint8_t attribute);
    int Cols() const { return cols; }
    int Rows() const { return rows; }
    // Writes UTF-8 text from (row, col), 0-based, one cell per character,
    // cut at the right edge or after width cells (when width >= 0); outside
    // the canvas nothing is written. Without utf8, characters beyond ASCII
    // show as '?'.
    void Text(int row, int col, const std::string& text, std::uint8_t attribute, int width = -1);
    void Fill(int row, int col, int count, const std::string& glyph, std::uint8_t attribute);
    const CanvasCell& At(int row, int col) const;
    // The row's glyphs, trailing blanks cut (for tests and the once text).
    std::string RowText(int row) const;
    bool utf8 = true;

private:
    int cols, rows;
    std::vector<CanvasCell> cells;
};

// UTF-8 text cut or padded with blanks to width characters.
std::string FitText(const std::string& text, int width);

}  // namespace tav
