#pragma once
// Where the shots of a volley, or the craft of a launch, leave from: each
// object a stretch of frames made, at the place it was made (its place
// after its first move, less that move) taken from its firer's place
// before the frame, on x and z, in the order they were made; and its
// velocity as it left. A table writes each volley's offsets (and, where it
// reads them, velocities) in firing order, and a difference names the
// volley's frame, the shot, the figure, what it was and what the table
// says: a gun on the wrong side, a muzzle behind its barrel, a launched pod
// drifting the wrong way.
//
//   origins::Log<CEneyMissile> from;  // fired in the body's own move
//   for (int64_t c = 0; c < 50; ++c) from.StepWith([&] { game.Step(); }, *body, c);
//   EXPECT_TRUE(origins::Are(from, {{{-2.0f, 0.0f}, {2.0f, 0.0f}}, ...}, 0.05f));
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "game/objects/EnemyGlobal.h"
#include "game/objects/ObjectRef.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace origins {

// A figure a table does not read.
inline constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

// One made object: where it left from, as an offset from its firer, and
// its velocity as it left (x and z; the height only where a table asks).
struct Origin {
  float dx, dz;
  float vx = kAny, vz = kAny;
  float dy = kAny;
};

// Where the firer stands for the offsets: where it stood before the frame
// (what it fires in its own move, before the frame moves it on, and what
// parts fire that place themselves on it as it stood), or where the frame
// left it (parts that place themselves on it after it has moved).
enum class FirerAt { kBeforeTheFrame, kAfterTheFrame };

struct Launch {
  int64_t frame;  // the caller's count
  std::vector<Origin> made;
};

template <class T>
class Log {
 public:
  explicit Log(FirerAt at = FirerAt::kBeforeTheFrame) : at_(at) {}

  // Runs one frame through `step`; what it made of class T (those `which`
  // picks) is a launch at `frame` from `firer`'s place.
  // (A firer the frame deleted is taken where it stood before the frame.)
  template <class Stepper, class Which = harness::AnyObject>
  void StepWith(Stepper&& step, CEnemyGlobal& firer, int64_t frame, Which which = {}) {
    const ObjectRef<> ref(&firer);
    const plat::Vector3 before = firer.GetPosition();
    const harness::Snapshot<T> made;
    step();
    const CEnemyGlobal* after = ref.Get();
    Note(at_ == FirerAt::kAfterTheFrame && after != nullptr ? after->GetPosition() : before, frame, made.New(which));
  }
  template <class Which = harness::AnyObject>
  void Step(harness::GameHarness& game, CEnemyGlobal& firer, int64_t frame, Which which = {}) {
    StepWith([&game] { game.Step(); }, firer, frame, which);
  }

  void Note(plat::Vector3 from, int64_t frame, const std::vector<T*>& made) {
    if (made.empty()) return;
    Launch l{frame, {}};
    for (const T* o : made) {
      const plat::Vector3 at = o->GetPosition();
      l.made.push_back({at.x - o->velocityX - from.x, at.z - o->velocityZ - from.z, o->velocityX, o->velocityZ,
                        at.y - o->velocityY - from.y});
    }
    launches_.push_back(l);
  }

  const std::vector<Launch>& Launches() const { return launches_; }
  std::vector<int64_t> Frames() const {
    std::vector<int64_t> at;
    for (const Launch& l : launches_) at.push_back(l.frame);
    return at;
  }

 private:
  FirerAt at_;
  std::vector<Launch> launches_;
};

namespace detail {

inline void Figure(std::ostringstream& wrong, const Launch& l, size_t i, const char* what, float got, float want,
                   float within) {
  if (std::isnan(want) || std::fabs(got - want) <= within) return;
  wrong << "\n  the launch at " << l.frame << ", object " << i + 1 << ": its " << what << " " << got
        << ", the table says " << want << " (within " << within << ")";
}

}  // namespace detail

// Each launch's objects against the table's, in order: their offsets
// within `within`, their velocities (where the table gives them) within
// `velocityWithin`.
template <class T>
testing::AssertionResult Are(const Log<T>& log, const std::vector<std::vector<Origin>>& table, float within,
                             float velocityWithin = 1e-4f) {
  std::ostringstream wrong;
  wrong.precision(6);
  const std::vector<Launch>& launches = log.Launches();
  if (launches.size() != table.size())
    wrong << "\n  " << launches.size() << " launches, the table has " << table.size();
  for (size_t n = 0; n < launches.size() && n < table.size(); ++n) {
    const Launch& l = launches[n];
    const std::vector<Origin>& want = table[n];
    if (l.made.size() != want.size()) {
      wrong << "\n  the launch at " << l.frame << " made " << l.made.size() << ", the table has " << want.size();
      continue;
    }
    for (size_t i = 0; i < want.size(); ++i) {
      const Origin& o = l.made[i];
      detail::Figure(wrong, l, i, "offset on x", o.dx, want[i].dx, within);
      detail::Figure(wrong, l, i, "offset on z", o.dz, want[i].dz, within);
      detail::Figure(wrong, l, i, "offset on y", o.dy, want[i].dy, within);
      detail::Figure(wrong, l, i, "velocity on x", o.vx, want[i].vx, velocityWithin);
      detail::Figure(wrong, l, i, "velocity on z", o.vz, want[i].vz, velocityWithin);
    }
  }
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  std::ostringstream all;
  all.precision(6);
  for (const Launch& l : launches) {
    all << "\n  at " << l.frame << ":";
    for (const Origin& o : l.made) all << " (" << o.dx << ", " << o.dz << " | " << o.vx << ", " << o.vz << ")";
  }
  return testing::AssertionFailure() << "where its launches left from differs from the table:" << wrong.str()
                                     << "\n  its launches (offset x, z | velocity x, z):" << all.str();
}

}  // namespace origins
