#pragma once
// What the difficulty tables of area 1 and of the shared enemies read of the
// shots a stretch of frames makes: the frame each volley came on (the
// caller's own count: a counter, a phase frame), its bullets in the order
// they were fired (kind, heading and speed as fired), and the frames a sound
// slot played on, which must be the volleys' own.
//
//   volleys::Log<> log;
//   for (int32_t f = 0; f < 200; ++f) log.Step(game, f);
//   EXPECT_EQ(log.Frames(), (std::vector<int64_t>{40, 80})) << "its volleys' frames";
//   EXPECT_TRUE(volleys::ShotsAre(log, {{{1, 0.0f, 0.1f}}, {{1, 0.0f, 0.1f}}})) << "their bullets";
//   EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall));
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/SpAttack.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace volleys {

struct Shot {
  int32_t kind;    // a bullet's or a missile's kind, a laser's mode
  float heading;   // half-turns, as fired
  float speed;     // as fired
  float x = 0.0f;  // where it is after its first move
};

// A shot's figures after its first move (what it was made with: a homing
// missile may have turned in its first move).
inline Shot ShotOf(const CENormalAttack& b) { return {b.kind, b.workFloat[0], b.initialSpeed, b.GetX()}; }
inline Shot ShotOf(const CENormalLaser001& l) {
  return {l.mode, l.workFloat[kLaserHeading], l.workFloat[kLaserSpeed], l.GetX()};
}
inline Shot ShotOf(const CEneyMissile& m) {
  return {m.kind, m.workFloat[kMissileHeading], m.workFloat[kMissileTopSpeed], m.GetX()};
}
inline Shot ShotOf(const CEHomingLaser001& l) {
  return {l.mode, l.workFloat[kLaserHeading], l.workFloat[kLaserGivenSpeed], l.GetX()};
}
// A special attack flies at its velocity: its kind only.
inline Shot ShotOf(const CESpecialAttack& a) { return {a.kind, 0.0f, 0.0f, a.GetX()}; }

struct Volley {
  int64_t frame;      // the caller's count
  int64_t gameFrame;  // the harness's frame, which the sounds are noted by
  std::vector<Shot> shots;
  float line = 0.0f;  // the heading it was fired along (AlongLine), 0 unless told
};

// A heading brought into [-1, 1) about `from`: how far it turns from it.
inline float TurnFrom(float heading, float from) {
  float turn = heading - from;
  turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
  return turn;
}

struct AllVolleys {
  bool operator()(const Volley&) const { return true; }
};

// The volleys of shots of class T (CENormalAttack, CENormalLaser001,
// CEHomingLaser001, CEneyMissile, CESpecialAttack).
template <class T = CENormalAttack>
class Log {
 public:
  // Steps one frame; the bullets it made that `which` picks are a volley at
  // `frame` (none made, no volley).
  template <class Which = harness::AnyObject>
  void Step(harness::GameHarness& game, int64_t frame, Which which = {}) {
    const harness::Snapshot<T> before;
    game.Step();
    Note(game, frame, before.New(which));
  }
  // The same for a step of the caller's own (a fixture that steps the game).
  template <class Stepper, class Which = harness::AnyObject>
  void StepWith(Stepper&& step, const harness::GameHarness& game, int64_t frame, Which which = {}) {
    const harness::Snapshot<T> before;
    step();
    Note(game, frame, before.New(which));
  }

  // The heading the next step's volley is fired along (the ship's bearing,
  // say), which Turns reads its bullets from.
  void AlongLine(float heading) { line_ = heading; }
  // The same for the volley the last step made, where the line is known
  // only after it; nothing when it made none.
  void LastAlongLine(float heading) {
    if (!volleys_.empty() && volleys_.back().gameFrame == last_) volleys_.back().line = heading;
  }

  void Note(const harness::GameHarness& game, int64_t frame, const std::vector<T*>& made) {
    if (first_ < 0) first_ = game.Frame();
    const float line = line_;
    line_ = 0.0f;
    last_ = game.Frame();
    if (made.empty()) return;
    Volley v{frame, game.Frame(), {}, line};
    for (const T* shot : made) v.shots.push_back(ShotOf(*shot));
    volleys_.push_back(v);
  }

  const std::vector<Volley>& Volleys() const { return volleys_; }

  // The same stretch with only the shots `keep` picks (a volley left
  // without any is dropped).
  template <class Keep>
  Log Only(Keep keep) const {
    Log part = *this;
    part.volleys_.clear();
    for (const Volley& v : volleys_) {
      Volley kept{v.frame, v.gameFrame, {}, v.line};
      for (const Shot& s : v.shots)
        if (keep(s)) kept.shots.push_back(s);
      if (!kept.shots.empty()) part.volleys_.push_back(kept);
    }
    return part;
  }
  Log OfKind(int32_t kind) const {
    return Only([kind](const Shot& s) { return s.kind == kind; });
  }

  std::vector<int64_t> Frames() const {
    std::vector<int64_t> at;
    for (const Volley& v : volleys_) at.push_back(v.frame);
    return at;
  }
  // The same for VolleysNear, which names a volley by an int32_t frame.
  std::vector<int32_t> Frames32() const {
    std::vector<int32_t> at;
    for (const Volley& v : volleys_) at.push_back(static_cast<int32_t>(v.frame));
    return at;
  }
  // Each volley's speeds or kinds, in firing order.
  std::vector<std::vector<float>> Speeds() const {
    return Each([](const Shot& s, const Volley&) { return s.speed; });
  }
  std::vector<std::vector<float>> Kinds() const {
    return Each([](const Shot& s, const Volley&) { return static_cast<float>(s.kind); });
  }
  // Each bullet's turn from the line its volley was fired along.
  std::vector<std::vector<float>> Turns() const {
    return Each([](const Shot& s, const Volley& v) { return TurnFrom(s.heading, v.line); });
  }
  // The sound slot played on the frames of the volleys (those `which`
  // picks) and on no other frame of the stretch.
  template <class Which = AllVolleys>
  testing::AssertionResult SoundedWithEach(const harness::GameHarness& game, int32_t slot, Which which = {}) const {
    std::set<int64_t> sounded, fired;
    for (const harness::SoundRecord& s : game.Sounds())
      if (s.slot == slot && s.frame >= first_ && s.frame <= last_) sounded.insert(s.frame);
    for (const Volley& v : volleys_)
      if (which(v)) fired.insert(v.gameFrame);
    if (sounded == fired) return testing::AssertionSuccess();
    // Each game frame named by the volley on it, where there is one.
    const auto name = [&](std::ostringstream& text, int64_t gameFrame) {
      text << " " << gameFrame;
      for (const Volley& v : volleys_)
        if (v.gameFrame == gameFrame) text << " (the volley at " << v.frame << ")";
    };
    std::ostringstream text;
    text << "sound slot " << slot << ":";
    for (int64_t f : fired) {
      if (sounded.count(f) > 0) continue;
      text << "\n  not played with its volley on game frame";
      name(text, f);
    }
    for (int64_t f : sounded) {
      if (fired.count(f) > 0) continue;
      text << "\n  played on game frame";
      name(text, f);
      text << ", which has no volley that sounds";
    }
    return testing::AssertionFailure() << text.str();
  }

 private:
  template <class Figure>
  std::vector<std::vector<float>> Each(Figure figure) const {
    std::vector<std::vector<float>> all;
    for (const Volley& v : volleys_) {
      std::vector<float> one;
      for (const Shot& s : v.shots) one.push_back(figure(s, v));
      all.push_back(one);
    }
    return all;
  }

  std::vector<Volley> volleys_;
  int64_t first_ = -1, last_ = -1;
  float line_ = 0.0f;
};

// A volley as a table writes it: each shot's kind, heading (or turn from
// the line it is fired along) and speed, in firing order.
using Written = std::vector<Shot>;

template <class Figure>
std::vector<std::vector<float>> EachWritten(const std::vector<Written>& table, Figure figure) {
  std::vector<std::vector<float>> all;
  for (const Written& v : table) {
    all.emplace_back();
    for (const Shot& s : v) all.back().push_back(figure(s));
  }
  return all;
}
inline std::vector<std::vector<float>> KindsOf(const std::vector<Written>& table) {
  return EachWritten(table, [](const Shot& s) { return static_cast<float>(s.kind); });
}
inline std::vector<std::vector<float>> TurnsOf(const std::vector<Written>& table) {
  return EachWritten(table, [](const Shot& s) { return s.heading; });
}
inline std::vector<std::vector<float>> SpeedsOf(const std::vector<Written>& table) {
  return EachWritten(table, [](const Shot& s) { return s.speed; });
}

// The log against the table, figure by figure (kinds, turns within
// `within`, speeds), each failure naming its volley's frame.
template <class T>
testing::AssertionResult ShotsAre(const Log<T>& log, const std::vector<Written>& table, float within = 1e-5f) {
  const std::vector<int32_t> at = log.Frames32();
  if (auto r = harness::VolleysNear(at, log.Kinds(), KindsOf(table)); !r)
    return testing::AssertionFailure() << "kinds: " << r.message();
  // Headings two apart are one: each made is taken as the one of its equals
  // nearest the table's, so that a failure shows the table's own figures.
  std::vector<std::vector<float>> turns = log.Turns();
  const std::vector<std::vector<float>> written = TurnsOf(table);
  for (size_t i = 0; i < turns.size() && i < written.size(); ++i)
    for (size_t j = 0; j < turns[i].size() && j < written[i].size(); ++j)
      turns[i][j] = written[i][j] + TurnFrom(turns[i][j] - written[i][j], 0.0f);
  if (auto r = harness::VolleysNear(at, turns, written, within); !r)
    return testing::AssertionFailure() << "headings (turns from the line fired along): " << r.message();
  if (auto r = harness::VolleysNear(at, log.Speeds(), SpeedsOf(table)); !r)
    return testing::AssertionFailure() << "speeds: " << r.message();
  return testing::AssertionSuccess();
}

}  // namespace volleys
