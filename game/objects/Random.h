#pragma once
// Random numbers. Gameplay draws only from the gameplay generator, whose
// sequence replays depend on; anything that exists only on some runs
// (playback-only cameras and captions, effects that depend on a display
// setting) draws from the cosmetic one, so watching a replay never changes
// what happens in it. Nothing in the game uses std::rand.
#include <cstdint>

class LcgRandom {
 public:
  LcgRandom() = default;
  // The game itself never reseeds; tests start a generator at a known state.
  explicit LcgRandom(uint32_t state) : state_(state) {}

  // state = state x 214013 + 2531011 (mod 2^32); value = bits 16 to 30.
  int32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
  }
  uint32_t State() const { return state_; }

 private:
  uint32_t state_ = 1;
};

extern LcgRandom gGameRandom;
extern LcgRandom gCosmeticRandom;

// 0 to 32767.
inline int32_t GameRand() { return gGameRandom.Next(); }
inline int32_t CosmeticRand() { return gCosmeticRandom.Next(); }

// A random offset centred on 0, for where a blast or a spark goes: one draw
// from the gameplay generator, (draw % range - range / 2) / divisor. Range 10
// gives -0.5 to 0.4 in tenths.
inline float GameJitter(int32_t range, float divisor = 10.0f) {
  return static_cast<float>(GameRand() % range - range / 2) / divisor;
}
