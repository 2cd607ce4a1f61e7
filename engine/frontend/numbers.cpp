// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cctype>
#include <climits>
#include <cstdlib>

// Turns text into numbers that stay in range. ReadWide does the strtoll call for both ReadInteger
// forms, ReadDecimal and LeadingInteger; the int readers reach it through ReadWithBase, which
// narrows with ClampToInt. ReadSeconds takes its whole part from LeadingInteger and scans the
// decimals itself.
int ClampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

bool ReadWide(const char* text, int base, long long& value, const char** end) {
  char* stop = nullptr;
  const long long v = strtoll(text, &stop, base);  // saturates at the long long range
  if (end) *end = stop;
  // No digits were consumed, so value keeps what the caller had, while end already points at text.
  if (stop == text) return false;
  value = v;
  return true;
}

bool ReadWithBase(const char* text, int base, int& value, const char** end) {
  long long v = 0;
  if (!ReadWide(text, base, v, end)) return false;
  value = ClampToInt(v);
  return true;
}

}  // namespace

bool ReadInteger(const char* text, int& value, const char** end) { return ReadWithBase(text, 0, value, end); }

bool ReadInteger(const char* text, long long& value) { return ReadWide(text, 0, value, nullptr); }

bool ReadDecimal(const char* text, int& value) { return ReadWithBase(text, 10, value, nullptr); }

int LeadingInteger(const char* text) {
  int value = 0;
  return ReadWithBase(text, 10, value, nullptr) ? value : 0;
}

bool ReadSeconds(const char* text, int& seconds, int& hundredths) {
  const char* t = text;
  while (*t == ' ' || *t == '\t') t++;
  // Kept apart because "-0.5" has the whole part 0, which cannot carry the sign.
  const bool negative = *t == '-';
  if (*t == '+' || *t == '-') t++;
  const bool whole = *t >= '0' && *t <= '9';
  seconds = LeadingInteger(text);
  hundredths = 0;
  while (*t >= '0' && *t <= '9') t++;
  if (*t != '.') return whole;
  t++;
  const bool fraction = *t >= '0' && *t <= '9';
  // Weights run 10, 1, then 0: "0.1" gives 10, "2.257" gives 25.
  for (int weight = 10; weight > 0 && *t >= '0' && *t <= '9'; weight /= 10) hundredths += (*t++ - '0') * weight;
  if (negative) hundredths = -hundredths;
  return whole || fraction;
}
