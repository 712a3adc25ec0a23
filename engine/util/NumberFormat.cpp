/*
 * Turns numbers into label text by reducing a value to a digit string and a scale, then laying the
 * characters out by hand. std::to_chars supplies the digits, fromScientific normalises them, and
 * either fixed or general places the point, zeros and exponent. Rounding to decimal places works
 * on the digit characters, so no binary arithmetic disturbs it. Non-finite values must be caught
 * before that path, because their text has no digits or exponent.
 */
#include "engine/util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace eng {
namespace {

// A decimal number as digits d1 d2 ... dn meaning 0.d1d2...dn × 10^scale.
struct Digits {
    std::string digits;  // no trailing zeros; empty for zero
    // For 12.5 the digits are "125" and the scale 2; for 0.05 they are "5" and -1. Zero keeps
    // scale 0.
    int scale = 0;
    bool negative = false;
};

// Parses to_chars scientific output ("1.25e+01") into digits and scale.
Digits fromScientific(std::string_view text) {
    Digits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a leading minus but not a plus, so "+01" would otherwise leave the
    // exponent at 0.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // For all zeros find_last_not_of gives npos, and npos + 1 wraps to 0, which erases the whole
    // string and yields the empty form of zero.
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (!d.digits.empty()) d.scale = exponent + 1;
    return d;
}

// A template so that a float gets the shortest digits for a float: 0.1f gives "1", where widening
// it to double first would give a long tail. A negative count asks for the shortest form;
// otherwise the precision is one less, since one digit stands before the point.
template <typename T>
Digits shortestDigits(T v, int significant = -1) {
    char buffer[64];
    auto result = significant < 0
        ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific)
        : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, significant - 1);
    return fromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Expects bare digits, as a sign would be counted as one. Inserting from the right leaves the
// positions still to come unshifted: "1234567" gets commas at 4 and then 1, giving "1,234,567".
void groupThousands(std::string& integer) {
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<size_t>(i), ",");
}

std::string fixed(double v, int decimals, bool grouping) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (decimals < 0) decimals = 0;
    // 1.15 becomes "115" with scale 1. To one place keep is 2, the dropped digit is '5', and the
    // result is "12", shown as 1.2.
    Digits d = shortestDigits(v, 15);
    // Round half away from zero at the last kept place.
    const int keep = d.scale + decimals;
    if (keep < static_cast<int>(d.digits.size())) {
        // A negative keep means the first digit lies beyond the rounding place, so 0.004 to one
        // place goes to zero. With keep 0 the first digit itself decides: 0.06 becomes 0.1 through
        // the carry below.
        bool up = keep >= 0 && d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(std::max(keep, 0)));
        int i = keep - 1;
        while (up && i >= 0) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++d.digits[static_cast<size_t>(i)];
                up = false;
            }
        }
        // The carry ran off the front: 9.96 to one place turns "99" into "00", then "100" with
        // scale 2, which prints as 10.0.
        if (up) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
        d.digits.erase(d.digits.find_last_not_of('0') + 1);
    }
    // What rounds to zero shows no sign, as with the original runtime.
    if (d.digits.empty()) d.negative = false;

    // Positions outside the stored digits read as '0', which supplies the zeros after the point in
    // 0.05, the trailing zeros of 1500 and the padding of decimals.
    auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0'; };
    std::string integer;
    for (int i = 0; i < d.scale; ++i) integer.push_back(digitAt(i));
    if (integer.empty()) integer = "0";
    // Grouping happens before the minus sign is attached, so the sign never takes part in the
    // count.
    if (grouping) groupThousands(integer);
    std::string out = d.negative ? "-" + integer : integer;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(digitAt(d.scale + i));
    }
    return out;
}

// The general format of the runtime: positional while the decimal point sits within
// max(digits, precision) places of the first digit and no more than 4 zeros follow the point.
std::string general(const Digits& d, int precision) {
    std::string out = d.negative ? "-" : "";
    // Unlike fixed, this keeps the sign of a negative zero and gives "-0".
    if (d.digits.empty()) return out + "0";
    const int n = static_cast<int>(d.digits.size());
    const int maxDigits = std::max(n, precision);
    // With precision 15, 1e14 has scale 15 and stays positional while 1e15 has scale 16 and
    // becomes "1E+15". At the small end 0.0001 has scale -3 and stays; 0.00001 has -4 and becomes
    // "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) out += "." + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
        return out;
    }
    if (d.scale <= 0) return out + "0." + std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
    if (d.scale >= n) return out + d.digits + std::string(static_cast<size_t>(d.scale - n), '0');
    return out + d.digits.substr(0, static_cast<size_t>(d.scale)) + "." + d.digits.substr(static_cast<size_t>(d.scale));
}

// Negative values fail both comparisons and take the plain branch whatever their size.
std::string thresholds(double v, int decimals, bool grouping) {
    if (v >= 1'000'000) return fixed(v / 1'000'000, decimals, grouping) + " m";
    if (v >= 1'000) return fixed(v / 1'000, decimals, grouping) + "k";
    return fixed(v, decimals, grouping);
}

}  // namespace

std::string FormatCounter(long long v) {
    // Returns early because the plain branch of thresholds would add a decimal, turning 999 into
    // "999.0". Larger values are rounded, so 1,250 shows as "1.3k".
    if (v < 1'000) return std::to_string(v);
    return thresholds(static_cast<double>(v), 1, false);
}

// Grouping reaches the suffixed branches too: 1,234,567,890 becomes "1,234.57 m".
std::string FormatHeight(double v) { return thresholds(v, 2, true); }

std::string FormatFixed(double v, int decimals) { return fixed(v, decimals, false); }
std::string FormatGrouped(double v, int decimals) { return fixed(v, decimals, true); }

std::string FormatShortPlain(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    return general(shortestDigits(v), 15);
}

std::string FormatShortPlain(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    return general(shortestDigits(v), 7);
}

std::string FormatShortPlain(int v) { return std::to_string(v); }
std::string FormatShortPlain(long long v) { return std::to_string(v); }

}  // namespace eng
