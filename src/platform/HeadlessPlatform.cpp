/*
 * Connects a run without a terminal to the system spooler and the real clock, and refuses to wait
 * for keys.
 */
#include "platform/HeadlessPlatform.h"

#include "platform/Failure.h"
#include "platform/SpoolerPrinter.h"

namespace tav {

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<PrinterSink> HeadlessPlatform::OpenPrinter() { return OpenSpoolerPrinter(); }

// Fail throws, so control never comes back to the caller.
void HeadlessPlatform::WaitForInput() { Fail(FailureCode::DeviceNotReady); }

std::int64_t HeadlessPlatform::ClockSeconds() { return ReadRealClock().second; }

}  // namespace tav
