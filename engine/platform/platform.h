// The operating-system services the engine needs, behind one small interface:
// platform_posix.cpp and platform_windows.cpp implement it, and nothing else in
// the engine includes a system header of one platform.
#pragma once
#include <atomic>

// --- The interrupt: SIGINT, or Ctrl-C and Ctrl-Break in a Windows console ---

// Set when an interrupt arrives while the handler is armed. The handler only
// records it and disarms itself (the interrupt is ignored until armed again);
// the search takes it at its next node, where reading input, printing and
// running the interpreter are safe. Written from a signal handler or another
// thread, hence a lock-free atomic.
extern std::atomic<bool> InterruptPending;

// Routes the interrupt to the recorder, or makes it ignored.
void ArmInterruptHandler();
void IgnoreInterrupts();
