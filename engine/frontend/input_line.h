// SPDX-License-Identifier: GPL-3.0-or-later
// Reading input lines through a buffer of our own, so that the search's poll can
// see input that has been read from the pipe but not yet handed out. Every line handed out ends in
// exactly one newline: a CR before it is dropped, a last line without one gets
// one. Lines that cannot be carried out safely are refused with a message and
// skipped whole: one longer than a read may take, one holding a NUL byte.
#pragma once

// Reads the next acceptable line into buffer (size > 2); false at end of input.
// At most size - 2 characters and the newline are kept.
bool ReadLine(char* buffer, int size);

// Fills InputLine with the next line, or with "quit\n" at end of input. A line
// may be as long as the reader of the protocol in force allows.
void ReadInputLine();

// Reads like fgets: at most size - 1 characters, up to and including a newline.
// False at end of input when nothing was read.
bool ReadChars(char* buffer, int size);

// The next character of input without taking it, or EOF.
int PeekInputChar();

// True when input waits: already buffered, or readable without blocking.
bool InputPending();

// Copies the next input line into buffer (size > 2), as ReadLine would hand it
// out but without taking it: true when the whole line has arrived and ReadLine
// would take it as it is (not too long for size, no NUL byte). Never waits: it
// reads only what has already come.
bool PeekLine(char* buffer, int size);

// Waits until the next line has come whole, or the buffer is full, or the
// input has ended (false then); takes nothing.
bool AwaitWholeLine();

// Forgets bytes read from standard input but not yet handed out, so that tests
// and fuzzing can start the reader on fresh input.
void DiscardPendingInput();
