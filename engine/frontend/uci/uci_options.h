// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's options (frontend/engine_options.h) as a UCI client sees and
// sets them: "option name X type spin default D min A max B" and the like,
// and "setoption name X value Y".
#pragma once

// The "option" lines of the handshake, each with its default.
void AnnounceOptions();

// "setoption name X [value Y]", the words after "setoption": the option takes
// its value at once. An unknown option or a value it cannot take is reported
// and nothing changes.
void SetOption(const char* words);
