// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own texts: version, usage and help. They live here alone so
// that a second build of the engine can switch them with one definition.
#pragma once

// The release's version, "Q12", or "Q12c" for the second build.
const char* VersionText();

// Printed exactly, each line with its newline.
void PrintUsage();
void PrintHelp();
