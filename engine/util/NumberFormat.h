#pragma once
#include <string>

namespace eng {

// Number texts as the game's labels show them, in the invariant culture ("," groups thousands,
// "." marks decimals). Decimal places are rounded the way the original runtime does it: the
// value's 15 significant digits, then half away from zero, so 1.15 to one place is "1.2".

// Counters (balances, run counters, level): from 1,000,000 millions with one decimal and " m",
// from 1,000 thousands with one decimal and "k", else the whole number.
std::string FormatCounter(long long v);

// Heights: the counter thresholds and suffixes with two decimals and digit grouping in every
// branch, the plain one included.
std::string FormatHeight(double v);

// Fixed decimals, without ("F1") and with ("N2") digit grouping.
std::string FormatFixed(double v, int decimals);
std::string FormatGrouped(double v, int decimals);

// The shortest text that reads back as the same value; exponent form past the runtime's
// thresholds ("1E+15" for a double, "1E+07" for a float, "1E-05" for small values).
std::string FormatShortPlain(double v);
std::string FormatShortPlain(float v);
std::string FormatShortPlain(int v);
std::string FormatShortPlain(long long v);

}  // namespace eng
