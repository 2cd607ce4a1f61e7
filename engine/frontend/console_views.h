// The text views of the console commands: board diagram, FEN, settings report,
// game history and evaluation report. All print on standard output.
#pragma once

// Room for the board diagram with its side-to-move note.
constexpr int BOARD_TEXT_SIZE = 768;
// Room for the longest FEN line PrintFen writes.
constexpr int FEN_TEXT_SIZE = 128;

// The diagram of the board ("bd"); copied to destination, or printed when it is null.
void ShowBoard(char* destination = nullptr);

// The piece placement and side to move as FEN ("rnbqkbnr/.../RNBQKBNR w").
void FormatPlacement(char* destination);

// The current position as one FEN line with its newline ("fen").
void FormatFen(char* destination);
void PrintFen();

void ShowSettings();     // "about"
void ListHistory();      // "history"
void ShowEvaluation();   // "score"
