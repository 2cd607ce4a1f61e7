// SPDX-License-Identifier: GPL-3.0-or-later
// enginewrap: stands in for a chess engine, relaying and rewriting its dialogue
// with the GUI as the configuration file beside this program directs.
#include "adapter_run.h"

int main() {
    run_adapter();
}
