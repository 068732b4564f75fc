#pragma once
// Running one of the real programs the way a script would, without a shell.

#include <filesystem>
#include <string>
#include <vector>

namespace tav {

// Runs args[0] with args in dir; its exit status, -1 when it did not exit.
int RunIn(const std::filesystem::path& dir, std::vector<std::string> args);

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tav-list with args (shell words) in the current folder, which is dir,
// as a script would; standard output goes where redirect says (by default
// stdout.txt), standard error to stderr.txt, and both are read back from dir.
Outcome RunTavList(const std::filesystem::path& dir, const std::string& args,
                   const std::string& redirect = "> stdout.txt");
// The same for any program, e.g. TAV_TRACK_BINARY.
Outcome RunProgram(const std::string& binary, const std::filesystem::path& dir,
                   const std::string& args, const std::string& redirect = "> stdout.txt");

// Writes a two-line file of count sets made from the 300 real ones (copies with
// shifted mean anomaly and node, named "K001 NAME" on); true when it was made.
bool MakeCatalogue(const std::filesystem::path& file, int count);

}  // namespace tav
