#include "poll_input.h"

namespace {

void NoInput() {}

}  // namespace

void (*PollInput)() = NoInput;
