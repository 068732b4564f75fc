/*
 * Stands in for keyboard, clock and printer with state that a test sets, so nothing waits in real
 * time. PollKey takes entries from the script in order; a tick entry moves the clock instead of
 * giving a key, and an empty script ends the run with an exception.
 */
#include "FakePlatform.h"

#include "platform/Failure.h"
#include "platform/SpoolerPrinter.h"

namespace tav {

namespace {

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Counts years from March, which puts the leap day last. 20 January 2018 becomes year 2017,
    // day 325, and gives 5 * 146097 + 6534 - 719468 = 17551.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

class MemoryPrinter : public PrinterSink {
public:
    explicit MemoryPrinter(FakePlatform& platform) : platform(platform) {}
    void Write(std::string_view bytes) override {
        // Checked on each write, so a test can make the printer fail in the middle of a job.
        if (!platform.printerReady) Fail(FailureCode::DeviceNotReady);
        platform.printerBytes.append(bytes);
    }
    void Close() override {
        // Counted before the check, so a failing close is counted too.
        ++platform.printerCloses;
        if (!platform.printerReady) Fail(FailureCode::DeviceNotReady);
    }

private:
    FakePlatform& platform;
};

}  // namespace

const std::string FakePlatform::kTick = std::string("\xff<tick>", 7);

FakePlatform::FakePlatform() { SetClock(2018, 1, 20, 12, 0, 0); }

FakePlatform::~FakePlatform() = default;

void FakePlatform::PushKeys(std::initializer_list<std::string> keys) {
    for (const auto& key : keys) script.push_back(key);
}

void FakePlatform::PushKey(const std::string& key) { script.push_back(key); }

void FakePlatform::Type(const std::string& text) {
    for (char ch : text) script.emplace_back(1, ch);
}

void FakePlatform::SetClock(int year, int month, int day, int hour, int minute, int second) {
    clock = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

void FakePlatform::AdvanceClock(int seconds) { clock += seconds; }

// A tick at the front hides the keys behind it until PollKey has taken it.
bool FakePlatform::KeyWaiting() { return !script.empty() && script.front() != kTick; }

void FakePlatform::Pause(int seconds) {
    // A waiting key skips the pause entirely: it is not recorded and no time passes.
    if (KeyWaiting()) return;
    pauses.push_back(seconds);
    if (seconds > 0) {
        // The clock moves first so that the timer sees the time after the pause.
        clock += seconds;
        ServiceTimer();
    }
}

std::unique_ptr<PrinterSink> FakePlatform::OpenPrinter() {
    if (useSpooler) return OpenSpoolerPrinter();
    if (!printerReady) Fail(FailureCode::DeviceNotReady);
    return std::make_unique<MemoryPrinter>(*this);
}

std::string FakePlatform::PollKey() {
    if (script.empty()) throw ScriptExhausted{};
    std::string key = std::move(script.front());
    script.pop_front();
    if (key == kTick) {
        ++clock;
        return "";
    }
    return key;
}

// Waiting returns at once: the poll that follows it throws when the script
// is over, after the timer has had its due tick.
void FakePlatform::WaitForInput() {}

}  // namespace tav
