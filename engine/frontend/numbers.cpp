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

bool ReadWithBase(const char* text, int base, int& value) {
  char* end = nullptr;
  long long v = strtoll(text, &end, base);  // saturates at the long long range
  if (end == text) return false;
  value = ClampToInt(v);
  return true;
}

}  // namespace

bool ReadInteger(const char* text, int& value) { return ReadWithBase(text, 0, value); }

int LeadingInteger(const char* text) {
  int value = 0;
  return ReadWithBase(text, 10, value) ? value : 0;
}
