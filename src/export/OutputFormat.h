#pragma once
// What tav-list writes.

namespace tav {

enum class OutputFormat { Text, Table, Csv, Json, Ics, Svg, Html };
// Auto: UTF-8 rules on a terminal, code page 437 bytes to files and pipes.
enum class TextEncoding { Auto, Cp437, Utf8 };

}  // namespace tav
