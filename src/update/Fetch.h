#pragma once
// One download with libcurl: HTTPS with the certificate checked, http and
// file:// too, a bounded time and size, and a conditional request when the
// file is already there.

#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

namespace tav {

// 16 MiB: the largest public element files are a few megabytes.
inline constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;

struct FetchLimits {
    long connectTimeoutMs = 20000;
    long totalTimeoutMs = 120000;
    long maxRedirects = 5;
    std::size_t maxBodyBytes = kMaxBodyBytes;
    // How long a run waits for another run on the same folder to end.
    long lockWaitMs = 60000;
};

struct FetchRequest {
    std::string url;
    // Validators of the copy we have: If-None-Match and If-Modified-Since.
    std::string etag;
    std::time_t modifiedSince = 0;  // 0: none
    FetchLimits limits;
    // Set by a signal handler: the transfer is abandoned at the next progress call.
    const volatile std::sig_atomic_t* stop = nullptr;
};

enum class FetchOutcome { Body, NotModified, Failed, Stopped };

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    std::string body;
    std::string error;             // what went wrong, for Failed
    long status = 0;               // HTTP status of the last answer, 0 for file://
    std::string etag;              // of the answer, when it gave one
    std::time_t lastModified = 0;  // the server's Last-Modified (or the file's time), 0 unknown
};

// "Sat, 20 Jan 2018 06:00:00 GMT": the date form of HTTP headers, in English
// whatever the locale.
std::string HttpDate(std::time_t when);

// Once per program, before the first Fetch.
void InitFetching();

// TAV_UPDATE_TIMEOUT=SECONDS (a positive number, fractions allowed) shortens
// the timeouts and the wait for the folder; the tests use it for a server that
// stalls and a folder that stays busy.
FetchLimits LimitsFromEnvironment();

FetchResult Fetch(const FetchRequest& request);

}  // namespace tav
