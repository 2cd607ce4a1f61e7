// SPDX-License-Identifier: GPL-3.0-or-later
// The options a UCI client sees and sets: the table size, pondering, the
// books, learning, the data folders, the easy level, the move overhead and a
// button that empties the table.
#pragma once

// The options start from what the command line set: taken when the client
// chooses UCI.
void KeepCommandLineOptions();

// The "option" lines of the handshake, each with its default.
void AnnounceOptions();

// "setoption name X [value Y]", the words after "setoption": the option takes
// its value at once. An unknown option or a value it cannot take is reported
// and nothing changes.
void SetOption(const char* words);

// Milliseconds taken off every time the client gives.
long long MoveOverheadMilliseconds();
