// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cctype>
#include <climits>
#include <cstdlib>

int ClampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

bool ReadWithBase(const char* text, int base, int& value, const char** end) {
  char* stop = nullptr;
  const long long v = strtoll(text, &stop, base);  // saturates at the long long range
  if (end) *end = stop;
  if (stop == text) return false;
  value = ClampToInt(v);
  return true;
}

}  // namespace

bool ReadInteger(const char* text, int& value, const char** end) { return ReadWithBase(text, 0, value, end); }

bool ReadDecimal(const char* text, int& value) { return ReadWithBase(text, 10, value, nullptr); }

int LeadingInteger(const char* text) {
  int value = 0;
  return ReadWithBase(text, 10, value, nullptr) ? value : 0;
}
