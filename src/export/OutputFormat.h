#pragma once
// What tav-list writes.

namespace tav {

enum class OutputFormat { Text, Table, Csv, Json, Ics, Svg, Html };
// Auto: UTF-8 rules on a terminal, code page 437 bytes to files and pipes.
enum class TextEncoding { Auto, Cp437, Utf8 };

// How a format's writer takes the passes of a window: one at a time as they come (table, csv,
// json, ics), or all of them before its first byte (the pictures: every pass shares one
// drawing, and the page's timeline stands above its table).
enum class PassFlow { Streamed, WholeWindow };
constexpr PassFlow PassFlowOf(OutputFormat format) {
    return format == OutputFormat::Svg || format == OutputFormat::Html ? PassFlow::WholeWindow
                                                                       : PassFlow::Streamed;
}

// How a track is written: text rows, named records a pass at a time (csv, json), or one
// drawing of every tracked pass (svg).
enum class TrackForm { Text, Records, Drawn };
constexpr TrackForm TrackFormOf(OutputFormat format) {
    if (format == OutputFormat::Csv || format == OutputFormat::Json) return TrackForm::Records;
    return format == OutputFormat::Svg ? TrackForm::Drawn : TrackForm::Text;
}

}  // namespace tav
