// SPDX-License-Identifier: GPL-3.0-or-later
// The transposition table sized in megabytes by a client ("memory", the UCI
// option Hash): the memory less the evaluation cache's, in whole entries.
#pragma once

// Resizes the table, never during a search; weakened play keeps no table. A
// size that cannot be allocated keeps the old table and says so.
void SizeTableInMegabytes(int megabytes);
