/*
 * Plays a scripted session for the program under test, in which time passes only when the script
 * or the test moves it. PollKey takes the front entry of the queue, and throws once the queue is
 * empty. One counter of seconds stands behind both ReadRtc and ClockSeconds; SetClock,
 * AdvanceClock, Pause and tick entries change it, so nothing really sleeps. Unless the spooler is
 * chosen, printed bytes land in the platform object itself, where a test can look at them.
 */
#include "FakePlatform.h"

#include "platform/Failure.h"
#include "platform/SpoolerPrinter.h"

namespace tav {

namespace {

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years run from 1 March here, so a leap day comes last and needs no special case. 20 January
    // 2018 counts in year 2017: era 5, year 17 of it, day 325, hence 17551.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, with mp counting months from March = 0; January and February then
// go back to the next civil year.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

class MemoryPrinter : public PrinterSink {
public:
    explicit MemoryPrinter(FakePlatform& platform) : platform(platform) {}
    void Write(std::string_view bytes) override {
        // Checked at each write, so a test can switch the printer off after it was opened.
        if (!platform.printerReady) Fail(FailureCode::DeviceNotReady);
        platform.printerBytes.append(bytes);
    }
    void Close() override {
        // Counted before the check, so a close that fails is counted too.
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

bool FakePlatform::KeyWaiting() { return !script.empty() && script.front() != kTick; }

RtcReading FakePlatform::ReadRtc() {
    std::int64_t days = clock / 86400;
    std::int64_t secondOfDay = clock % 86400;
    // Division rounds towards zero, so a clock before 1970 needs this step: -1 becomes second
    // 86399 of day -1, 31 December 1969.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    RtcReading rtc;
    int year = 0;
    CivilFromDays(days, year, rtc.month, rtc.day);
    rtc.century = year / 100;
    rtc.year = year % 100;
    rtc.hour = static_cast<int>(secondOfDay / 3600);
    rtc.minute = static_cast<int>(secondOfDay / 60 % 60);
    rtc.second = static_cast<int>(secondOfDay % 60);
    return rtc;
}

void FakePlatform::Pause(int seconds) {
    // A waiting key skips the pause entirely: it is not recorded and the clock stands still. A
    // tick at the front does not count as a key.
    if (KeyWaiting()) return;
    pauses.push_back(seconds);
    if (seconds > 0) {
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
