#include "platform/TerminalPlatform.h"

#include <cassert>

namespace tav {

TerminalPlatform::TerminalPlatform() : state(nullptr) {}
TerminalPlatform::~TerminalPlatform() = default;
bool TerminalPlatform::KeyWaiting() { return false; }
void TerminalPlatform::Beep() {}
RtcReading TerminalPlatform::ReadRtc() { return {}; }
void TerminalPlatform::Pause(int) {}
std::unique_ptr<PrinterSink> TerminalPlatform::OpenPrinter() { return nullptr; }
void TerminalPlatform::Present() {}
void TerminalPlatform::Shutdown(const std::string&) {}
std::string TerminalPlatform::PollKey() { return ""; }
void TerminalPlatform::WaitForInput() { assert(false); }
std::int64_t TerminalPlatform::ClockSeconds() { return 0; }
void TerminalPlatform::MaybePresent() {}

}  // namespace tav
