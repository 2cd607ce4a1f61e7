// SPDX-License-Identifier: GPL-3.0-or-later
#include "attack_map.h"

#include <cstring>
#include <initializer_list>

namespace {

// White's and black's words side by side, worked on together (GCC and Clang
// vector extensions: SIMD where the target has it, plain code elsewhere).
using Words = uint64_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(16)));

// Exchanges the bits of x selected by mask with those shift places above them.
inline Words DeltaSwap(Words x, uint64_t mask, int shift) {
  const Words t = ((x >> shift) ^ x) & mask;
  return x ^ t ^ (t << shift);
}

// Transposes the 8x8 bit matrix whose row i is byte i: bit j of byte i moves
// to bit i of byte j.
inline Words TransposeBits(Words x) {
  x = DeltaSwap(x, 0x00AA00AA00AA00AAull, 7);
  x = DeltaSwap(x, 0x0000CCCC0000CCCCull, 14);
  return DeltaSwap(x, 0x00000000F0F0F0F0ull, 28);
}

// Exchanges the blocks of a selected by mask, shift bits up, with the blocks
// of b selected by mask.
inline void SwapBlocks(Words& a, Words& b, uint64_t mask, int shift) {
  const Words t = ((a >> shift) ^ b) & mask;
  b ^= t;
  a ^= t << shift;
}

}  // namespace

// The eight sets of a colour (kinds in bits 0..4, count in 5..7) are an 8x8
// matrix of bytes, one row per set and one byte per rank. Transposing it
// brings each rank's eight bytes together; transposing each of those as an
// 8x8 bit matrix turns "bit j of set k" into "bit k of the byte of file j".
void WriteAttackMap(const AttackSets& white, const AttackSets& black) {
  Words m[8];
  for (int k = 0; k < 5; k++) m[k] = Words{white.kind[k], black.kind[k]};
  for (int k = 0; k < 3; k++) m[5 + k] = Words{white.count[k], black.count[k]};
  for (int k : {0, 2, 4, 6}) SwapBlocks(m[k], m[k + 1], 0x00FF00FF00FF00FFull, 8);
  for (int k : {0, 1, 4, 5}) SwapBlocks(m[k], m[k + 2], 0x0000FFFF0000FFFFull, 16);
  for (int k : {0, 1, 2, 3}) SwapBlocks(m[k], m[k + 4], 0x00000000FFFFFFFFull, 32);
  for (int r = 0; r < 8; r++) m[r] = TransposeBits(m[r]);  // byte j: the square on file j
  for (int r = 0; r < 8; r += 2) {
    uint16_t* row = Scratch.AttackMap + A1 + 10 * r;
    if constexpr (std::endian::native == std::endian::little) {
      // Two ranks at once: white's words together, black's together, then
      // their bytes interleaved, so that each entry has white's byte low.
      const Bytes whites = reinterpret_cast<Bytes>(__builtin_shufflevector(m[r], m[r + 1], 0, 2));
      const Bytes blacks = reinterpret_cast<Bytes>(__builtin_shufflevector(m[r], m[r + 1], 1, 3));
      const Bytes low = __builtin_shufflevector(whites, blacks, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
      const Bytes high =
          __builtin_shufflevector(whites, blacks, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
      std::memcpy(row, &low, sizeof low);
      std::memcpy(row + 10, &high, sizeof high);
    } else {
      for (int j = 0; j < 8; j++) {
        for (int i = 0; i < 2; i++) {
          row[10 * i + j] = static_cast<uint16_t>((m[r + i][0] >> 8 * j & 0xFF) | (m[r + i][1] >> 8 * j & 0xFF) << 8);
        }
      }
    }
  }
}
