// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read from command words and input lines. Whatever the text holds,
// the values fit an int: out-of-range numbers are clamped, never overflowed.
#pragma once

// Reads an integer the way C's "%i" does (leading blanks, a sign, decimal, 0x
// hex or 0 octal); false when the text does not begin with a number.
bool ReadInteger(const char* text, int& value, const char** end = nullptr);
// The same in the long long range (beyond it, the range's end).
bool ReadInteger(const char* text, long long& value);

// Reads a decimal integer the way C's "%li" does (leading blanks, a sign,
// decimal digits only); false when the text does not begin with one.
bool ReadDecimal(const char* text, int& value);

// The decimal integer at the start of text, 0 if none (C's atoi, clamped).
int LeadingInteger(const char* text);

int ClampToInt(long long value);

// A number of seconds with up to two decimals ("12", "0.1", "2.25") as whole
// seconds and hundredths, both with the number's sign; false when the text does
// not begin with a number. Further decimals are dropped.
bool ReadSeconds(const char* text, int& seconds, int& hundredths);
