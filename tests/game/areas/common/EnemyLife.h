#pragma once
// What one enemy did over its life, for the tables of the areas' ordinary
// enemies, launched craft and mid-bosses, as the cue log serves the bosses:
// where it was each frame (so where it settles, which way it drifts and
// rolls, the frames it turns, retreats and leaves), the frames its state
// moved on, the sounds the game played meanwhile, the items and explosions
// made, its points when its life ran out, and the frame it was gone (its
// wreck's length between the two).
//
//   lives::Life life = lives::Follow(game, enemy, {.frames = 900, .killAt = 300});
//   EXPECT_EQ(life.TurnsX(), (std::vector<int64_t>{120})) << life.Story();
//   EXPECT_EQ(life.WreckFrames(), 40) << life.Story();
//   EXPECT_EQ(life.SoundSlots(), (std::vector<int32_t>{kSeExplode1})) << life.Story();
//
// Frames count from the first frame followed: sample 0 is the enemy as the
// first step left it. The reader sees the whole game, not only the enemy:
// the sounds, items and explosions are everything made meanwhile, so a test
// follows its enemy alone on the field. A kill sets the life to 0, as the
// last hit of any weapon leaves it; what the weapon scores for the kill is
// the weapon's own test, and `pointsAtKill` is what the kill was worth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/EnemyGlobal.h"
#include "game/objects/ObjectRef.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace lives {

struct Sample {
  int64_t frame;  // from the first frame followed
  plat::Vector3 at;
  float pitch, yaw, roll;
  int32_t counter, state;  // work ints 0 and 1
  int32_t life;
};

// The figures of a sample a table reads, by name.
enum class Figure { kX, kY, kZ, kPitch, kYaw, kRoll };

inline float Read(const Sample& s, Figure f) {
  switch (f) {
    case Figure::kX:
      return s.at.x;
    case Figure::kY:
      return s.at.y;
    case Figure::kZ:
      return s.at.z;
    case Figure::kPitch:
      return s.pitch;
    case Figure::kYaw:
      return s.yaw;
    case Figure::kRoll:
      return s.roll;
  }
  return 0.0f;
}

inline const char* NameOf(Figure f) {
  constexpr const char* kNames[] = {"x", "y", "z", "pitch", "yaw", "roll"};
  return kNames[static_cast<int>(f)];
}

struct Made {
  int64_t frame;
  int32_t kind;
  plat::Vector3 at;
};

struct Options {
  int64_t frames = 600;  // followed at most this long
  int64_t killAt = -1;   // the frame before which its life is set to 0; -1 never
  // Called before every frame with the frame about to run (to move the
  // ship, hold a button, tell a stage); may be empty.
  std::function<void(int64_t)> before = {};
  // Runs one frame in place of the harness's own step (a cue log's, so that
  // it reads the frames followed); may be empty.
  std::function<void()> step = {};
};

class Life {
 public:
  std::vector<Sample> path;                  // one a frame while it lived
  std::vector<harness::SoundRecord> sounds;  // every sound played, frames from the first followed
  std::vector<Made> items;                   // every CEnemyItem made, by kind
  std::vector<Made> explosions;              // every CEnemyExplode made, by kind
  int64_t lifeOut = -1;                      // the first frame its life was 0 or below; -1 never
  int64_t gone = -1;                         // the frame it was dead or deleted; -1 while it stays
  int32_t pointsAtKill = 0;                  // its points as its life ran out (or at the end)
  int32_t scoreGained = 0;                   // what the score gained while followed

  // Frames from its life running out to its being gone: its wreck; -1
  // while either never came.
  int64_t WreckFrames() const { return lifeOut < 0 || gone < 0 ? -1 : gone - lifeOut; }

  // The sample of a frame (the last one when it was gone by then).
  const Sample& At(int64_t frame) const {
    for (const Sample& s : path)
      if (s.frame == frame) return s;
    return path.back();
  }

  // The frames it turned back along x (or z): where it moved the other way
  // from the last frame it moved at all. Moves below `still` do not count.
  std::vector<int64_t> TurnsX(float still = 1e-5f) const { return Turns(&plat::Vector3::x, still); }
  std::vector<int64_t> TurnsZ(float still = 1e-5f) const { return Turns(&plat::Vector3::z, still); }

  // The frame that brought it to a place it then held (within `still` a
  // frame on x and z) for at least `hold` frames; -1 never.
  int64_t SettledFrom(int64_t hold = 10, float still = 1e-5f) const {
    int64_t run = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      const bool moved =
          std::fabs(path[i].at.x - path[i - 1].at.x) > still || std::fabs(path[i].at.z - path[i - 1].at.z) > still;
      run = moved ? 0 : run + 1;
      if (run >= hold) return path[i - hold + 1].frame - 1;
    }
    return -1;
  }

  // Each change of its state: {frame, new state}, the first sample's too.
  std::vector<std::pair<int64_t, int32_t>> States() const {
    std::vector<std::pair<int64_t, int32_t>> changes;
    for (const Sample& s : path)
      if (changes.empty() || changes.back().second != s.state) changes.emplace_back(s.frame, s.state);
    return changes;
  }

  // Where it moved from one frame to another (each clamped to its life).
  plat::Vector3 Moved(int64_t from, int64_t to) const {
    const plat::Vector3 a = At(from).at, b = At(to).at;
    return {b.x - a.x, b.y - a.y, b.z - a.z};
  }

  std::vector<int32_t> SoundSlots() const {
    std::vector<int32_t> slots;
    for (const harness::SoundRecord& s : sounds) slots.push_back(s.slot);
    return slots;
  }
  // The frames a sound slot played on.
  std::vector<int64_t> SoundFrames(int32_t slot) const {
    std::vector<int64_t> frames;
    for (const harness::SoundRecord& s : sounds)
      if (s.slot == slot) frames.push_back(s.frame);
    return frames;
  }
  std::vector<int32_t> ItemKinds() const { return Kinds(items); }
  std::vector<int32_t> ExplosionKinds() const { return Kinds(explosions); }

  // The life told in a few lines, for a failing check to print.
  std::string Story() const {
    std::ostringstream out;
    out << "followed " << path.size() << " frames";
    if (!path.empty()) {
      const Sample& first = path.front();
      const Sample& last = path.back();
      out << ", from (" << first.at.x << ", " << first.at.y << ", " << first.at.z << ") to (" << last.at.x << ", "
          << last.at.y << ", " << last.at.z << ") at frame " << last.frame;
    }
    out << "\n  states:";
    for (const auto& [frame, state] : States()) out << " " << state << "@" << frame;
    out << "\n  turns x:";
    for (int64_t f : TurnsX()) out << " " << f;
    out << "; turns z:";
    for (int64_t f : TurnsZ()) out << " " << f;
    out << "; settled from " << SettledFrom();
    out << "\n  life out " << lifeOut << ", gone " << gone << ", points at the kill " << pointsAtKill
        << ", score gained " << scoreGained;
    // A long life makes thousands of explosions: the first few tell enough.
    constexpr size_t kListed = 60;
    const auto more = [&out](size_t n) {
      if (n > kListed) out << " ... and " << n - kListed << " more";
    };
    out << "\n  sounds:";
    for (size_t i = 0; i < sounds.size() && i < kListed; ++i) out << " " << sounds[i].slot << "@" << sounds[i].frame;
    more(sounds.size());
    out << "\n  items:";
    for (size_t i = 0; i < items.size() && i < kListed; ++i) out << " " << items[i].kind << "@" << items[i].frame;
    more(items.size());
    out << "\n  explosions:";
    for (size_t i = 0; i < explosions.size() && i < kListed; ++i)
      out << " " << explosions[i].kind << "@" << explosions[i].frame;
    more(explosions.size());
    return out.str();
  }

 private:
  std::vector<int64_t> Turns(float plat::Vector3::*axis, float still) const {
    std::vector<int64_t> turns;
    int last = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      const float step = path[i].at.*axis - path[i - 1].at.*axis;
      if (std::fabs(step) <= still) continue;
      const int sign = step > 0.0f ? 1 : -1;
      if (last != 0 && sign != last) turns.push_back(path[i].frame);
      last = sign;
    }
    return turns;
  }
  static std::vector<int32_t> Kinds(const std::vector<Made>& made) {
    std::vector<int32_t> kinds;
    for (const Made& m : made) kinds.push_back(m.kind);
    return kinds;
  }
};

// Steps the game with `enemy` on the field until it is gone (the frame it
// is killed or deleted, dead, or the frames run out), noting its life.
inline Life Follow(harness::GameHarness& game, CEnemyGlobal* enemy, const Options& options = {}) {
  Life life;
  ObjectRef<CEnemyGlobal> ref(enemy);
  const size_t soundsBefore = game.Sounds().size();
  const int64_t start = game.Frame() + 1;  // the harness's number of sample 0's frame
  const int32_t scoreBefore = gGameState != nullptr ? gGameState->score : 0;
  for (int64_t f = 0; f < options.frames; ++f) {
    CEnemyGlobal* live = ref.Live();
    if (live == nullptr) {
      life.gone = f;
      break;
    }
    if (f == options.killAt) live->life = 0;
    if (life.lifeOut < 0 && live->life <= 0) {
      life.lifeOut = f;
      life.pointsAtKill = live->points;
    }
    if (options.before) options.before(f);
    const harness::Snapshot<CEnemyItem> items;
    const harness::Snapshot<CEnemyExplode> explosions;
    if (options.step) {
      options.step();
    } else {
      game.Step();
    }
    for (const CEnemyItem* i : items.New()) life.items.push_back({f, i->kind, i->GetPosition()});
    for (const CEnemyExplode* e : explosions.New()) life.explosions.push_back({f, e->Kind(), e->GetPosition()});
    if (CEnemyGlobal* after = ref.Live(); after != nullptr) {
      life.path.push_back({f, after->GetPosition(), after->GetPitch(), after->GetYaw(), after->GetRoll(),
                           after->workInt[0], after->workInt[1], after->life});
      if (life.lifeOut < 0 && after->life <= 0) {
        life.lifeOut = f;
        life.pointsAtKill = after->points;
      }
    } else if (life.gone < 0) {
      life.gone = f;  // killed this frame, or left the field (its life then never ran out)
    }
    if (life.gone >= 0) break;
  }
  if (life.lifeOut < 0) {
    if (CEnemyGlobal* live = ref.Live(); live != nullptr) life.pointsAtKill = live->points;
  }
  for (size_t i = soundsBefore; i < game.Sounds().size(); ++i) {
    harness::SoundRecord s = game.Sounds()[i];
    s.frame -= start;
    life.sounds.push_back(s);
  }
  if (gGameState != nullptr) life.scoreGained = gGameState->score - scoreBefore;
  return life;
}

}  // namespace lives
