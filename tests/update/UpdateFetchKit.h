#pragma once
// The fixture of the tests that run tav-update against the test's own server:
// one element file KEPS.TXT in the data folder, served at /keps.txt.

#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "UpdateTestKit.h"
#include "update/UpdateState.h"

namespace tav {

// One set of real_tle_50.txt: the file that stands in the folder before an update.
inline const std::string kOldFile =
    "OSCAR 7 (AO-7)\r\n"
    "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\r\n"
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\r\n";

class UpdateFetch : public UpdateFolder {
protected:
    // Serves body at /keps.txt (and whatever reply says) for every request.
    void Serve(ServerReply reply) {
        server = std::make_unique<LocalServer>([reply](const ServerRequest&) { return reply; });
    }
    void PutOldFile(long ageSeconds = 3 * 3600) {
        dir.WriteFile("DATA/KEPS.TXT", kOldFile);
        SetAgeSeconds(data / "KEPS.TXT", ageSeconds);
        oldTime = ModifiedAt(data / "KEPS.TXT");
    }
    UpdateResult Update(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--dir", data.string(), "--source",
                                         server->Url("/keps.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunUpdateWith(args);
    }
    void ExpectOldFileUntouched() {
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), kOldFile);
        EXPECT_EQ(ModifiedAt(data / "KEPS.TXT"), oldTime);
        EXPECT_FALSE(std::filesystem::exists(data / "KEPS.TXT.BAK"));
    }

    // As if the last fetch of KEPS.TXT had been that long ago.
    void AgeFileAndState(long seconds) {
        SetAgeSeconds(data / "KEPS.TXT", seconds);
        UpdateState state = LoadState(data.string());
        ASSERT_EQ(state.count("KEPS.TXT"), 1u);
        state["KEPS.TXT"].checkedAt -= seconds;
        state["KEPS.TXT"].fileTime = ModifiedAt(data / "KEPS.TXT");
        SaveState(data.string(), state);
    }

    std::unique_ptr<LocalServer> server;
    std::time_t oldTime = 0;
};

}  // namespace tav
