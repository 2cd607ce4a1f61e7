// The piece scan and the threat terms read from its attack map. White's terms
// go to the white-view score with +, black's with -.
#pragma once
#include <cstdint>

#include "attack_map.h"

// Attacker kinds in each colour's byte of AttackMap; bits 5..7 count attacks.
constexpr int PAWN_ATTACK = 1;
constexpr int KNIGHT_ATTACK = 2;
constexpr int BISHOP_ATTACK = 4;
constexpr int ROOK_ATTACK = 8;
constexpr int QUEEN_ATTACK = 16;
constexpr int ONE_ATTACK = 32;

constexpr int AttackCount(int byte) { return byte >> 5; }

// Both piece lists: MirrorBoard, PieceSquares, PawnFiles, the Know counters,
// AttackMap, bishop and rook mobility and the pin list.
void ScanPieces(int& score);

void ScorePins(int& score);
void ScoreHangingPieces(int& score);
void ScoreKingZones();
void MarkOppositeWings();
void SetCastlingPaths();
