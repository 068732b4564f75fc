#pragma once

namespace tav {

struct Program;

// The bodies of the re-entry points (Flow.h throws to reach them).
[[noreturn]] void RunEnterMainMenu(Program& program);
[[noreturn]] void RunRedrawMainMenu(Program& program);

}  // namespace tav
