#pragma once
// The pad word: the frame's input as the game reads it (gPadBits) and as a
// replay stores it, one word per frame. Input set 0 only.
#include <cstdint>

enum PadBit : int32_t {
  kPadRight = 1 << 0,
  kPadLeft = 1 << 1,
  kPadDown = 1 << 2,
  kPadUp = 1 << 3,
};

// Buttons 0 to 8 follow the directions; the key mapping decides which
// button is FIGHTER, ARMER, PAUSE and so on.
inline constexpr int kPadButtonShift = 4;
inline constexpr int kPadButtonCount = 9;

constexpr int32_t PadButton(int number) { return int32_t{1} << (kPadButtonShift + number); }

// A button number outside 0-8 is never down.
constexpr bool PadButtonDown(int32_t padBits, int number) {
  return number >= 0 && number < kPadButtonCount && (padBits & PadButton(number)) != 0;
}
