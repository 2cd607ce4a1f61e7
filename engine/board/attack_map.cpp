// SPDX-License-Identifier: GPL-3.0-or-later
#include "attack_map.h"

#include <cstring>
#include <initializer_list>

uint16_t AttackMap[BOARD_SIZE];

namespace {

// Exchanges the bits of x selected by mask with those shift places above them.
constexpr uint64_t DeltaSwap(uint64_t x, uint64_t mask, int shift) {
  const uint64_t t = ((x >> shift) ^ x) & mask;
  return x ^ t ^ (t << shift);
}

// Transposes the 8x8 bit matrix whose row i is byte i: bit j of byte i moves
// to bit i of byte j.
constexpr uint64_t TransposeBits(uint64_t x) {
  x = DeltaSwap(x, 0x00AA00AA00AA00AAull, 7);
  x = DeltaSwap(x, 0x0000CCCC0000CCCCull, 14);
  return DeltaSwap(x, 0x00000000F0F0F0F0ull, 28);
}

// Exchanges the blocks of a selected by mask, shift bits up, with the blocks
// of b selected by mask.
inline void SwapBlocks(uint64_t& a, uint64_t& b, uint64_t mask, int shift) {
  const uint64_t t = ((a >> shift) ^ b) & mask;
  b ^= t;
  a ^= t << shift;
}

// The map bytes of one colour, rank by rank: byte j of rank r is the byte of
// the square on file j. The eight sets (kinds in bits 0..4, count in 5..7) are
// an 8x8 matrix of bytes, set by rank; transposing it brings each rank's eight
// bytes together, and transposing each of those as a bit matrix turns "bit j
// of set k" into "bit k of square j".
void MapBytes(const AttackSets& sets, uint64_t (&ranks)[8]) {
  uint64_t m[8] = {sets.kind[0], sets.kind[1], sets.kind[2], sets.kind[3],
                   sets.kind[4], sets.count[0], sets.count[1], sets.count[2]};
  for (int k : {0, 2, 4, 6}) SwapBlocks(m[k], m[k + 1], 0x00FF00FF00FF00FFull, 8);
  for (int k : {0, 1, 4, 5}) SwapBlocks(m[k], m[k + 2], 0x0000FFFF0000FFFFull, 16);
  for (int k : {0, 1, 2, 3}) SwapBlocks(m[k], m[k + 4], 0x00000000FFFFFFFFull, 32);
  for (int r = 0; r < 8; r++) ranks[r] = TransposeBits(m[r]);
}

// Four bytes spread to the low bytes of four 16-bit lanes.
constexpr uint64_t SpreadBytes(uint64_t x) {
  x &= 0xFFFFFFFFull;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  return (x | x << 8) & 0x00FF00FF00FF00FFull;
}

}  // namespace

void WriteAttackMap(const AttackSets& white, const AttackSets& black) {
  uint64_t w[8], b[8];
  MapBytes(white, w);
  MapBytes(black, b);
  for (int r = 0; r < 8; r++) {
    uint16_t* row = AttackMap + A1 + 10 * r;
    if constexpr (std::endian::native == std::endian::little) {
      // Four squares' entries per 64-bit word: white's byte low, black's high.
      const uint64_t low = SpreadBytes(w[r]) | SpreadBytes(b[r]) << 8;
      const uint64_t high = SpreadBytes(w[r] >> 32) | SpreadBytes(b[r] >> 32) << 8;
      std::memcpy(row, &low, sizeof low);
      std::memcpy(row + 4, &high, sizeof high);
    } else {
      for (int j = 0; j < 8; j++) row[j] = static_cast<uint16_t>((w[r] >> 8 * j & 0xFF) | (b[r] >> 8 * j & 0xFF) << 8);
    }
  }
}
