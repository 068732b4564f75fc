#pragma once
// One station device (a rotator or a radio) as a link drives it: opened,
// sent setpoints, read back, closed. Each device speaks its own protocol and
// says in its own words what went wrong; a new protocol is one new class.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tav {

// A value for the device: two numbers (azimuth and elevation, or receive and
// transmit Hz), or a bare action.
struct Setpoint {
    enum class Kind { Set, Stop, Park };
    Setpoint() = default;
    Setpoint(Kind kind, std::optional<double> first, std::optional<double> second,
             std::string mode = {}, std::string txMode = {}, std::optional<double> toneHz = {})
        : kind(kind),
          first(first),
          second(second),
          mode(std::move(mode)),
          txMode(std::move(txMode)),
          toneHz(toneHz) {}
    Kind kind = Kind::Set;
    std::optional<double> first, second;
    // A radio's modes ("FM", "USB", ...; "" leaves the mode as it is), the
    // receive one and the transmit one in split, and its CTCSS tone (0: off).
    std::string mode, txMode;
    std::optional<double> toneHz;
};

// What one call came to.
struct DeviceResult {
    enum class Kind {
        Done,
        Refused,  // the device answered and said no: the link itself is sound
        Stalled,  // no answer in time
        Lost,     // the connection is gone or cannot be made
        Garbled,  // an answer no device sends: the stream is out of step
    };
    Kind kind = Kind::Done;
    std::string why;  // in words, "" when done

    bool Done() const { return kind == Kind::Done; }
    // The link must be closed and opened again.
    bool LinkFault() const { return kind != Kind::Done && kind != Kind::Refused; }
};

// The range the device says it can turn to (a rotator's axes), in degrees.
struct DeviceRange {
    double minAz = 0.0, maxAz = 360.0, minEl = 0.0, maxEl = 90.0;
};

class StationDevice {
public:
    virtual ~StationDevice() = default;
    // log(words, code) for every command sent: the words as they went out,
    // the device's reply code (0, or negative).
    using Logger = std::function<void(const std::string& words, int code)>;
    // Every call may block up to the device's timeout (1 s).
    virtual DeviceResult Open() = 0;
    virtual void Close() = 0;
    virtual DeviceResult Send(const Setpoint& setpoint, const Logger& log) = 0;
    // reported.first stays empty when the device gave no usable value.
    virtual DeviceResult Read(Setpoint& reported) = 0;
    // Known after Open, for a device that reports it.
    virtual std::optional<DeviceRange> Range() const { return std::nullopt; }
};

}  // namespace tav
