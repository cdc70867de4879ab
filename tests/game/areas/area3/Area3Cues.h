#pragma once
// What area 3's bosses, mid-bosses and set pieces cue besides their own
// objects as they start and end, each with the harness frame it came on:
// the music slots (harness::MusicLog), the screen flash, the scene lights
// (but the explosions' own flashes),
// the scripted cameras and the play camera's presets, the camera sequence,
// the ship's hold, the whole-field bullet clears (but the letterbox bars'
// own, every frame of a sequence), the map's stops and goes
// and the captions. A failure prints them as lines:
//
//   area3_cues::CueLog cues(game);
//   game.Step(); cues.Note();  // after every step
//   EXPECT_EQ(cues.On(frame), (area3_cues::Cues{"music slot 0 stop", "camera script 303"})) << cues.Text();
//
// The flash level: without a canvas nothing lowers it, so the log reads it
// after each frame and puts it back to rest (1.0), and leaves it at rest
// when it goes, as it found it.
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Globals.h"
#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/ShipFace.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"
#include "tests/harness/ObjectQueries.h"

namespace area3_cues {

// The cues of one frame, in no order.
using Cues = std::multiset<std::string>;

class CueLog {
 public:
  explicit CueLog(const harness::GameHarness& game)
      : game_(game), music_(game), previousClear_(GetPlayHooks().clearWholeField) {
    ScreenEffects().zoomBlur = 1.0f;
    clears_ = 0;
    // The game's clear still clears. The letterbox bars clear the field at
    // the origin every frame of a camera sequence: those are theirs, the
    // others a set piece's.
    forwardClear_ = previousClear_;
    GetPlayHooks().clearWholeField = [](plat::Vector3 at) {
      if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) ++clears_;
      if (forwardClear_ != nullptr) forwardClear_(at);
    };
    Seen(lights_);
    Seen(cameras_);
    Seen(captions_);
    mode_ = gCameraMode;
    preset_ = gCameraSubMode;
    sequence_ = gCameraScriptRunning;
    hold_ = GetPlayerSequenceHold();
    map_ = gMapScrollEnabled;
  }
  ~CueLog() {
    ScreenEffects().zoomBlur = 1.0f;
    GetPlayHooks().clearWholeField = previousClear_;
    forwardClear_ = nullptr;
  }
  CueLog(const CueLog&) = delete;
  CueLog& operator=(const CueLog&) = delete;

  // What the frames since the last note cued, noted on the harness frame.
  void Note() {
    const auto add = [this](const std::string& cue) { cues_.push_back({game_.Frame(), cue}); };
    float& flash = ScreenEffects().zoomBlur;
    if (flash > 1.0f) {
      char text[32];
      std::snprintf(text, sizeof text, "flash %.2f", static_cast<double>(flash));
      add(text);
      flash = 1.0f;
    }
    // The explosions flash a light of their own (kLightFlash): the lights
    // a set piece names are the others.
    for (const CEnemyLight* l : New(lights_))
      if (l->kind != kLightFlash) add("light " + std::to_string(l->kind));
    for (const CEnemyCamera* c : New(cameras_)) {
      if (c->mode == kCameraScript) add("camera script " + std::to_string(c->script));
    }
    for (const CSystem2dDrawObject* o : New(captions_)) {
      // The captions as made; the pieces they make of themselves are theirs.
      if (o->kind == CSystem2dDrawObject::kAreaTitle || o->kind == CSystem2dDrawObject::kBossWarning ||
          o->kind == CSystem2dDrawObject::kFlash)
        add("screen object " + std::to_string(o->kind));
    }
    // A preset asked for shows as the play camera's mode or preset changing
    // (a scripted camera made keeps the preset).
    if (gCameraSubMode != preset_ || (gCameraMode == kCameraPlay && mode_ != kCameraPlay))
      add("camera preset " + std::to_string(gCameraSubMode));
    mode_ = gCameraMode;
    preset_ = gCameraSubMode;
    if (gCameraScriptRunning != sequence_)
      add(gCameraScriptRunning != 0 ? "camera sequence on" : "camera sequence off");
    sequence_ = gCameraScriptRunning;
    if (GetPlayerSequenceHold() != hold_) add(GetPlayerSequenceHold() != 0 ? "ship held" : "ship let go");
    hold_ = GetPlayerSequenceHold();
    if (gMapScrollEnabled != map_) add(gMapScrollEnabled != 0 ? "map runs" : "map stops");
    map_ = gMapScrollEnabled;
    for (; clears_ > 0; --clears_) add("bullets cleared");
  }

  // What came on one frame (the music's included).
  Cues On(int64_t frame) const {
    Cues on;
    for (const Cue& c : All())
      if (c.frame == frame) on.insert(c.what);
    return on;
  }
  // The frame of the first such cue, -1 when none came.
  int64_t FrameOf(const std::string& what) const {
    for (const Cue& c : All())
      if (c.what == what) return c.frame;
    return -1;
  }
  // Every frame such a cue came on, in order.
  std::vector<int64_t> FramesOf(const std::string& what) const {
    std::vector<int64_t> frames;
    for (const Cue& c : All())
      if (c.what == what) frames.push_back(c.frame);
    return frames;
  }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const Cue& c : All()) n += c.what == what ? 1 : 0;
    return n;
  }
  // Every cue with its frame (or those that start with `only`), for a
  // failure's message.
  std::string Text(const std::string& only = "") const {
    std::ostringstream out;
    out << "cues:";
    for (const Cue& c : All())
      if (c.what.compare(0, only.size(), only) == 0) out << "\n  " << c.frame << " " << c.what;
    return out.str();
  }
  const harness::MusicLog& Music() const { return music_; }

 private:
  struct Cue {
    int64_t frame;
    std::string what;
  };
  // Noted in frame order, the music's first within a frame.
  std::vector<Cue> All() const {
    std::vector<Cue> all;
    size_t i = 0;
    const std::vector<harness::MusicRecord>& music = music_.Records();
    for (const Cue& c : cues_) {
      for (; i < music.size() && music[i].frame <= c.frame; ++i)
        all.push_back({music[i].frame, "music " + music[i].event});
      all.push_back(c);
    }
    for (; i < music.size(); ++i) all.push_back({music[i].frame, "music " + music[i].event});
    return all;
  }
  template <class T>
  static void Seen(std::unordered_set<const T*>& seen) {
    seen.clear();
    for (const T* o : harness::FindObjects<T>(harness::Dead::kInclude)) seen.insert(o);
  }
  // The objects of T not there at the last note.
  template <class T>
  static std::vector<const T*> New(std::unordered_set<const T*>& seen) {
    std::vector<const T*> made;
    std::unordered_set<const T*> now;
    for (const T* o : harness::FindObjects<T>(harness::Dead::kInclude)) {
      now.insert(o);
      if (seen.count(o) == 0) made.push_back(o);
    }
    seen = std::move(now);
    return made;
  }

  const harness::GameHarness& game_;
  harness::MusicLog music_;
  void (*previousClear_)(plat::Vector3);
  inline static int clears_ = 0;
  inline static void (*forwardClear_)(plat::Vector3) = nullptr;
  std::unordered_set<const CEnemyLight*> lights_;
  std::unordered_set<const CEnemyCamera*> cameras_;
  std::unordered_set<const CSystem2dDrawObject*> captions_;
  int32_t mode_ = 0, preset_ = 0;
  uint8_t sequence_ = 0, hold_ = 0, map_ = 0;
  std::vector<Cue> cues_;
};

}  // namespace area3_cues
