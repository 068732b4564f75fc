// The README's worked examples of transmitters, run as a reader would in a
// copy of the demo folder: the transmitter list it writes, tav-list's rows of
// the SO-50 pass it shows, and the two tav-track commands, which find each
// satellite's transmitter in that list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

std::string Readme() {
    std::ifstream in(TAV_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's lines from the one that starts with first (after its indent) to
// the one before the line that is end, their indent taken off.
std::vector<std::string> LinesBetween(const std::string& readme, const std::string& first,
                                      const std::string& end) {
    std::istringstream in(readme);
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const std::string bare = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (!inside && bare.rfind(first, 0) == 0) inside = true;
        if (inside && bare == end) break;
        if (inside) lines.push_back(bare);
    }
    return lines;
}

TEST(TransmitterExamples, TheReadmesExamplesRunAsWrittenInTheDemo) {
    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo"))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    const std::string readme = Readme();

    // The list, and the tav-list command after it with the rows it shows.
    std::vector<std::string> block = LinesBetween(readme, "cat > TRANSMIT.JSN <<'EOF'", "```");
    ASSERT_GE(block.size(), 6u) << "no transmitter list in the README";
    std::ofstream list(dir.path() / "TRANSMIT.JSN");
    std::size_t at = 1;
    for (; at < block.size() && block[at] != "EOF"; ++at) list << block[at] << "\n";
    list.close();
    ASSERT_LT(at + 2, block.size());
    const std::string command = block[at + 1];
    ASSERT_EQ(command.rfind("tav-list ", 0), 0u) << command;
    const Outcome run = RunTavList(dir.path(), command.substr(9));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "every record of the README's list is usable";
    for (std::size_t shown = at + 2; shown < block.size(); ++shown) {
        // "... " ends a row cut short: the part before it is the program's.
        std::string row = block[shown];
        if (const std::size_t cut = row.find(" ..."); cut != std::string::npos) row.resize(cut);
        EXPECT_NE(run.out.find("\n" + row), std::string::npos) << row << "\n" << run.out;
    }

    // Each tav-track command names the list and its satellite's transmitter is the one chosen.
    struct Want {
        const char* satellite;
        const char* mode;
    };
    const Want wants[] = {{"27607", "FM"}, {"7530", "USB"}};
    for (const Want& want : wants) {
        const std::string head =
            std::string("$ tav-track --transmitters TRANSMIT.JSN --satellite ") + want.satellite;
        const std::vector<std::string> lines = LinesBetween(readme, head, "```");
        ASSERT_GE(lines.size(), 2u) << head;
        // The radio is the reader's; --once shows what it would be tuned to.
        std::string args = lines[0].substr(12, lines[0].size() - 13) + lines[1];
        args.replace(args.find("--radio localhost"), 17, "--once --format json");
        const Outcome once = RunProgram(TAV_TRACK_BINARY, dir.path(), args);
        ASSERT_EQ(once.status, 0) << args << "\n" << once.err;
        const nlohmann::json report = nlohmann::json::parse(once.out);
        ASSERT_EQ(report["satellites"].size(), 1u) << once.out;
        const nlohmann::json& transmitters = report["satellites"][0]["transmitters"];
        ASSERT_EQ(transmitters.size(), 1u) << once.out;
        EXPECT_EQ(transmitters[0]["mode"], want.mode);
        EXPECT_EQ(transmitters[0]["chosen"], true);
        EXPECT_TRUE(transmitters[0]["uplink_mhz"].is_number()) << once.out;
    }
}

}  // namespace
}  // namespace tav
