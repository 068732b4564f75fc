#include "platform/HeadlessPlatform.h"

#include <ctime>

#include "platform/Failure.h"
#include "platform/SpoolerPrinter.h"

namespace tav {

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() = default;

RtcReading HeadlessPlatform::ReadRtc() { return ReadLocalRtc(); }

RtcReading ReadLocalRtc() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    RtcReading rtc;
    rtc.hour = local.tm_hour;
    rtc.minute = local.tm_min;
    rtc.second = local.tm_sec;
    const int year = local.tm_year + 1900;
    rtc.century = year / 100;
    rtc.year = year % 100;
    rtc.month = local.tm_mon + 1;
    rtc.day = local.tm_mday;
    return rtc;
}

std::unique_ptr<PrinterSink> HeadlessPlatform::OpenPrinter() { return OpenSpoolerPrinter(); }

void HeadlessPlatform::WaitForInput() { Fail(FailureCode::DeviceNotReady); }

std::int64_t HeadlessPlatform::ClockSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace tav
