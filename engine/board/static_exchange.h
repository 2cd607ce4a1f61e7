// SPDX-License-Identifier: GPL-3.0-or-later
// Static exchange evaluation: the material a move to a square wins or loses when
// both sides keep capturing there with their cheapest pieces while it pays.
#pragma once
#include "piece.h"

// For the piece on from moving to to; board is any 120-byte board. The board is
// emptied at from during the scan and restored before returning.
int StaticExchange(PieceCode* board, Square from, Square to);
