// SPDX-License-Identifier: GPL-3.0-or-later
// The ECO index: records of the ECO file by the position their moves lead to.
#pragma once

constexpr int ECO_INDEX_ROOM = 2048;  // entries made room for at once
constexpr int ECO_TOKEN_LENGTH = 31;
constexpr int ECO_LINE_LENGTH = 125;

// Builds the index when the ECO file is open and not indexed yet, but only in
// the start position before any move, so that no game in progress is disturbed.
void BuildEcoIndexAtStart();

// Prints the header line of the latest position of the game that has a record
// (" no eco found" when none), once the index exists and a move was played.
void PrintEcoName();
