// SPDX-License-Identifier: GPL-3.0-or-later
// "velmora bcreate": builds the secondary book "sbook.velmora" from PGN games on
// standard input, through the raw book "rbook.velmora" of accumulated values.
#pragma once

// argv[0] is "bcreate", the options follow. Returns the exit status: 0 when a
// book was written or -h asked for the usage text; 1 when no book came of the
// run (no game or no move worth a record, a file that cannot be created or
// written, no memory) or the options were bad. A book of an earlier run is
// replaced only by a new book that holds records.
int BookBuilder(int argc, char** argv);
