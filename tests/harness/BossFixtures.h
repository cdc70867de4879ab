#pragma once
// What the boss tests put around a boss in place of the area (a stage that
// stands still, the model slot a part draws), and the checks they share: a
// piece's construction figures against its table, its hit boxes, stepping
// until something holds, counting what a stretch of frames makes, and the
// figures it made (speeds, headings) against a table's.
//
// The checks return testing::AssertionResult for the caller to ASSERT or
// EXPECT: a helper that ASSERTs only returns from itself, and its test
// would go on from a state it never reached.
//
//   ASSERT_TRUE(harness::StepUntil(game, [&] { return body->State() == 9; }, 200));
//   EXPECT_TRUE(harness::BuiltAs(*piece, creator, {.model = 302, .life = 6000, ...}));
//   const size_t shots = harness::MadeWhile<CENormalAttack>(game, 64, OfKind{1});
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/common/StageController.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectLink.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace harness {

// A stage controller that does nothing each frame: a boss finds a stage to
// tell and to read, and the test sets what the stage would. It notes the
// signals it is given and moves its sub-state on for each (the base's way).
class StillStage : public CStageController {
 public:
  StillStage() : CStageController(StandIn{}) {}
  // The running stage (RunningStage), which what the enemy map makes tells.
  struct Running {};
  explicit StillStage(Running) : CStageController(gCurrentScene, ViewYaw::kKept) {}
  void Move() override {}

  std::vector<StageSignal> signals;

 protected:
  void OnSignal(StageSignal signal) override {
    signals.push_back(signal);
    CStageController::OnSignal(signal);
  }
};

// The model slot the object draws, or -1 without a model.
inline int32_t ModelSlot(const CEnemyRender3D* o) {
  return o->model == nullptr ? -1 : static_cast<int32_t>(o->model - &zet::gModels[0]);
}

// The point, exactly.
inline testing::AssertionResult IsAt(const plat::Vector3& got, const plat::Vector3& want) {
  if (got.x == want.x && got.y == want.y && got.z == want.z) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at (" << got.x << ", " << got.y << ", " << got.z << "), not (" << want.x
                                     << ", " << want.y << ", " << want.z << ")";
}

// The hit-box children of a piece, in the order they were made.
inline std::vector<const CEnemyDamageObject*> HitBoxesOf(const CEnemyGlobal* piece) {
  std::vector<const CEnemyDamageObject*> boxes;
  for (const CEnemyDamageObject* box : FindObjects<CEnemyDamageObject>())
    if (GetParent(box) == piece) boxes.push_back(box);
  return boxes;
}
inline size_t CountHitBoxes(const CEnemyGlobal* piece) { return HitBoxesOf(piece).size(); }

// Runs `step` (one frame) until `done` holds, looking before every frame, at
// most `budget` frames.
template <class Step, class Done>
testing::AssertionResult StepUntilWith(Step&& step, Done&& done, int64_t budget) {
  for (int64_t i = 0; i < budget; ++i) {
    if (done()) return testing::AssertionSuccess() << "after " << i << " frames";
    step();
  }
  if (done()) return testing::AssertionSuccess() << "after " << budget << " frames";
  return testing::AssertionFailure() << "not reached in " << budget << " frames";
}
template <class Done>
testing::AssertionResult StepUntil(GameHarness& game, Done&& done, int64_t budget) {
  return StepUntilWith([&] { game.Step(); }, done, budget);
}

// Any object of the class.
struct AnyObject {
  template <class T>
  bool operator()(const T&) const {
    return true;
  }
};
// The objects of a class's `kind`.
struct OfKind {
  int32_t kind;
  template <class T>
  bool operator()(const T& o) const {
    return static_cast<int32_t>(o.kind) == kind;
  }
};

// The objects of T there now, to tell the ones a step makes. Pooled
// classes reuse the storage of the last frame's dead, so counting the
// living would miss a bullet fired as another went; an object is new when
// it was not there before its frame.
template <class T>
class Snapshot {
 public:
  Snapshot() {
    for (const T* o : FindObjects<T>(Dead::kInclude)) before_.insert(o);
  }
  // The objects of T made since, that `which` picks.
  template <class Which = AnyObject>
  std::vector<T*> New(Which which = {}) const {
    std::vector<T*> made;
    for (T* o : FindObjects<T>(Dead::kInclude))
      if (before_.count(o) == 0 && which(*o)) made.push_back(o);
    return made;
  }

 private:
  std::unordered_set<const T*> before_;
};

// How many objects of T that `which` picks `frames` steps make.
template <class T, class Step, class Which = AnyObject>
size_t MadeWhileWith(Step&& step, int64_t frames, Which which = {}) {
  size_t made = 0;
  for (int64_t i = 0; i < frames; ++i) {
    const Snapshot<T> before;
    step();
    made += before.New(which).size();
  }
  return made;
}
template <class T, class Which = AnyObject>
size_t MadeWhile(GameHarness& game, int64_t frames, Which which = {}) {
  return MadeWhileWith<T>([&] { game.Step(); }, frames, which);
}

// Figures a stretch made (speeds, headings, frames apart) against the ones
// its table gives, in order, each within `within`: names the figures that
// differ (the first eight), and both lists when they are short.
inline testing::AssertionResult FiguresNear(const std::vector<float>& got, const std::vector<float>& want,
                                            float within = 1e-6f) {
  std::ostringstream wrong;
  wrong.precision(7);
  if (got.size() != want.size()) wrong << "\n  " << got.size() << " of them, the table gives " << want.size();
  size_t named = 0;
  for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
    if (std::fabs(got[i] - want[i]) <= within) continue;
    if (named++ < 8) wrong << "\n  #" << i << " " << got[i] << ", the table says " << want[i];
  }
  if (named > 8) wrong << "\n  and " << named - 8 << " more";
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  if (got.size() <= 24 && want.size() <= 24) {
    const auto list = [&](const char* what, const std::vector<float>& figures) {
      wrong << "\n  " << what;
      for (float f : figures) wrong << " " << f;
    };
    list("made: ", got);
    list("table:", want);
  }
  return testing::AssertionFailure() << "differ from the table:" << wrong.str();
}

// The same for each volley of a stretch, `frames` naming them: the first
// volley that differs is named by its frame.
inline testing::AssertionResult VolleysNear(const std::vector<int32_t>& frames,
                                            const std::vector<std::vector<float>>& got,
                                            const std::vector<std::vector<float>>& want, float within = 1e-6f) {
  if (got.size() != want.size())
    return testing::AssertionFailure() << got.size() << " volleys, the table gives " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    if (testing::AssertionResult r = FiguresNear(got[i], want[i], within); !r)
      return testing::AssertionFailure() << "the volley at frame " << (i < frames.size() ? frames[i] : -1) << ": "
                                         << r.message();
  }
  return testing::AssertionSuccess();
}

// The frames between one volley and the next in a stretch, each once,
// smallest first.
inline std::set<int64_t> FrameGaps(const std::vector<int64_t>& frames) {
  std::set<int64_t> gaps;
  for (size_t i = 1; i < frames.size(); ++i) gaps.insert(frames[i] - frames[i - 1]);
  return gaps;
}

// How a piece hangs on the object that made it.
enum class Hangs { kFree, kParent, kOwner, kParentAndOwner };

struct BoxFigures {
  plat::Vector3 offset;
  plat::Vector3 half;
};

// A piece's construction figures as a table states them. What a row leaves
// out is the bare object's (no model, scale 1, life 1, no score, no hit
// words, harmless, destroyed quietly, half extents (0, 0.7, 0), no weapon
// flags, free, no boxes).
struct Figures {
  int32_t model = -1;
  float scale = 1.0f;
  int32_t life = 1;
  int32_t points = 0;
  int32_t hit = kHitNone;  // both hit words
  int32_t harm = kHarmNone;
  int32_t destruction = 0;
  plat::Vector3 half{0.0f, 0.7f, 0.0f};
  uint8_t homing = 0;     // the homing weapons may pick it
  uint8_t aim = 0;        // the armoured form's aim may pick it
  uint8_t bladeStop = 0;  // a saber kill of it starts a hit-stop
  Hangs hangs = Hangs::kFree;
  std::vector<BoxFigures> boxes = {};
};

// The piece against its figures, every difference named. Boxes compare as
// a set (offsets and sizes within a millionth: tables step some of them in
// float loops).
inline testing::AssertionResult BuiltAs(const CEnemyRender3D& piece, const CEnemyGlobal* creator, const Figures& want) {
  std::ostringstream wrong;
  const auto differs = [&](const char* what, const auto& got, const auto& expected) {
    if (got != expected) wrong << "\n  " << what << " " << +got << ", the table says " << +expected;
  };
  differs("model", ModelSlot(&piece), want.model);
  differs("scale", piece.modelBlock.scale, want.scale);
  differs("life", piece.life, want.life);
  differs("points", piece.points, want.points);
  differs("shot hit", piece.hitFlags.shotHit, want.hit);
  differs("blast hit", piece.hitFlags.blastHit, want.hit);
  differs("harm", piece.hitFlags.playerHarm, want.harm);
  differs("destruction", piece.destructionClass, want.destruction);
  differs("half x", piece.halfExtentX, want.half.x);
  differs("half y", piece.halfExtentY, want.half.y);
  differs("half z", piece.halfExtentZ, want.half.z);
  differs("homing target", piece.homingTarget, want.homing);
  differs("aim target", piece.saberTarget, want.aim);
  differs("saber hit-stop", piece.bladeStop, want.bladeStop);
  const bool parent = creator != nullptr && GetParent(&piece) == creator;
  const bool owner = creator != nullptr && GetOwner(&piece) == creator;
  const Hangs hangs = parent && owner ? Hangs::kParentAndOwner
                      : parent        ? Hangs::kParent
                      : owner         ? Hangs::kOwner
                                      : Hangs::kFree;
  differs("hangs (0 free, 1 parent, 2 owner, 3 both)", static_cast<int>(hangs), static_cast<int>(want.hangs));
  if (want.hangs == Hangs::kFree || want.hangs == Hangs::kOwner) {
    if (GetParent(&piece) != nullptr) wrong << "\n  has a parent, the table gives none";
  }

  const auto key = [](const BoxFigures& b) {
    return std::vector<float>{b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z};
  };
  std::vector<std::vector<float>> got, expected;
  for (const CEnemyDamageObject* box : HitBoxesOf(&piece)) {
    got.push_back(key({{box->workFloat[11], box->workFloat[12], box->workFloat[13]},
                       {box->halfExtentX, box->halfExtentY, box->halfExtentZ}}));
  }
  for (const BoxFigures& b : want.boxes) expected.push_back(key(b));
  const auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 1e-6f) return false;
    return true;
  };
  std::vector<bool> matched(expected.size(), false);
  for (const auto& g : got) {
    bool found = false;
    for (size_t i = 0; i < expected.size() && !found; ++i) {
      if (!matched[i] && near(g, expected[i])) matched[i] = found = true;
    }
    if (!found) {
      wrong << "\n  a box at (" << g[0] << ", " << g[1] << ", " << g[2] << ") half (" << g[3] << ", " << g[4] << ", "
            << g[5] << ") the table does not give";
    }
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    if (!matched[i]) {
      const auto& e = expected[i];
      wrong << "\n  no box at (" << e[0] << ", " << e[1] << ", " << e[2] << ") half (" << e[3] << ", " << e[4] << ", "
            << e[5] << ")";
    }
  }
  const std::string text = wrong.str();
  if (text.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "built otherwise than its row:" << text;
}

}  // namespace harness
