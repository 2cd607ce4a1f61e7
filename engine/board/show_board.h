// SPDX-License-Identifier: GPL-3.0-or-later
// The board diagram: the console's "bd" view, and the board the log shows
// before each search.
#pragma once

// Room for the board diagram with its side-to-move note.
constexpr int BOARD_TEXT_SIZE = 768;

// The diagram of the board ("bd"); copied to destination, or printed when it is null.
void ShowBoard(char* destination = nullptr);
