// SPDX-License-Identifier: GPL-3.0-or-later
// "velmora bcreate": builds the secondary book "sbook.velmora" from PGN games on
// standard input, through the raw book "rbook.velmora" of accumulated values.
#pragma once

// argv[0] is "bcreate", the options follow. Returns the exit status: 0 after a
// run (also when no game was found or the options were bad, after the usage
// text), 1 when a book file cannot be created or written.
int BookBuilder(int argc, char** argv);
