#pragma once
// What area 4's enemy tables read of one enemy's life (lives::Follow): how
// many frames each of its states lasts, which way it moves over stretches
// of them and by how much each frame, where it stands and how it is turned
// on given frames of them, what it launches and where from (launches::Log)
// and, shot down, what it leaves: its points, the items made, the big
// blasts and the explosions' sounds by the frames after the kill, and how
// long its wreck lasts.
//
// A row's frames count from the first frame of one of the enemy's states
// (the first time it is in it) or from the kill (kFromKill): a path is
// told by the states it goes through, so an approach that takes a frame
// more or less moves nothing else of the row.
//
// Each row plays in a game of its own, the enemy alone on the field with
// the ship idle at (0, -10), where nothing can hit it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area4_test {

// Where the ship waits while a row plays.
inline constexpr float kShipX = 0.0f, kShipZ = -10.0f;

// An anchor of a row's frames: the frames after the enemy's life ran out.
inline constexpr int32_t kFromKill = -1;
// A move's direction left unread on that axis.
inline constexpr int kAny = 9;

// Frames in a state: from the first frame it is in it to the first frame
// it is in another (or gone).
struct Lasting {
  int32_t state;
  int64_t frames;
};

// Which way it moved from one frame to another: -1, 0 (not at all, within
// a hundred-thousandth) or +1 on each axis; and how far, when `length` is
// not negative (within a hundredth of it).
struct Moving {
  int32_t from;  // a state, or kFromKill
  int64_t start, end;
  int sx, sy, sz;
  float length = -1.0f;
};

using Axis = lives::Figure;

// Where it stands, or how it is turned (radians), on a frame: between
// `least` and `most`.
struct Pose {
  int32_t from;  // a state, or kFromKill
  int64_t frame;
  Axis axis;
  float least, most;
};

// A sound of its path: the frames, counted from the first frame of one of
// its states, on which a slot played (once a frame). A slot's rows of a
// table row together give every frame it played while the enemy lived.
struct Heard {
  int32_t slot;
  int32_t from;  // a state
  std::vector<int64_t> frames;
};

// Where a blast stood (after the frame that made it) from where the enemy
// was as its life ran out.
struct Placed {
  int32_t kind;
  int64_t frame;  // after the kill
  float dx, dy, dz;
};

// How far it moves on one axis each frame over a stretch of frames (from
// frame start - 1 to start, and so on to end): `first` on the stretch's
// first frame and `growth` more each frame after (within `within`).
struct Stepping {
  int32_t from;  // a state, or kFromKill
  int64_t start, end;
  Axis axis;
  float first, growth = 0.0f;
  float within = 1e-5f;
};

// What it launches (bullets, missiles, lasers, the enemies and effects it
// makes, launches::Log), counted from the first frame of one of its states
// (or from the kill, or kFromLife: its life's first frame): those whose
// name begins with one of `names`, against the rows given; or, with
// `each`, the figures each row gives held by every launch of its name from
// the row's frame on until the frame it goes, or before `until` (the blasts
// of a whole wreck, not those of its end).
inline constexpr int32_t kFromLife = -2;
struct Launched {
  int32_t from;
  std::vector<std::string> names;
  std::vector<launches::Launch> rows;
  float within = 1e-4f;
  bool each = false;
  int64_t until = -1;
};

// What it leaves once its life runs out.
struct Ending {
  int32_t points = 0;
  // The kinds of the items made from the kill on, in any order (a burst
  // shows as the eight it turns into in the frame it is made).
  std::vector<int32_t> items = {};
  // Every explosion of kinds 11 to 16 made from the kill on, as (kind,
  // frame after the kill); the fireballs they make of their own are left
  // out.
  std::set<std::pair<int32_t, int64_t>> blasts = {};
  // The explosions' sounds (slots 0 to 4) played from the kill on, as
  // (slot, frame after the kill).
  std::set<std::pair<int32_t, int64_t>> sounds = {};
  int64_t wreck = 0;  // frames from the kill to its going; -1: it stays
  // Where the blasts of the kinds and frames named stand (within a
  // thousandth), each of those once, in any order.
  std::vector<Placed> placed = {};
};

struct LifeRow {
  const char* what;
  // Makes the enemy to follow (a game of its own is running).
  std::function<CEnemyGlobal*(harness::GameHarness&)> make;
  int64_t frames;       // followed at most this long
  int64_t killAt = -1;  // its life set to 0 before this frame; -1 never
  std::vector<Lasting> lasts = {};
  std::vector<Moving> moves = {};
  std::vector<Pose> poses = {};
  std::vector<Heard> heard = {};
  Ending end = {};  // read only with a kill
  std::vector<Stepping> steps = {};
  std::vector<Launched> launched = {};
};

inline std::vector<int32_t> Items(int32_t kind, size_t count) { return std::vector<int32_t>(count, kind); }

namespace lives_detail {

// The first frame of a state, the kill's, or -1.
inline int64_t Anchor(const lives::Life& life, int32_t from) {
  if (from == kFromKill) return life.lifeOut;
  if (from == kFromLife) return 0;
  for (const lives::Sample& s : life.path)
    if (s.state == from) return s.frame;
  return -1;
}

inline std::string AnchorName(int32_t from) {
  if (from == kFromLife) return "its life";
  return from == kFromKill ? std::string("the kill") : "its state " + std::to_string(from);
}

inline bool Has(const lives::Life& life, int64_t frame) {
  return !life.path.empty() && frame >= life.path.front().frame && frame <= life.path.back().frame;
}

inline int Sign(float v) { return std::fabs(v) <= 1e-5f ? 0 : v > 0.0f ? 1 : -1; }

}  // namespace lives_detail

// Plays the row and checks each of its figures, naming what differs.
inline void ExpectLife(const LifeRow& row, int32_t difficulty = 1) {
  using namespace lives_detail;
  SCOPED_TRACE(row.what);
  harness::GameHarness game({.difficulty = difficulty, .area = 4, .shipCannotBeHit = true});
  harness::ShipInPlay(kShipX, kShipZ, 1000000);
  CEnemyGlobal* enemy = row.make(game);
  ASSERT_NE(enemy, nullptr);
  launches::Log<CENormalAttack, CEneyMissile, CENormalLaser001, CEHomingLaser001, CEnemyExplode, GEnemyA04P01,
                CEnemyEffectCommon, CEnemyEffectCommonParent, CEneyBeam>
      log(enemy);
  const lives::Life life = row.launched.empty()
                               ? lives::Follow(game, enemy, {.frames = row.frames, .killAt = row.killAt})
                               : log.Follow(game, enemy, {.frames = row.frames, .killAt = row.killAt});
  gExtraWave = 0;  // a battery carrier's end opens it
  const std::string story = "\n" + life.Story();
  const std::string who = std::string(row.what) + ": ";

  for (const Lasting& l : row.lasts) {
    const int64_t start = Anchor(life, l.state);
    if (start < 0) {
      ADD_FAILURE() << who << "never in its state " << l.state << story;
      continue;
    }
    int64_t next = -1;
    for (const lives::Sample& s : life.path) {
      if (s.frame > start && s.state != l.state) {
        next = s.frame;
        break;
      }
    }
    if (next < 0) next = life.gone;
    if (next < 0) {
      ADD_FAILURE() << who << "still in its state " << l.state << " when followed no more" << story;
      continue;
    }
    EXPECT_EQ(next - start, l.frames) << who << "the frames of its state " << l.state << " (from frame " << start << ")"
                                      << story;
  }

  for (const Moving& m : row.moves) {
    const int64_t anchor = Anchor(life, m.from);
    const int64_t a = anchor + m.start, b = anchor + m.end;
    if (anchor < 0 || !Has(life, a) || !Has(life, b)) {
      ADD_FAILURE() << who << "not there over frames " << m.start << " to " << m.end << " of " << AnchorName(m.from)
                    << story;
      continue;
    }
    const plat::Vector3 d = life.Moved(a, b);
    const int want[3] = {m.sx, m.sy, m.sz};
    const int got[3] = {Sign(d.x), Sign(d.y), Sign(d.z)};
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && (want[i] == kAny || want[i] == got[i]);
    EXPECT_TRUE(same) << who << "over frames " << m.start << " to " << m.end << " of " << AnchorName(m.from)
                      << " (frames " << a << " to " << b << ") it moved (" << d.x << ", " << d.y << ", " << d.z
                      << "): the directions (x, y, z) wanted are (" << m.sx << ", " << m.sy << ", " << m.sz << "), "
                      << kAny << " for any" << story;
    if (m.length >= 0.0f) {
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      EXPECT_NEAR(length, m.length, std::max(0.01f * m.length, 1e-4f))
          << who << "how far it moved over frames " << m.start << " to " << m.end << " of " << AnchorName(m.from)
          << story;
    }
  }

  for (const Pose& p : row.poses) {
    const int64_t frame = Anchor(life, p.from) + p.frame;
    if (Anchor(life, p.from) < 0 || !Has(life, frame)) {
      ADD_FAILURE() << who << "not there on frame " << p.frame << " of " << AnchorName(p.from) << story;
      continue;
    }
    const float v = lives::Read(life.At(frame), p.axis);
    EXPECT_TRUE(v >= p.least && v <= p.most)
        << who << "its " << lives::NameOf(p.axis) << " on frame " << p.frame << " of " << AnchorName(p.from)
        << " (frame " << frame << ") is " << v << ", wanted " << p.least << " to " << p.most << story;
  }

  for (const Stepping& st : row.steps) {
    const int64_t anchor = Anchor(life, st.from);
    if (anchor < 0 || !Has(life, anchor + st.start - 1) || !Has(life, anchor + st.end)) {
      ADD_FAILURE() << who << "not there over frames " << st.start - 1 << " to " << st.end << " of "
                    << AnchorName(st.from) << story;
      continue;
    }
    for (int64_t f = st.start; f <= st.end; ++f) {
      const float step = lives::Read(life.At(anchor + f), st.axis) - lives::Read(life.At(anchor + f - 1), st.axis);
      const float want = st.first + st.growth * static_cast<float>(f - st.start);
      if (std::fabs(step - want) <= st.within) continue;
      ADD_FAILURE() << who << "its " << lives::NameOf(st.axis) << " moved " << step << " on frame " << f << " of "
                    << AnchorName(st.from) << " (frame " << anchor + f << "), wanted " << want << " (" << st.first
                    << " from frame " << st.start << ", " << st.growth << " more a frame)" << story;
      break;
    }
  }

  for (const Launched& l : row.launched) {
    const int64_t anchor = Anchor(life, l.from);
    if (anchor < 0) {
      ADD_FAILURE() << who << "never in " << AnchorName(l.from) << " to read its launches from" << story;
      continue;
    }
    std::vector<launches::Launch> read;
    for (const launches::Launch& made : log.Since(anchor)) {
      for (const std::string& name : l.names) {
        if (made.what.compare(0, name.size(), name) != 0) continue;
        read.push_back(made);
        break;
      }
    }
    if (l.each) {
      for (const launches::Launch& r : l.rows) {
        std::vector<launches::Launch> later;
        for (const launches::Launch& made : read)
          if (made.frame >= r.frame && (life.gone < 0 || made.frame + anchor < life.gone) &&
              (l.until < 0 || made.frame < l.until))
            later.push_back(made);
        EXPECT_TRUE(launches::EachHas(later, r.what, r.figures, l.within))
            << who << "its launches from frame " << r.frame << " of " << AnchorName(l.from) << " (frame " << anchor
            << ")" << story;
      }
      continue;
    }
    EXPECT_TRUE(launches::Are(read, l.rows, l.within))
        << who << "its launches, by frame of " << AnchorName(l.from) << " (frame " << anchor << ")" << story;
  }

  std::map<int32_t, std::set<int64_t>> heardWant;
  for (const Heard& h : row.heard) {
    const int64_t anchor = Anchor(life, h.from);
    if (anchor < 0) {
      ADD_FAILURE() << who << "never in its state " << h.from << " to hear sound " << h.slot << " from" << story;
      continue;
    }
    for (int64_t f : h.frames) heardWant[h.slot].insert(anchor + f);
  }
  for (const auto& [slot, frames] : heardWant) {
    std::set<int64_t> got;
    for (const harness::SoundRecord& r : life.sounds) {
      if (r.slot == slot && (life.lifeOut < 0 || r.frame < life.lifeOut)) got.insert(r.frame);
    }
    EXPECT_EQ(got, frames) << who << "the frames sound " << slot << " played on while it lived" << story;
  }

  if (row.killAt < 0) return;
  const Ending& want = row.end;
  EXPECT_EQ(life.lifeOut, row.killAt) << who << "the frame its life ran out" << story;
  EXPECT_EQ(life.pointsAtKill, want.points) << who << "its points" << story;
  std::vector<int32_t> items;
  for (const lives::Made& m : life.items)
    if (m.frame >= life.lifeOut) items.push_back(m.kind);
  std::vector<int32_t> wantItems = want.items;
  std::sort(items.begin(), items.end());
  std::sort(wantItems.begin(), wantItems.end());
  EXPECT_EQ(items, wantItems) << who << "the kinds of the items it left" << story;
  std::set<std::pair<int32_t, int64_t>> blasts, sounds;
  for (const lives::Made& m : life.explosions) {
    if (m.frame >= life.lifeOut && m.kind >= kExplosionBurst && m.kind <= kExplosionGiant)
      blasts.insert({m.kind, m.frame - life.lifeOut});
  }
  for (const harness::SoundRecord& s : life.sounds) {
    if (s.frame >= life.lifeOut && s.slot >= kSeExplode1 && s.slot <= kSeExplode5)
      sounds.insert({s.slot, s.frame - life.lifeOut});
  }
  const auto told = [](const std::set<std::pair<int32_t, int64_t>>& set) {
    std::ostringstream out;
    for (const auto& [what, frame] : set) out << " " << what << "@" << frame;
    return out.str();
  };
  EXPECT_EQ(blasts, want.blasts) << who << "the blasts as (kind, frame after the kill):" << told(blasts) << ", wanted"
                                 << told(want.blasts) << story;
  EXPECT_EQ(sounds, want.sounds) << who << "the explosions' sounds as (slot, frame after the kill):" << told(sounds)
                                 << ", wanted" << told(want.sounds) << story;
  if (!want.placed.empty()) {
    using Offsets = std::map<std::pair<int32_t, int64_t>, std::multiset<std::vector<float>>>;
    const auto rounded = [](plat::Vector3 d) {
      const auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f + 0.0f; };
      return std::vector<float>{r(d.x), r(d.y), r(d.z)};
    };
    Offsets got, wanted;
    for (const Placed& p : want.placed) wanted[{p.kind, p.frame}].insert(rounded({p.dx, p.dy, p.dz}));
    const plat::Vector3 origin = life.At(life.lifeOut).at;
    for (const lives::Made& m : life.explosions) {
      const std::pair<int32_t, int64_t> key{m.kind, m.frame - life.lifeOut};
      if (wanted.count(key) != 0) got[key].insert(rounded({m.at.x - origin.x, m.at.y - origin.y, m.at.z - origin.z}));
    }
    const auto told = [](const Offsets& offsets) {
      std::ostringstream out;
      for (const auto& [key, set] : offsets) {
        for (const std::vector<float>& d : set)
          out << " " << key.first << "@" << key.second << " (" << d[0] << ", " << d[1] << ", " << d[2] << ")";
      }
      return out.str();
    };
    EXPECT_EQ(got, wanted) << who << "where the blasts stood from where it was at the kill, as kind@frame (dx, dy, dz):"
                           << told(got) << ", wanted" << told(wanted) << story;
  }
  EXPECT_EQ(life.WreckFrames(), want.wreck) << who << "the frames from the kill to its going (-1: it stays)" << story;
}

}  // namespace area4_test
