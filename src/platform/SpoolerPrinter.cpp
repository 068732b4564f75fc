#include "platform/SpoolerPrinter.h"

#include "platform/Failure.h"

namespace tav {

std::unique_ptr<PrinterSink> OpenSpoolerPrinter() { Fail(FailureCode::DeviceNotReady); }

}  // namespace tav
