#include "tools/assetgen/ReplayWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/save/ReplayFile.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"

namespace assetgen {

namespace {

constexpr int32_t kRight = 1, kLeft = 2, kDown = 4, kUp = 8;
constexpr int32_t kFighter = 1 << 4;  // button 0
constexpr int32_t kArmer = 1 << 5;    // button 1
constexpr int32_t kSpecial = 1 << 6;  // button 2

// The generator's own recurrence; the game's generator is not touched.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed) {}
  int Between(int low, int high) {
    state_ = state_ * 1103515245u + 12345u;
    return low + static_cast<int>((state_ >> 16) % static_cast<uint32_t>(high - low + 1));
  }

 private:
  uint32_t state_;
};

}  // namespace

int TutorialRecordingFrames(int section) {
  static constexpr int kFadeFrame[3] = {5760, 2880, 5040};
  return kFadeFrame[std::clamp(section, 1, 3) - 1] + 60 + 60;
}

std::vector<int32_t> TutorialInput(int section) {
  section = std::clamp(section, 1, 3);
  const int frames = TutorialRecordingFrames(section);
  std::vector<int32_t> words(static_cast<size_t>(frames), 0);
  Dice dice(0x5EC70000u + static_cast<uint32_t>(section));

  // Movement: glide to a point of the field, rest a moment, pick the next.
  // The ship sits still for the first second and a half while it launches.
  constexpr double kSpeed = 0.15;  // field units per frame, near the fighter's speed
  double x = 0.0, z = -3.0, tx = 0.0, tz = -3.0;
  int rest = 90;
  for (int f = 0; f < frames; ++f) {
    if (rest > 0) {
      --rest;
      continue;
    }
    const double dx = tx - x, dz = tz - z;
    int32_t bits = 0;
    if (dx > kSpeed) bits |= kRight;
    if (dx < -kSpeed) bits |= kLeft;
    if (dz > kSpeed) bits |= kUp;
    if (dz < -kSpeed) bits |= kDown;
    if (bits == 0) {
      tx = dice.Between(-80, 80) / 10.0;
      tz = dice.Between(-50, 40) / 10.0;
      rest = dice.Between(10, 50);
      continue;
    }
    const double step = (bits & (kRight | kLeft)) && (bits & (kUp | kDown)) ? kSpeed * 0.7071 : kSpeed;
    if (bits & kRight) x += step;
    if (bits & kLeft) x -= step;
    if (bits & kUp) z += step;
    if (bits & kDown) z -= step;
    words[static_cast<size_t>(f)] = bits;
  }

  // Buttons: bursts of fire with short pauses; the later sections mix in the
  // armoured form and the special attack, each the section's own subject.
  int f = 120;
  while (f < frames) {
    int32_t held = kFighter;
    int length = dice.Between(90, 240);
    const int roll = dice.Between(0, 9);
    if (section == 2 && roll < 4) {
      held = kArmer;
      length = dice.Between(90, 180);
    } else if (section == 3 && roll < 2) {
      held = kSpecial;
      length = dice.Between(60, 150);
    } else if (section == 3 && roll < 3) {
      held = kFighter | kArmer;  // both at once: the special attack too
      length = dice.Between(60, 120);
    }
    for (int i = f; i < std::min(frames, f + length); ++i) words[static_cast<size_t>(i)] |= held;
    f += length + dice.Between(20, 60);
  }
  return words;
}

bool WriteTutorialRecordings(const std::string& root) {
  ReplayHeader header;
  std::snprintf(header.date, sizeof header.date, "%04d/%02d/%02d", 2026, 1, 1);
  std::snprintf(header.name, sizeof header.name, "%16s", "TUTORIAL");
  header.areaReached = 1;
  header.difficulty = 1;
  // The built-in assignments, in file order, which the input words rely on.
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::copy(std::begin(keys), std::end(keys), std::begin(header.keys));
  bool ok = true;
  for (const DataFileAsset& d : GameAssetManifest().dataFiles) {
    if (d.kind != DataFileKind::TutorialRecording) continue;
    const std::vector<int32_t> words = TutorialInput(d.number);
    ok = WriteAsset(root, d.file, EncodeReplayFile(header, words.data(), words.size())) && ok;
  }
  return ok;
}

}  // namespace assetgen
