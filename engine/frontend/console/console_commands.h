// SPDX-License-Identifier: GPL-3.0-or-later
// The console's command table and reader (xboard protocol 1 speaks the
// console's dialogue, and protocol 2 reads the table after its own).
#pragma once
#include <span>

#include "frontend/command_table.h"

const CommandReader& ConsoleReader();
std::span<const Command> ConsoleCommandTable();
