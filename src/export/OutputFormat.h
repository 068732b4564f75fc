#pragma once
// What tav-list writes.

namespace tav {

enum class OutputFormat { Text, Table, Csv, Json, Ics };
// The orbit model of the precise formats: SGP4/SDP4, or the listing's own.
enum class PassModel { Sgp4, Tav };
// Auto: UTF-8 rules on a terminal, code page 437 bytes to files and pipes.
enum class TextEncoding { Auto, Cp437, Utf8 };

}  // namespace tav
