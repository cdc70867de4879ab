#pragma once
// The effect budget: what a software renderer leaves out of a frame's
// explosions once "auto" already draws the frame at its smallest size and
// still misses the frame's time. A giant blast or a boss's end puts dozens
// of screen-sized fireballs, glows and shards over each other; past a few,
// more of them add pixels to shade and little to the picture. Only the
// drawing is judged, after the game has made its draws: the effects
// themselves, their timing and every generator run as before, so replays
// and the game's state are the same with or without it.
//
// Per look, the large effects of a frame (covering kLargeShare of the frame
// or more) are ranked youngest first; those past the look's cap fade with
// their rank (the oldest first) and, past kFadeRanks more, are left out.
// A large glow is also drawn at half its size.
#include <cstdint>
#include <span>

namespace zet {

// What an effect's billboard is, as its maker tells the draw.
enum class EffectLook : int32_t {
  kNone = 0,  // not an effect the budget judges
  kFireball,
  kGlow,
  kShard,
  kSmoke,  // the dark puffs a fireball leaves, drawn by subtracting
};

struct EffectCandidate {
  EffectLook look = EffectLook::kNone;
  int32_t age = 0;           // frames since the effect was made
  float screenShare = 0.0f;  // the part of the frame its box covers, 0 to 1 (clipped)
};

struct EffectVerdict {
  // 1 as made, less for dimmer (a blended billboard) or smaller (an opaque
  // one), 0 left out.
  float fade = 1.0f;
  bool halfSize = false;
};

class EffectBudget {
 public:
  static constexpr float kLargeShare = 1.0f / 32.0f;
  // A giant blast's core stays white with about this many of each over it.
  static constexpr int kFireballCap = 24;
  static constexpr int kGlowCap = 8;
  static constexpr int kShardCap = 32;
  // Smoke darkens what the fireballs lit: past a few puffs over each other
  // the sky under them is already dark.
  static constexpr int kSmokeCap = 16;
  // Ranks past the cap over which the fade runs out.
  static constexpr int kFadeRanks = 8;

  // Set for each drawn frame: true only under "auto" at its smallest size
  // on a software renderer.
  void SetActive(bool active) { active_ = active; }
  bool Active() const { return active_; }

  // One verdict per candidate, in the same order; all "as made" while the
  // budget is not active. Of equal ages the one listed first counts as the
  // older (the object pass draws in the order things were made).
  void Judge(std::span<const EffectCandidate> candidates, std::span<EffectVerdict> verdicts) const;

  static int CapOf(EffectLook look);

 private:
  bool active_ = false;
};

}  // namespace zet
