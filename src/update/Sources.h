#pragma once
// Where element files come from: the sources built into tav-update, those a
// --sources file adds, and a URL given on the command line.

#include <optional>
#include <string>
#include <vector>

#include "update/BodyCheck.h"

namespace tav {

struct Source {
    std::string name;  // what --source takes, matched in any letter case
    std::string url;
    std::string file;  // 8.3 name in the data folder
    BodyKind kind = BodyKind::Elements;
};

// The public element service's amateur-radio and weather groups in three-line
// form and the AMSAT two-line bulletin.
const std::vector<Source>& BuiltInSources();

struct SourcesFile {
    std::vector<Source> sources;
    std::string error;  // "line N: ..." for the first bad line; empty when all is well
};

// A --sources file: one "NAME URL FILE [kind=KIND]" a line (blanks or tabs
// between), "#" starts a comment, blank lines pass. FILE must be an 8.3 name
// TAV does not keep for itself; URL must be http://, https:// or file://;
// KIND is elements (the default), transmitters or magnitudes.
SourcesFile ParseSourcesText(const std::string& text);

// True for the URL forms tav-update fetches (http, https, file).
bool IsFetchableUrl(const std::string& text);

// The source of that name in the table (any letter case), if any.
std::optional<Source> FindSource(const std::vector<Source>& table, const std::string& name);

// A --source value: a name from the table, or a URL fetched to the file name
// derived from it (a URL already in the table keeps that entry's name and file).
std::optional<Source> SourceForArgument(const std::vector<Source>& table, const std::string& arg);

}  // namespace tav
