#pragma once
// What a boss's or a set piece's start and end cue besides its own objects,
// each with the harness frame it came on (and, where the caller gives one,
// the mark of its frame: a body's frame counter, a stage's):
//
//   "slot 1 stop"            the music slots' calls (a harness::MusicLog):
//                            "slot N play|stop|pause|resume|volume V"
//                            (V as LevelFigure prints it)
//   "camera 505"             a scripted camera made, by its script
//   "light 52"               a light made, by its kind (not kLightFlash, the
//                            short flash every explosion lights)
//   "flash 3.0"              the screen flash level a frame left
//   "cross fade 1.0"         the cross-fade level a frame left
//   "caption 9"              a caption made, by its kind (not the pieces a
//                            caption makes of itself)
//   "camera mode 0 preset 5" the camera's mode or play preset changed
//   "camera sequence on|off" the camera-sequence flag changed
//   "ship held|let go"       the ship's sequence hold changed
//   "map stops|runs"         the map's scroll stopped or went on
//   "bullets cleared"        each whole-field bullet clear (not the one the
//                            letterbox bars make at the origin every frame
//                            of a sequence)
//   "fog 8"                  a fog made that lives past its frame (one set
//                            at once is gone within it)
//   "explosion 3"            an explosion made, by its kind (WatchExplosions)
//   "sound 6"                a sound slot played, once a frame (Listen)
//
// A light or a camera on an object the test has named reads "light 10 on
// the body", "camera 406 on the body" (Name, NameBy). The cues are what the
// log's steps do: what the test does between them (a game.Step() of its
// own, an object it makes, a flag it sets) is none, but for the music's
// calls, which come with their own frame.
//
//   cues::Log cues(game);
//   cues.Step(400);                                  // or cues.StepWith([&] { fight.Step(); });
//   EXPECT_TRUE(cues.CameOn("flash 3.0", finale)) << cues.Text();
//   EXPECT_EQ(cues.On(beaten + 1), (cues::Set{"slot 1 stop", "camera 505"})) << cues.Text();
//   EXPECT_TRUE(cues::RowsAre(cues.Framed({"slot 0", "flash"}), {{12, "slot 0 stop"}, {420, "flash 3.0"}}));
//
// A harness has no screen, so nothing lowers the flash or the cross fade:
// the log starts them at rest (1.0 and 0.0), reads each frame's setting and
// puts them back at rest after it, and on going puts back the levels it
// found. It forwards the bullet clears to the hook it found and puts that
// back too. One log at a time: two would each reset what the other reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/ShipFace.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"
#include "tests/harness/ObjectQueries.h"

namespace cues {

// The cues of one frame, in no order.
using Set = std::multiset<std::string>;
// (frame or mark, cue): a table's row.
using Rows = std::vector<std::pair<int64_t, std::string>>;

// The rows that came against a table's, as sets: names only the rows that
// came and the table does not give, and those it gives that did not come.
inline testing::AssertionResult RowsAre(const Rows& got, const Rows& want) {
  std::multiset<std::pair<int64_t, std::string>> unmatched(want.begin(), want.end());
  std::ostringstream wrong;
  for (const auto& row : got) {
    if (const auto found = unmatched.find(row); found != unmatched.end()) {
      unmatched.erase(found);
    } else {
      wrong << "\n  came on " << row.first << ": " << row.second << ", which the table does not give";
    }
  }
  for (const auto& row : unmatched) wrong << "\n  did not come on " << row.first << ": " << row.second;
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << got.size() << " cues against the table's " << want.size() << ":" << wrong.str();
}

class Log {
 public:
  static constexpr float kFlashAtRest = 1.0f;
  static constexpr float kFadeAtRest = 0.0f;

  explicit Log(harness::GameHarness& game) : game_(game), music_(game) {
    if (live_ != nullptr) {
      ADD_FAILURE() << "a cue log while another lives: each reads the flash and the clears away from the other";
      return;
    }
    live_ = this;
    flashFound_ = ScreenEffects().zoomBlur;
    fadeFound_ = ScreenEffects().crossFade;
    ScreenEffects().zoomBlur = kFlashAtRest;
    ScreenEffects().crossFade = kFadeAtRest;
    clearFound_ = GetPlayHooks().clearWholeField;
    forwardClear_ = clearFound_;
    clears_ = 0;
    GetPlayHooks().clearWholeField = [](plat::Vector3 at) {
      if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) ++clears_;
      if (forwardClear_ != nullptr) forwardClear_(at);
    };
  }
  ~Log() {
    if (live_ != this) return;
    live_ = nullptr;
    ScreenEffects().zoomBlur = flashFound_;
    ScreenEffects().crossFade = fadeFound_;
    GetPlayHooks().clearWholeField = clearFound_;
    forwardClear_ = nullptr;
    clears_ = 0;
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The name a light or a camera on this object is told by.
  void Name(const CEnemyGlobal* object, std::string name) { names_[object] = std::move(name); }
  // Names for objects made later: what `namer` says of one, when it says anything.
  void NameBy(std::function<std::string(const CEnemyGlobal*)> namer) { namer_ = std::move(namer); }
  // Sound slots whose plays are cues too ("sound 6").
  void Listen(std::initializer_list<int32_t> slots) { listened_.insert(slots.begin(), slots.end()); }
  // Explosions are cues too ("explosion 3"): many, so only when asked.
  void WatchExplosions() { explosionsWatched_ = true; }

  // One frame that `step` runs, its cues marked `mark`.
  template <class StepOne>
  void StepWith(StepOne&& step, int64_t mark) {
    Begin();
    step();
    Look(mark);
  }
  // One frame that `step` runs, marked by its harness frame.
  template <class StepOne>
  void StepWith(StepOne&& step) {
    StepWith(step, game_.Frame() + 1);
  }
  // The game's own frames.
  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) StepWith([&] { game_.Step(); });
  }

  // The cues of one frame.
  Set On(int64_t frame) const {
    return Where([&](const Cue& c) { return c.frame == frame; });
  }
  // The cues of the frames marked `mark`.
  Set At(int64_t mark) const {
    return Where([&](const Cue& c) { return c.mark == mark; });
  }
  // The frame of the first such cue, -1 when none came.
  int64_t FrameOf(const std::string& cue) const {
    for (const Cue& c : All())
      if (c.what == cue) return c.frame;
    return -1;
  }
  // The mark of the first such cue, -1 when none came.
  int64_t MarkOf(const std::string& cue) const {
    for (const Cue& c : All())
      if (c.what == cue) return c.mark;
    return -1;
  }
  // Every frame such a cue came on, in order.
  std::vector<int64_t> FramesOf(const std::string& cue) const {
    std::vector<int64_t> frames;
    for (const Cue& c : All())
      if (c.what == cue) frames.push_back(c.frame);
    return frames;
  }
  // The cue came on the frame (among others); else a failure that names
  // the frames it came on.
  testing::AssertionResult CameOn(const std::string& cue, int64_t frame) const {
    if (On(frame).count(cue) > 0) return testing::AssertionSuccess();
    testing::AssertionResult r = testing::AssertionFailure();
    r << cue << " not on frame " << frame << "; on frames:";
    const std::vector<int64_t> frames = FramesOf(cue);
    for (int64_t f : frames) r << " " << f;
    if (frames.empty()) r << " none";
    return r;
  }
  // Every cue with its harness frame, or with its mark, for RowsAre; or
  // only those of one of `only` ("light 52" is "light 52" and "light 52 on
  // the body", "slot 1" every call to slot 1, "camera" every camera cue).
  Rows Framed(std::initializer_list<std::string_view> only = {}) const {
    return RowsBy(only, [](const Cue& c) { return c.frame; });
  }
  Rows Marked(std::initializer_list<std::string_view> only = {}) const {
    return RowsBy(only, [](const Cue& c) { return c.mark; });
  }
  // Every cue (or only those of one of `only`) with its frame, and its mark
  // where that differs, for a failure's message.
  std::string Text(std::initializer_list<std::string_view> only = {}) const {
    std::ostringstream out;
    for (const Cue& c : All()) {
      if (!Asked(c.what, only)) continue;
      out << "\n  " << c.frame;
      if (c.mark != c.frame) out << " (mark " << c.mark << ")";
      out << " " << c.what;
    }
    return out.tellp() > 0 ? "cues:" + out.str() : std::string("no cue");
  }
  // The music's calls in the order they came (Music().On(frame)).
  const harness::MusicLog& Music() const { return music_; }
  // Forgets the cues so far.
  void Clear() {
    FoldMusic(game_.Frame());
    cues_.clear();
  }

 private:
  struct Cue {
    int64_t frame;
    int64_t mark;
    std::string what;
  };

  // Cues noted so far, and the music's calls since the last step.
  const std::vector<Cue>& All() const {
    FoldMusic(game_.Frame());
    return cues_;
  }
  template <class Which>
  Set Where(Which which) const {
    Set set;
    for (const Cue& c : All())
      if (which(c)) set.insert(c.what);
    return set;
  }
  template <class By>
  Rows RowsBy(std::initializer_list<std::string_view> only, By by) const {
    Rows rows;
    for (const Cue& c : All())
      if (Asked(c.what, only)) rows.emplace_back(by(c), c.what);
    return rows;
  }
  // The cue is one of `only` (all are when none is given): it is one, or
  // begins with one and a space.
  static bool Asked(std::string_view cue, std::initializer_list<std::string_view> only) {
    if (only.size() == 0) return true;
    for (std::string_view o : only)
      if (cue.substr(0, o.size()) == o && (cue.size() == o.size() || cue[o.size()] == ' ')) return true;
    return false;
  }
  // The music's calls not yet among the cues, marked `mark` (or by their
  // own frame when a call came between steps).
  void FoldMusic(int64_t mark) const {
    const std::vector<harness::MusicRecord>& records = music_.Records();
    for (; musicFolded_ < records.size(); ++musicFolded_) {
      const harness::MusicRecord& r = records[musicFolded_];
      cues_.push_back({r.frame, r.frame == game_.Frame() ? mark : r.frame, r.event});
    }
  }
  // What is there before a step is the ground its cues are read against:
  // what the test did between steps (a game.Step() of its own, an object
  // it made, a flag it set) is not a cue. The music's calls between steps
  // are, by their own frame.
  void Begin() {
    FoldMusic(game_.Frame());
    Seen(cameras_);
    Seen(lights_);
    Seen(captions_);
    Seen(fogs_);
    if (explosionsWatched_) Seen(explosions_);
    ScreenEffects().zoomBlur = kFlashAtRest;
    ScreenEffects().crossFade = kFadeAtRest;
    clears_ = 0;
    Remember();
  }
  // What the last frame cued, in a fixed order: the music, then the objects
  // made, then the levels and flags that changed.
  void Look(int64_t mark) {
    FoldMusic(mark);
    const auto note = [&](const std::string& what) { cues_.push_back({game_.Frame(), mark, what}); };
    for (const CEnemyCamera* c : New(cameras_))
      if (c->mode == kCameraScript) note("camera " + std::to_string(c->script) + OnWhom(c->target.Get()));
    for (const CEnemyLight* l : New(lights_)) {
      if (l->kind == kLightFlash) continue;
      const CEnemyGlobal* on = GetParent(l) != nullptr ? GetParent(l) : GetOwner(l);
      note("light " + std::to_string(l->kind) + OnWhom(on));
    }
    for (const CSystem2dDrawObject* c : New(captions_))
      if (!IsCaptionPiece(c->kind)) note("caption " + std::to_string(c->kind));
    for (const CEnemyFog* f : New(fogs_)) note("fog " + std::to_string(f->kind));
    if (explosionsWatched_)
      for (const CEnemyExplode* x : New(explosions_)) note("explosion " + std::to_string(x->Kind()));
    if (ScreenEffects().zoomBlur != kFlashAtRest) note(Level("flash ", ScreenEffects().zoomBlur));
    if (ScreenEffects().crossFade != kFadeAtRest) note(Level("cross fade ", ScreenEffects().crossFade));
    ScreenEffects().zoomBlur = kFlashAtRest;
    ScreenEffects().crossFade = kFadeAtRest;
    if (gCameraMode != mode_ || gCameraSubMode != preset_)
      note("camera mode " + std::to_string(gCameraMode) + " preset " + std::to_string(gCameraSubMode));
    if (gCameraScriptRunning != sequence_)
      note(gCameraScriptRunning != 0 ? "camera sequence on" : "camera sequence off");
    if (GetPlayerSequenceHold() != hold_) note(GetPlayerSequenceHold() != 0 ? "ship held" : "ship let go");
    if (gMapScrollEnabled != map_) note(gMapScrollEnabled != 0 ? "map runs" : "map stops");
    for (; clears_ > 0; --clears_) note("bullets cleared");
    std::set<int32_t> played;
    const std::vector<harness::SoundRecord>& sounds = game_.Sounds();  // in frame order
    for (auto s = sounds.rbegin(); !listened_.empty() && s != sounds.rend() && s->frame == game_.Frame(); ++s)
      if (listened_.count(s->slot) > 0) played.insert(s->slot);
    for (int32_t slot : played) note("sound " + std::to_string(slot));
  }
  void Remember() {
    mode_ = gCameraMode;
    preset_ = gCameraSubMode;
    sequence_ = gCameraScriptRunning;
    hold_ = GetPlayerSequenceHold();
    map_ = gMapScrollEnabled;
  }

  // " on the body" for an object the test named, else nothing.
  std::string OnWhom(const CEnemyGlobal* o) const {
    if (o == nullptr) return "";
    if (const auto found = names_.find(o); found != names_.end()) return " on " + found->second;
    if (namer_) {
      if (std::string name = namer_(o); !name.empty()) return " on " + name;
    }
    return "";
  }
  // What the area title and the boss warning make of themselves is theirs.
  static bool IsCaptionPiece(int32_t kind) {
    return (kind > CSystem2dDrawObject::kAreaTitle && kind <= CSystem2dDrawObject::kAreaTitleBase) ||
           (kind > CSystem2dDrawObject::kBossWarning && kind <= CSystem2dDrawObject::kBossNameShadow);
  }
  // "flash 3.0", "flash 1.25": one decimal at least, two where they differ,
  // more where two are not exact to a millionth ("cross fade 0.004", never
  // "cross fade 0.0", which reads as at rest).
  static std::string Level(const char* what, float level) {
    std::string figure = harness::LevelFigure(level, 2);
    if (figure.size() > 3 && figure.back() == '0' && figure[figure.size() - 3] == '.') figure.pop_back();
    return what + figure;
  }
  template <class T>
  static void Seen(std::unordered_set<const T*>& seen) {
    seen.clear();
    for (const T* o : harness::FindObjects<T>(harness::Dead::kInclude)) seen.insert(o);
  }
  // The objects of T not there before the step (pooled classes reuse the
  // storage of the last frame's dead, so the dead ones count as there).
  template <class T>
  static std::vector<const T*> New(const std::unordered_set<const T*>& seen) {
    std::vector<const T*> made;
    for (const T* o : harness::FindObjects<T>(harness::Dead::kInclude))
      if (seen.count(o) == 0) made.push_back(o);
    return made;
  }

  harness::GameHarness& game_;
  harness::MusicLog music_;
  mutable std::vector<Cue> cues_;
  mutable size_t musicFolded_ = 0;
  std::map<const CEnemyGlobal*, std::string> names_;
  std::function<std::string(const CEnemyGlobal*)> namer_;
  std::set<int32_t> listened_;
  bool explosionsWatched_ = false;
  std::unordered_set<const CEnemyCamera*> cameras_;
  std::unordered_set<const CEnemyLight*> lights_;
  std::unordered_set<const CSystem2dDrawObject*> captions_;
  std::unordered_set<const CEnemyFog*> fogs_;
  std::unordered_set<const CEnemyExplode*> explosions_;
  float flashFound_ = kFlashAtRest, fadeFound_ = kFadeAtRest;
  int32_t mode_ = 0, preset_ = 0;
  uint8_t sequence_ = 0, hold_ = 0, map_ = 0;
  void (*clearFound_)(plat::Vector3) = nullptr;
  // The hook is a plain function: the clears away from the origin are
  // counted here on the way to the hook it replaced.
  static inline int32_t clears_ = 0;
  static inline const Log* live_ = nullptr;
  static inline void (*forwardClear_)(plat::Vector3) = nullptr;
};

}  // namespace cues
