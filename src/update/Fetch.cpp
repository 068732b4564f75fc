/*
 * Runs one blocking libcurl transfer and sorts its end into a body, "not modified", a failure or a
 * stop. While curl_easy_perform runs, libcurl calls back with header lines, blocks of the body and
 * progress, and these callbacks share one Transfer that lives in Fetch. Afterwards the end is
 * judged in a fixed order: stop request, size cap, libcurl's error, HTTP status. Body and tag
 * reach the result only when all four have passed, so a caller never gets part of a file.
 */
#include "update/Fetch.h"

#include <curl/curl.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tav {

namespace {

// What the callbacks gather during one Fetch. The request is borrowed, so it must outlive the
// transfer.
struct Transfer {
    const FetchRequest* request = nullptr;
    std::string body;
    std::string etag;
    bool overCap = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Counts the bytes as they arrive, so an answer that announces no length meets the cap too. A
    // body of exactly maxBodyBytes still passes; one byte more does not.
    if (transfer.body.size() + bytes > transfer.request->limits.maxBodyBytes) {
        // Nothing past the cap is kept, and the transfer ends here.
        transfer.overCap = true;
        // A count other than the one handed over makes libcurl abort with a write error; overCap
        // lets Fetch tell this case from a real one.
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A header line arrives with its CR LF, which goes here together with the blanks around the value.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first);
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The data has no terminating null, so the length must be passed along.
    const std::string line(data, bytes);
    // Each answer of a redirect chain starts with its status line; only the
    // last answer's tag belongs to the body.
    if (line.rfind("HTTP/", 0) == 0) transfer.etag.clear();
    const std::size_t colon = line.find(':');
    // Only a four-letter name can be "etag", so other headers are passed over cheaply. The name is
    // put in lower case because header names may come in either.
    if (colon == 4) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "etag") {
            const std::string value = Trimmed(line.substr(colon + 1));
            // Kept only when it can go back in a header line unchanged.
            bool printable = !value.empty() && value.size() <= 200;
            for (char c : value) printable = printable && c >= 0x20 && c < 0x7f;
            if (printable) transfer.etag = value;
        }
    }
    return bytes;
}

// A result other than 0 makes libcurl abort the transfer. It also calls this while no data flows,
// so a stop is noticed even when the server is silent.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.request->stop != nullptr && *transfer.request->stop != 0 ? 1 : 0;
}

// Timeouts are told in whole seconds, or in milliseconds below one.
std::string Seconds(long ms) {
    // 120000 gives "120 s", 1500 gives "1 s" as the rest is dropped, and 250 gives "250 ms".
    const long whole = ms / 1000;
    return whole >= 1 ? std::to_string(whole) + " s" : std::to_string(ms) + " ms";
}

// Gives the common failures plain words. The rest get libcurl's detailed message, or its general
// text for the code when detail is still empty. Timeouts do not come here: Fetch words them
// itself.
std::string Explained(CURLcode code, const char* detail, const FetchRequest& request) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "the server's name is not known";
        case CURLE_COULDNT_CONNECT:
            return "cannot connect to the server";
        case CURLE_PARTIAL_FILE:
            return "the transfer was cut off part-way";
        case CURLE_FILESIZE_EXCEEDED:
            return "the file is larger than " +
                   std::to_string(request.limits.maxBodyBytes / (1024 * 1024)) + " MiB";
        case CURLE_PEER_FAILED_VERIFICATION:
            return std::string("the server's certificate failed the check (") + detail + ")";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return std::string("not an allowed protocol (") + detail + ")";
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(request.limits.maxRedirects) + " redirects";
        case CURLE_FILE_COULDNT_READ_FILE:
            return "the file cannot be read";
        default:
            return *detail != '\0' ? std::string(detail) : curl_easy_strerror(code);
    }
}

// Everything of a transfer but its header lines.
void SetUpTransfer(CURL* handle, const FetchRequest& request, Transfer& transfer, char* detail) {
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // libcurl keeps this pointer and those to transfer below without copying what they point to,
    // so both must stay valid until the transfer has ended.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
    // No redirect may lead from the network to a local file.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    // The two go together: the first checks that the certificate comes from a trusted authority,
    // the second that it was issued for this host name.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.limits.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "tav-update/" TAV_VERSION);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    // Signals are TAV's to handle; libcurl must not take SIGALRM or SIGPIPE for its own.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    // Progress calls are off by default; without this line OnProgress would never run and a stop
    // request would go unseen.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Asks for the file's time, which Fetch reads as CURLINFO_FILETIME_T; without it that value
    // stays -1.
    curl_easy_setopt(handle, CURLOPT_FILETIME, 1L);
}

using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

// Both validators go as plain header lines: libcurl's own time condition
// would count any answer with an older Last-Modified (a 404, an error page, a
// cut body) as "not modified" and drop it unseen.
HeaderList ConditionHeaders(const FetchRequest& request) {
    HeaderList headers(nullptr, curl_slist_free_all);
    auto add = [&headers](const std::string& line) {
        // curl_slist_append returns the head of the list it was given. Without release(), reset()
        // would free that old head while it is still in use.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    if (!request.etag.empty()) add("If-None-Match: " + request.etag);
    if (request.modifiedSince > 0) add("If-Modified-Since: " + HttpDate(request.modifiedSince));
    return headers;
}

}  // namespace

// For 1516428000 gmtime_r gives weekday 6, day 20, month 0 and year 118, which become "Sat, 20 Jan
// 2018 06:00:00 GMT". The names come from tables because strftime would follow the locale.
std::string HttpDate(std::time_t when) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday],
                  utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

void InitFetching() { curl_global_init(CURL_GLOBAL_DEFAULT); }

FetchLimits LimitsFromEnvironment() {
    FetchLimits limits;
    if (const char* text = std::getenv("TAV_UPDATE_TIMEOUT"); text != nullptr && *text != '\0') {
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        // The whole text must be a number: "5s", a negative value, "nan" or a day and more leave
        // the defaults untouched.
        if (end != text && *end == '\0' && seconds > 0.0 && seconds < 86400.0) {
            // At least 1 ms, because libcurl takes a timeout of 0 as no limit at all; "0.0001"
            // would round to that.
            const long ms = std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
            limits.totalTimeoutMs = ms;
            // The total is taken as given, while the other two can only shrink: "30" gives 30 s in
            // total, leaves connecting at 20 s and cuts the lock wait to 30 s.
            limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, ms);
            limits.lockWaitMs = std::min(limits.lockWaitMs, ms);
        }
    }
    return limits;
}

FetchResult Fetch(const FetchRequest& request) {
    FetchResult result;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "libcurl cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.request = &request;
    char detail[CURL_ERROR_SIZE] = "";
    CURL* handle = curl.get();

    SetUpTransfer(handle, request, transfer, detail);

    // Must live until curl_easy_perform returns, since libcurl uses the list itself and not a
    // copy.
    const HeaderList headers = ConditionHeaders(request);
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(handle);
    // Read before any check, so that a failed result carries the status too.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    // Comes first because a transfer ended by OnProgress also returns an error code, which would
    // otherwise be reported as a failure.
    if (request.stop != nullptr && *request.stop != 0) {
        result.outcome = FetchOutcome::Stopped;
        result.error = "interrupted";
        return result;
    }
    // Must precede the check of code, where the refused block would show up as a mere write error.
    if (transfer.overCap) {
        result.error = "the file is larger than " +
                       std::to_string(request.limits.maxBodyBytes / (1024 * 1024)) + " MiB";
        return result;
    }
    if (code != CURLE_OK) {
        if (code == CURLE_OPERATION_TIMEDOUT) {
            result.error = "no complete answer within " + Seconds(request.limits.totalTimeoutMs);
        } else {
            result.error = Explained(code, detail, request);
        }
        return result;
    }
    // Only the server's own 304 means the copy we have is current.
    if (result.status == 304) {
        result.outcome = FetchOutcome::NotModified;
        return result;
    }
    // Only a whole answer counts: a 206 would be a piece, 203 and the like
    // not the file itself.
    if (result.status != 200 && result.status != 0) {
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    curl_off_t fileTime = -1;
    curl_easy_getinfo(handle, CURLINFO_FILETIME_T, &fileTime);
    // An unknown time comes as -1 and is passed on as 0.
    result.lastModified = fileTime > 0 ? static_cast<std::time_t>(fileTime) : 0;
    result.etag = transfer.etag;
    result.body = std::move(transfer.body);
    result.outcome = FetchOutcome::Body;
    return result;
}

}  // namespace tav
