/*
 * Parses daemon addresses into endpoints, puts endpoints and error codes into words, and lists or
 * looks up the models hamlib knows. A list comes from hamlib's own enumeration, which calls back
 * once per model to fill a vector that is then sorted by number. Set-up and enumeration each take
 * the mutex from HamlibCalls, one after the other and never nested, since a std::mutex must not be
 * locked twice by one thread.
 */
#include "station/Hamlib.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <ostream>
#include <vector>

namespace tav {

namespace {

struct Model {
    int number;
    std::string maker, name;
};

// hamlib hands data through untouched: it is the vector that RotatorModels passed in, so the cast
// must match that type.
int CollectRotator(const rot_caps* caps, rig_ptr_t data) {
    static_cast<std::vector<Model>*>(data)->push_back(
        {static_cast<int>(caps->rot_model), caps->mfg_name, caps->model_name});
    return 1;  // go on
}

int CollectRadio(const rig_caps* caps, rig_ptr_t data) {
    static_cast<std::vector<Model>*>(data)->push_back(
        {static_cast<int>(caps->rig_model), caps->mfg_name, caps->model_name});
    return 1;
}

template <typename Collect>
std::vector<Model> Models(Collect collect) {
    // Must stay outside the lock below: the first call takes the same mutex and would deadlock.
    PrepareHamlib();
    std::vector<Model> models;
    {
        std::lock_guard lock(HamlibCalls());
        collect(&models);
    }
    std::sort(models.begin(), models.end(),
              [](const Model& a, const Model& b) { return a.number < b.number; });
    return models;
}

std::vector<Model> RotatorModels() {
    return Models([](std::vector<Model>* m) { rot_list_foreach(CollectRotator, m); });
}

std::vector<Model> RadioModels() {
    return Models([](std::vector<Model>* m) { rig_list_foreach(CollectRadio, m); });
}

bool Has(const std::vector<Model>& models, int model) {
    return std::any_of(models.begin(), models.end(),
                       [model](const Model& m) { return m.number == model; });
}

void WriteList(std::ostream& out, const char* heading, const std::vector<Model>& models) {
    out << heading << '\n';
    for (const Model& m : models) {
        std::string number = std::to_string(m.number);
        // Right-aligns the number in six columns, so 601 gets three spaces; the size test keeps
        // the unsigned subtraction from wrapping on longer numbers.
        out << std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') << number << "  "
            << m.maker << "  " << m.name << '\n';
    }
}

}  // namespace

std::optional<DeviceEndpoint> DaemonEndpoint(std::string_view hostPort, int model,
                                             int defaultPort) {
    std::string_view host = hostPort;
    int port = defaultPort;
    if (const size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
        host = hostPort.substr(0, colon);
        const std::string_view digits = hostPort.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is not a digit: "45x3" reads as 45 without
        // an error, and only the end test turns it down.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            port < 1 || port > 65535)
            return std::nullopt;
    }
    // Only a host name or address: anything else would reach hamlib's parser.
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
        }))
        return std::nullopt;
    // The port is written out even when it is the default, so DaemonGuard's ConnectTo finds a
    // colon to split at.
    return DeviceEndpoint{model, std::string(host) + ":" + std::to_string(port), true};
}

std::string EndpointText(const DeviceEndpoint& endpoint, const char* kind) {
    if (endpoint.daemon) return endpoint.path;
    const std::string model = std::string(kind) + " model " + std::to_string(endpoint.model);
    return endpoint.path.empty() ? model : model + " on " + endpoint.path;
}

std::mutex& HamlibCalls() {
    // Built on the first call, which the language makes thread-safe, so the mutex exists however
    // early it is asked for.
    static std::mutex calls;
    return calls;
}

void PrepareHamlib() {
    static std::once_flag once;
    // Threads that arrive during the first run wait for it to finish, so no caller goes on with
    // the backends half loaded.
    std::call_once(once, [] {
        std::lock_guard lock(HamlibCalls());
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
        rot_load_all_backends();
    });
}

// Each query builds the whole list afresh and takes the hamlib mutex, so the caller must not
// already hold it.
bool HamlibHasRotatorModel(int model) { return Has(RotatorModels(), model); }
bool HamlibHasRadioModel(int model) { return Has(RadioModels(), model); }

void WriteHamlibModels(std::ostream& out) {
    WriteList(out, "Rotators (--rotator-model):", RotatorModels());
    WriteList(out, "Radios (--radio-model):", RadioModels());
}

// Codes come in as 0 or negative while the RIG_ constants are positive, hence the change of sign;
// an unlisted code is shown with the sign it came with.
std::string HamlibErrorText(int code) {
    // Our own words: rigerror's buffer is shared by every thread.
    switch (-code) {
        case RIG_OK:
            return "done";
        case RIG_EINVAL:
            return "invalid parameter";
        case RIG_ECONF:
            return "invalid configuration";
        case RIG_ENOMEM:
            return "out of memory";
        case RIG_ENIMPL:
            return "not implemented";
        case RIG_ETIMEOUT:
            return "no answer within 1 s";
        case RIG_EIO:
            return "input/output error";
        case RIG_EINTERNAL:
            return "internal hamlib error";
        case RIG_EPROTO:
            return "garbled answer";
        case RIG_ERJCTED:
            return "command rejected";
        case RIG_ETRUNC:
            return "argument truncated";
        case RIG_ENAVAIL:
            return "not available";
        case RIG_ENTARGET:
            return "VFO not targetable";
        case RIG_EVFO:
            return "invalid VFO";
        case RIG_EDOM:
            return "argument out of range";
        default:
            return "error " + std::to_string(code);
    }
}

// On true LinkWorker closes the device and retries later; on false it keeps the connection. Codes
// not listed, RIG_ERJCTED among them, count as refusals, so one rejected command does not cost the
// link.
bool IsLinkFault(int code) {
    switch (-code) {
        case RIG_ETIMEOUT:
        case RIG_EIO:
        case RIG_EPROTO:
        case RIG_EINTERNAL:
        case RIG_BUSERROR:
            return true;
        default:
            return false;
    }
}

}  // namespace tav
