// The platform interface on POSIX systems.
#include <signal.h>

#include "platform.h"

// --- The interrupt ---

std::atomic<bool> InterruptPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

namespace {

void RecordInterrupt(int) {
  signal(SIGINT, SIG_IGN);
  InterruptPending = true;
}

}  // namespace

void ArmInterruptHandler() { signal(SIGINT, RecordInterrupt); }

void IgnoreInterrupts() { signal(SIGINT, SIG_IGN); }
