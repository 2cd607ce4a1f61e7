// Per-square attack summary left by the last full evaluation: low byte white's
// attacks, high byte black's. Read by move generation and move ordering.
#pragma once
#include <cstdint>

#include "board/piece.h"

extern uint16_t AttackMap[BOARD_SIZE];

// The byte of colour c for square s; non-zero means c attacks s.
inline int AttackedBy(Square s, int colour) { return colour == WHITE ? (AttackMap[s] & 0xFF) : (AttackMap[s] >> 8); }
