#pragma once
// What the station links share of libhamlib: one-time set-up, the device a
// link opens (a daemon at HOST:PORT or any model hamlib drives directly),
// error texts and the lists of models.

#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// hamlib's network backends, which talk to rotctld and rigctld.
constexpr int kNetRotatorModel = 2;
constexpr int kNetRadioModel = 2;
constexpr int kRotctldPort = 4533;
constexpr int kRigctldPort = 4532;

struct DeviceEndpoint {
    int model = 0;
    std::string path;  // "host:port" for a daemon, else a serial device or similar
    bool daemon = false;
};

// "HOST[:PORT]" as a daemon endpoint, or none when it is not of that form.
std::optional<DeviceEndpoint> DaemonEndpoint(std::string_view hostPort, int model, int defaultPort);

// How the status names it: "127.0.0.1:4533", or "rotator model 601 on /dev/ttyUSB0".
std::string EndpointText(const DeviceEndpoint& endpoint, const char* kind);

// hamlib's backends loaded and its own messages silenced (they would write
// over the screen); safe to call from any thread, any number of times.
void PrepareHamlib();

// Held around every call into libhamlib: it keeps shared buffers (its debug
// text among them) that two threads calling at once would write together.
std::mutex& HamlibCalls();

bool HamlibHasRotatorModel(int model);
bool HamlibHasRadioModel(int model);
// Both lists, in model order: "  2  Hamlib  NET rotctl" under a heading each.
void WriteHamlibModels(std::ostream& out);

// hamlib's text for an error code ("Communication timed out").
std::string HamlibErrorText(int code);
// Whether an error means the link itself failed (no answer, connection lost,
// a garbled stream) rather than the device refusing one command.
bool IsLinkFault(int code);

}  // namespace tav
