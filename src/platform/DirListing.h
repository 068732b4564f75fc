#pragma once
// The directory listing TAV makes itself instead of running a shell command:
// the data directory listed like the DOS "dir" command, written to a file in
// the DOS layout (indented heading and summary lines, one entry line per name,
// entry lines beginning with the 8-column name, a blank and the 3-column
// extension). "." and ".." first, then subdirectories and files in name
// order, dot files left out; the mask matches with DOS wildcard rules in any
// letter case ("*.*" matches names without an extension too); names that do
// not fit 8.3 get a short alias ("CELEST~1 TLE") that opens the same file.

#include <string>
#include <vector>

namespace tav {

struct DirEntry {
    std::string shortName;  // 12 characters: name in 8, a blank, extension in 3
    std::string hostName;   // the real file name
    bool isDirectory = false;
};

// Every entry of a host directory but "." and ".." and the dot files, in
// name order, each with its short name; the aliases are counted over the whole
// directory so that a mask never changes them. Failure{76} when unreadable.
std::vector<DirEntry> ListHostDirectory(const std::string& hostDir);

// Lists dataPath ("" is the current directory) with the mask.
// Failure{76} when the directory is missing or names a drive.
std::vector<DirEntry> ListDirectory(const std::string& dataPath, const std::string& mask);

// ListDirectory written to outFile ("dir.dat" in the current directory).
void WriteDirListing(const std::string& dataPath, const std::string& mask,
                     const std::string& outFile);

// DOS wildcard match ("*", "?"), case-insensitive, name and extension apart.
bool MatchesDosMask(const std::string& name, const std::string& mask);

// The name a 12-character short name stands for: "AMSAT    TXT" -> "AMSAT.TXT",
// "KEP         " -> "KEP".
std::string DottedShortName(const std::string& shortName);

}  // namespace tav
