#pragma once
#include <cstdint>
#include <limits>

// Balances and counters are 32-bit in the record and its file. A gain that would pass the
// largest value stops there: wrapped, two billion coins plus ten would show and store a
// large negative balance. Every grant and gain goes through these.
namespace saldo {

inline constexpr int kMaximo = std::numeric_limits<int>::max();
inline constexpr int kMinimo = std::numeric_limits<int>::min();

// actual + cantidad, held within the 32-bit range.
constexpr int Sumar(int actual, int cantidad) {
    const int64_t suma = int64_t{actual} + cantidad;
    return suma > kMaximo ? kMaximo : (suma < kMinimo ? kMinimo : static_cast<int>(suma));
}

// actual * factor, held within the 32-bit range (the doubled result).
constexpr int Multiplicar(int actual, int factor) {
    const int64_t producto = int64_t{actual} * factor;
    return producto > kMaximo ? kMaximo : (producto < kMinimo ? kMinimo : static_cast<int>(producto));
}

// Whether adding `cantidad` keeps the value at or below the largest one: a purchase whose
// grant would pass it is refused before anything is charged.
constexpr bool Cabe(int actual, int cantidad) { return int64_t{actual} + cantidad <= kMaximo; }

}  // namespace saldo
