#pragma once
// The smaller, the larger, a value held between two bounds, and a float's
// magnitude: what game code wants of <algorithm> and <cmath> most often,
// without their weight in every file that includes an object header. Each
// gives what the standard function gives for the same arguments, NaN and
// signed zeros included: Min(a, b) is b only when b < a, Max(a, b) b only
// when a < b, Clamp(v, lo, hi) is Min(Max(v, lo), hi) (lo not above hi).

namespace zet {

template <class T>
constexpr const T& Min(const T& a, const T& b) {
  return b < a ? b : a;
}

template <class T>
constexpr const T& Max(const T& a, const T& b) {
  return a < b ? b : a;
}

template <class T>
constexpr const T& Clamp(const T& value, const T& low, const T& high) {
  return Min(Max(value, low), high);
}

// |value| with the sign bit cleared, as std::fabs: -0 gives +0, a NaN stays NaN.
inline float Abs(float value) { return __builtin_fabsf(value); }

}  // namespace zet
