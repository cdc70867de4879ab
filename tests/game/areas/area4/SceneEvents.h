#pragma once
// What a stretch of frames did to the scene round a boss or a set piece,
// besides its objects' own moves: the music slots it told
// (harness::MusicLog), the fog blends and lights it made (not the flashes
// of light every explosion brings, nor a fog set at once, which is gone
// within its frame), the camera scripts it started and the play framings
// it asked for, the field's bullets it had cleared (from anywhere but the
// origin, from which a camera sequence's bars clear them every frame it
// runs), the screen flash it set and the sounds of the slots a test
// listens for. Each comes with the mark the
// caller gives its frame (a body's frame counter, a stage's; the harness's
// frame by default), as text that a table compares and a failure prints.
//
//   area4_test::SceneEvents scene(game);
//   scene.Name(body, "the body");
//   scene.Listen({kSeAlert});
//   for (int32_t f = 0; f < 10; ++f) scene.Step(f);
//   EXPECT_TRUE(MarksAre(scene.Marked(), {{0, "light 10 on the body"}, {0, "sound 6"}}));
//
// The flash is read as it is left after a frame and put back to rest (1.0)
// before the next, so that each frame's setting shows; a harness has no
// canvas to lower it. The log leaves it at rest when it goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/PlayHooks.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"

namespace area4_test {

// (mark, what): a table's row of what came on a frame.
using Marks = std::vector<std::pair<int64_t, std::string>>;

// What came against a table's rows, as sets: names the rows that came and
// the table does not give, and those it gives that did not come (a long
// stretch's list would be cut short where it differs).
inline testing::AssertionResult MarksAre(const Marks& got, const Marks& want) {
  std::multiset<std::pair<int64_t, std::string>> unmatched(want.begin(), want.end());
  std::ostringstream wrong;
  for (const auto& m : got) {
    if (const auto found = unmatched.find(m); found != unmatched.end()) {
      unmatched.erase(found);
    } else {
      wrong << "\n  came on " << m.first << ": " << m.second << ", which the table does not give";
    }
  }
  for (const auto& m : unmatched) wrong << "\n  did not come on " << m.first << ": " << m.second;
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << got.size() << " events against the table's " << want.size() << ":"
                                     << wrong.str();
}

class SceneEvents {
 public:
  static constexpr float kFlashAtRest = 1.0f;

  explicit SceneEvents(const harness::GameHarness& game) : game_(game), music_(game) {
    ScreenEffects().zoomBlur = kFlashAtRest;
    framing_ = gCameraSubMode;
    clears_ = 0;
    clearField_ = GetPlayHooks().clearWholeField;
    GetPlayHooks().clearWholeField = [](plat::Vector3 at) {
      if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) ++clears_;
      if (clearField_ != nullptr) clearField_(at);
    };
  }
  ~SceneEvents() {
    ScreenEffects().zoomBlur = kFlashAtRest;
    GetPlayHooks().clearWholeField = clearField_;
  }
  SceneEvents(const SceneEvents&) = delete;
  SceneEvents& operator=(const SceneEvents&) = delete;

  // The name a light or a camera on this object is told by.
  void Name(const CEnemyGlobal* object, std::string name) { names_[object] = std::move(name); }
  // Names for the objects made later: what `namer` says of one, when it
  // says anything.
  void NameBy(std::function<std::string(const CEnemyGlobal*)> namer) { namer_ = std::move(namer); }
  // Sound slots whose plays are noted too ("sound 6").
  void Listen(std::initializer_list<int32_t> slots) { listened_.insert(slots.begin(), slots.end()); }

  // One frame that `step` runs, its events marked `mark`.
  template <class Stepper>
  void StepWith(Stepper&& step, int64_t mark) {
    const harness::Snapshot<CEnemyFog> fogs;
    const harness::Snapshot<CEnemyLight> lights;
    const harness::Snapshot<CEnemyCamera> cameras;
    const size_t heard = music_.Records().size();
    const int32_t cleared = clears_;
    ScreenEffects().zoomBlur = kFlashAtRest;
    step();
    const auto note = [&](const std::string& what) { events_.push_back({mark, game_.Frame(), what}); };
    for (size_t i = heard; i < music_.Records().size(); ++i) note("music " + music_.Records()[i].event);
    for (const CEnemyFog* fog : fogs.New()) note("fog " + std::to_string(fog->kind));
    for (const CEnemyLight* light : lights.New()) {
      if (light->kind == kLightFlash) continue;
      const CEnemyGlobal* on = GetParent(light) != nullptr ? GetParent(light) : GetOwner(light);
      note("light " + std::to_string(light->kind) + " on " + NameOf(on));
    }
    for (const CEnemyCamera* camera : cameras.New()) {
      if (camera->mode == kCameraScript) {
        note("camera script " + std::to_string(camera->script) + " on " + NameOf(camera->target.Get()));
      }
    }
    if (clears_ != cleared) note("bullets cleared");
    if (gCameraMode == kCameraPlay && gCameraSubMode != framing_) note("framing " + std::to_string(gCameraSubMode));
    framing_ = gCameraMode == kCameraPlay ? gCameraSubMode : -1;
    if (const float flash = ScreenEffects().zoomBlur; flash != kFlashAtRest) {
      std::ostringstream text;
      text.precision(2);
      text << std::fixed << "flash " << flash;
      note(text.str());
    }
    ScreenEffects().zoomBlur = kFlashAtRest;
    std::set<int32_t> played;
    for (const harness::SoundRecord& s : game_.Sounds()) {
      if (s.frame == game_.Frame() && listened_.count(s.slot) > 0) played.insert(s.slot);
    }
    for (int32_t slot : played) note("sound " + std::to_string(slot));
  }
  template <class Stepper>
  void StepWith(Stepper&& step) {
    StepWith(step, game_.Frame() + 1);
  }

  // Every event, with its mark.
  Marks Marked() const {
    Marks marks;
    for (const Event& e : events_) marks.emplace_back(e.mark, e.what);
    return marks;
  }
  // Every event, with the harness frame it came on.
  Marks Framed() const {
    Marks framed;
    for (const Event& e : events_) framed.emplace_back(e.frame, e.what);
    return framed;
  }
  // The events of the frames marked `mark`.
  std::vector<std::string> At(int64_t mark) const {
    std::vector<std::string> at;
    for (const Event& e : events_)
      if (e.mark == mark) at.push_back(e.what);
    return at;
  }
  // The mark of the first such event, -1 when none came.
  int64_t MarkOf(const std::string& what) const {
    for (const Event& e : events_)
      if (e.what == what) return e.mark;
    return -1;
  }
  // The harness frame of the first such event, -1 when none came.
  int64_t FrameOf(const std::string& what) const {
    for (const Event& e : events_)
      if (e.what == what) return e.frame;
    return -1;
  }
  // Everything, for a failure's message: "12 music slot 1 stop; 420 flash 3.00".
  std::string Text() const {
    std::ostringstream out;
    for (const Event& e : events_) out << (out.tellp() > 0 ? "; " : "") << e.mark << " " << e.what;
    return events_.empty() ? "nothing came" : out.str();
  }
  void Clear() { events_.clear(); }

 private:
  struct Event {
    int64_t mark;
    int64_t frame;
    std::string what;
  };
  std::string NameOf(const CEnemyGlobal* o) const {
    if (o == nullptr) return "nothing";
    if (const auto found = names_.find(o); found != names_.end()) return found->second;
    if (namer_) {
      if (std::string name = namer_(o); !name.empty()) return name;
    }
    return "another object";
  }

  const harness::GameHarness& game_;
  harness::MusicLog music_;
  std::map<const CEnemyGlobal*, std::string> names_;
  std::function<std::string(const CEnemyGlobal*)> namer_;
  std::set<int32_t> listened_;
  std::vector<Event> events_;
  int32_t framing_ = -1;
  // The play hook's clears from away from the origin, counted on the way to
  // the hook it replaces.
  static inline int32_t clears_ = 0;
  static inline void (*clearField_)(plat::Vector3) = nullptr;
};

}  // namespace area4_test
