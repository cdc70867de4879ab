#pragma once
// What an enemy launched, for the enemy tables: every object of the watched
// classes a stretch of frames made (bullets, missiles, lasers, the craft,
// pods and debris it sends out), on the frame it came (the caller's count),
// in the order it was made, with its figures by name:
//   x, y, z       where it was made, from where the launcher stood as it
//                 fired (its place after its first frame less the move of
//                 that frame; the launcher's the same way); "field x",
//                 "field y", "field z" the same on the field
//   pitch, yaw, roll  how it was turned after its first frame (radians)
//   vx, vy, vz    its velocity after its first frame (which way it drifts);
//                 dvx, dvy, dvz the same from the launcher's
//   heading       as fired, half-turns; "off aim" the same turned from the
//                 aim, the heading from the launcher to the ship as the
//                 frame began
//   speed         as fired; "turn" a missile's turn limit
// A table writes the figures it reads of each launch, so that which side an
// alternate shot leaves from and in which order, where a set piece places
// each of its ships and which way a launched pod drifts fail by name.
//
//   launches::Log<CEneyMissile, CENormalAttack> log(fighter);
//   const lives::Life life = log.Follow(game, fighter, {.frames = 300});
//   EXPECT_TRUE(launches::Are(log.Only("missile"), {{80, "missile 0", {{"x", 0}, {"heading", 0.15f}}},
//                                                   {80, "missile 0", {{"x", 0}, {"heading", -0.15f}}}}));
//
// A failure names each launch that differs (its frame, what it is, which of
// that frame's it was, the figure, what it was and what the table gives),
// the table's launches that did not come and those that came unlisted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectRef.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace launches {

struct Figure {
  std::string name;
  float value;
};

struct Launch {
  int64_t frame;
  std::string what;  // "bullet 1", "missile 0", "laser 2", "homing laser 0", "special 3", "GEnemyA05P01 2"
  std::vector<Figure> figures;
};

namespace detail {

// What a made object is, and its figures of its own (its heading and speed
// as fired).
inline std::string Named(const char* what, int32_t kind) { return std::string(what) + " " + std::to_string(kind); }

inline std::pair<std::string, std::vector<Figure>> Own(const CENormalAttack& b) {
  return {Named("bullet", b.kind), {{"heading", b.workFloat[0]}, {"speed", b.initialSpeed}}};
}
inline std::pair<std::string, std::vector<Figure>> Own(const CEneyMissile& m) {
  return {Named("missile", m.kind),
          {{"heading", m.workFloat[kMissileHeading]}, {"speed", m.workFloat[kMissileTopSpeed]}, {"turn", m.turnLimit}}};
}
inline std::pair<std::string, std::vector<Figure>> Own(const CENormalLaser001& l) {
  return {Named("laser", l.mode), {{"heading", l.workFloat[kLaserHeading]}, {"speed", l.workFloat[kLaserSpeed]}}};
}
inline std::pair<std::string, std::vector<Figure>> Own(const CEHomingLaser001& l) {
  return {Named("homing laser", l.mode),
          {{"heading", l.workFloat[kLaserHeading]}, {"speed", l.workFloat[kLaserGivenSpeed]}}};
}
inline std::pair<std::string, std::vector<Figure>> Own(const CESpecialAttack& a) {
  return {Named("special", a.kind), {}};
}
inline std::pair<std::string, std::vector<Figure>> Own(const CEnemyExplode& e) {
  return {Named("explosion", e.Kind()), {}};
}
// Anything else: its class, and its kind (or variant) where it keeps one.
template <class T>
std::pair<std::string, std::vector<Figure>> Own(const T& o) {
  std::string name = harness::ClassName(o);
  if constexpr (harness::HasKind<T>) {
    name += " " + std::to_string(static_cast<int32_t>(o.kind));
  } else if constexpr (requires { o.variant; }) {
    name += " " + std::to_string(static_cast<int32_t>(o.variant));
  }
  return {name, {}};
}

inline bool IsHeading(const std::string& name) { return name == "heading" || name == "off aim"; }

// How far `heading` turns from `from`, brought into [-1, 1).
inline float TurnFrom(float heading, float from) {
  float turn = heading - from;
  turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
  return turn;
}

// Where an object stood as it was made or fired: its place after the frame
// less that frame's move.
inline plat::Vector3 MadeAt(const CEnemyGlobal& o) {
  const plat::Vector3 p = o.GetPosition();
  return {p.x - o.velocityX, p.y - o.velocityY, p.z - o.velocityZ};
}

inline std::string Told(const Launch& l, const std::vector<Figure>& figures) {
  std::ostringstream out;
  out.precision(6);
  out << "frame " << l.frame << ": " << l.what;
  for (size_t i = 0; i < figures.size(); ++i)
    out << (i == 0 ? " (" : ", ") << figures[i].name << " " << figures[i].value << (i + 1 == figures.size() ? ")" : "");
  return out.str();
}

inline const Figure* Find(const std::vector<Figure>& figures, const std::string& name) {
  for (const Figure& f : figures)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace detail

// A launch's figure by name (NaN where it has none).
inline float FigureOf(const Launch& l, const std::string& name) {
  const Figure* f = detail::Find(l.figures, name);
  return f == nullptr ? std::nanf("") : f->value;
}

// The launches of the watched classes, step by step.
template <class... Watched>
class Log {
 public:
  // `launcher`: the places are taken from it (from the field's origin
  // without one), and its aim at the ship.
  explicit Log(const CEnemyGlobal* launcher = nullptr) : launcher_(const_cast<CEnemyGlobal*>(launcher)) {}

  // Places taken from where the launcher stood as each frame began, for a
  // launcher that fires before it sets its place for the frame (one that
  // circles, its place set each frame, not moved by its velocity).
  Log& FromFramesStart() {
    fromStart_ = true;
    return *this;
  }

  // One step of the game (`step`, or the harness's own); what it made is
  // noted at `frame`.
  void Step(harness::GameHarness& game, int64_t frame, const std::function<void()>& step = {}) {
    const CEnemyGlobal* before = launcher_.Live();
    const plat::Vector3 from = before != nullptr ? before->GetPosition() : last_;
    plat::Vector3 ship{};
    GetPlayerPositionOrZero(ship);
    const float aim = zet::GetDirectionAngle(from, ship);
    std::tuple<harness::Snapshot<Watched>...> snapshots;
    if (step) {
      step();
    } else {
      game.Step();
    }
    const CEnemyGlobal* after = launcher_.Live();
    const plat::Vector3 origin = after != nullptr && !fromStart_ ? detail::MadeAt(*after) : from;
    const plat::Vector3 moving = after != nullptr ? plat::Vector3{after->velocityX, after->velocityY, after->velocityZ}
                                 : before != nullptr ? velocity_
                                                     : plat::Vector3{};
    if (after != nullptr) velocity_ = moving;
    if (after != nullptr) last_ = after->GetPosition();
    std::apply([&](const auto&... s) { (Note(s.New(), frame, origin, moving, aim), ...); }, snapshots);
  }

  // lives::Follow with every frame's launches noted (at the frame of the
  // life).
  lives::Life Follow(harness::GameHarness& game, CEnemyGlobal* enemy, lives::Options options) {
    int64_t frame = 0;
    const std::function<void(int64_t)> before = options.before;
    const std::function<void()> step = options.step;
    options.before = [&frame, before](int64_t f) {
      frame = f;
      if (before) before(f);
    };
    options.step = [this, &game, &frame, step] { Step(game, frame, step); };
    return lives::Follow(game, enemy, options);
  }

  const std::vector<Launch>& Launches() const { return made_; }
  // Those whose name begins with `what` ("missile", "bullet 13").
  std::vector<Launch> Only(const std::string& what) const {
    std::vector<Launch> some;
    for (const Launch& l : made_)
      if (l.what.compare(0, what.size(), what) == 0) some.push_back(l);
    return some;
  }
  // Those from frame `from` on, their frames counted from it.
  std::vector<Launch> Since(int64_t from, const std::string& what = "") const {
    std::vector<Launch> some;
    for (Launch l : Only(what)) {
      if (l.frame < from) continue;
      l.frame -= from;
      some.push_back(std::move(l));
    }
    return some;
  }
  // Those of the frames from `from` to `to`.
  std::vector<Launch> Between(int64_t from, int64_t to, const std::string& what = "") const {
    std::vector<Launch> some;
    for (const Launch& l : Only(what))
      if (l.frame >= from && l.frame <= to) some.push_back(l);
    return some;
  }

 private:
  template <class T>
  void Note(const std::vector<T*>& made, int64_t frame, plat::Vector3 origin, plat::Vector3 moving, float aim) {
    for (const T* o : made) {
      auto [what, own] = detail::Own(*o);
      const plat::Vector3 at = detail::MadeAt(*o);
      Launch l{frame,
               what,
               {{"x", at.x - origin.x},
                {"y", at.y - origin.y},
                {"z", at.z - origin.z},
                {"field x", at.x},
                {"field y", at.y},
                {"field z", at.z},
                {"vx", o->velocityX},
                {"vy", o->velocityY},
                {"vz", o->velocityZ},
                {"dvx", o->velocityX - moving.x},
                {"dvy", o->velocityY - moving.y},
                {"dvz", o->velocityZ - moving.z},
                {"pitch", o->GetPitch()},
                {"yaw", o->GetYaw()},
                {"roll", o->GetRoll()}}};
      for (const Figure& f : own) {
        l.figures.push_back(f);
        if (f.name == "heading") l.figures.push_back({"off aim", detail::TurnFrom(f.value, aim)});
      }
      made_.push_back(std::move(l));
    }
  }

  ObjectRef<CEnemyGlobal> launcher_;
  bool fromStart_ = false;
  plat::Vector3 last_{}, velocity_{};
  std::vector<Launch> made_;
};

// The launches against a table's, each table row matched with the next made
// launch of its frame and name (so the order within a frame counts), on
// the figures the row gives, within `within` (headings two apart are one).
inline testing::AssertionResult Are(const std::vector<Launch>& made, const std::vector<Launch>& table,
                                    float within = 1e-4f) {
  std::vector<bool> used(made.size(), false);
  std::vector<std::string> wrong;
  for (const Launch& want : table) {
    size_t nth = 0, found = made.size();
    for (size_t i = 0; i < made.size() && found == made.size(); ++i) {
      if (made[i].frame != want.frame || made[i].what != want.what) continue;
      ++nth;
      if (!used[i]) found = i;
    }
    if (found == made.size()) {
      wrong.push_back("the table's " + detail::Told(want, want.figures) + " did not come");
      continue;
    }
    used[found] = true;
    const Launch& got = made[found];
    for (const Figure& f : want.figures) {
      const Figure* g = detail::Find(got.figures, f.name);
      if (g == nullptr) {
        wrong.push_back("frame " + std::to_string(want.frame) + ": " + want.what + " has no figure " + f.name);
        continue;
      }
      const float off = detail::IsHeading(f.name) ? detail::TurnFrom(g->value, f.value) : g->value - f.value;
      if (std::fabs(off) <= within) continue;
      std::ostringstream out;
      out.precision(6);
      out << "frame " << want.frame << ": " << want.what << " (its " << nth
          << (nth == 1   ? "st"
              : nth == 2 ? "nd"
              : nth == 3 ? "rd"
                         : "th")
          << " that frame): its " << f.name << " " << g->value << ", the table says " << f.value;
      wrong.push_back(out.str());
    }
  }
  std::vector<std::string> unlisted;
  for (size_t i = 0; i < made.size(); ++i) {
    if (used[i]) continue;
    std::vector<Figure> some;
    for (const char* name : {"x", "z", "vx", "vz", "heading", "off aim", "speed", "turn"})
      if (const Figure* f = detail::Find(made[i].figures, name)) some.push_back(*f);
    unlisted.push_back(detail::Told(made[i], some) + " came, which the table does not give");
  }
  if (wrong.empty() && unlisted.empty()) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << made.size() << " launches, the table gives " << table.size() << ":";
  // The first of each sort, so that a launch a frame late shows both ways.
  constexpr size_t kTold = 10;
  for (const std::vector<std::string>* lines : {&wrong, &unlisted}) {
    for (size_t i = 0; i < lines->size() && i < kTold; ++i) failure << "\n  " << (*lines)[i];
    if (lines->size() > kTold) failure << "\n  ... and " << lines->size() - kTold << " more of the kind";
  }
  return failure;
}

// Each launch named `what` holds the figures given (within `within`): the
// figures a whole stretch of them shares (every ripple at x 11).
inline testing::AssertionResult EachHas(const std::vector<Launch>& made, const std::string& what,
                                        const std::vector<Figure>& figures, float within = 1e-4f) {
  size_t seen = 0, wrong = 0;
  std::ostringstream out;
  out.precision(6);
  for (const Launch& l : made) {
    if (l.what != what) continue;
    ++seen;
    for (const Figure& f : figures) {
      const Figure* g = detail::Find(l.figures, f.name);
      const float off = g == nullptr                ? 1e30f
                        : detail::IsHeading(f.name) ? detail::TurnFrom(g->value, f.value)
                                                    : g->value - f.value;
      if (std::fabs(off) <= within) continue;
      if (wrong++ < 8)
        out << "\n  frame " << l.frame << ": its " << f.name << " " << (g == nullptr ? 0.0f : g->value)
            << ", the table says " << f.value;
    }
  }
  if (seen == 0) return testing::AssertionFailure() << "no " << what << " came";
  if (wrong == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << wrong << " figures of " << seen << " " << what << " differ:" << out.str();
}

}  // namespace launches
