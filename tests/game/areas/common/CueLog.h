#pragma once
// What a boss's or a set piece's start and end show besides its shots, with
// the harness frame each came on: the music slots' plays and stops (a
// harness::MusicLog); each scripted camera made ("camera 105", by its
// script); each light ("light 52", by its kind; not the short flashes that
// explosions light); each change of the screen flash ("flash 3.0") and of
// the cross fade ("cross fade 1.0"); each caption ("caption 9", by its
// kind; not the pieces a caption makes of itself); each change of the
// camera's mode and preset or script ("view 0.0" after SetCameraMode(0, 0),
// "view 1.105" while script 105 runs); and each change of the
// camera-sequence flag and of the ship's hold flag ("sequence 1", "hold 0").
//
//   cues::Log cues(game);
//   cues.StepWith([&] { fight.Step(); });  // one frame, however the fixture runs it
//   EXPECT_TRUE(cues.CameOn("flash 3.0", beaten + 224)) << cues.Text();
//   EXPECT_EQ(cues.On(frame), (std::vector<std::string>{"slot 0 stop", "slot 1 play", "camera 105"}));
//
// A harness has no screen, so nothing fades the flash or the cross fade:
// the log starts them at rest (1.0 and 0.0) and puts back the levels it
// found when it goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/ShipFace.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"

namespace cues {

class Log {
 public:
  explicit Log(const harness::GameHarness& game) : game_(game), music_(game) {
    flashFound_ = ScreenEffects().zoomBlur;
    fadeFound_ = ScreenEffects().crossFade;
    ScreenEffects().zoomBlur = 1.0f;
    ScreenEffects().crossFade = 0.0f;
    Remember();
  }
  ~Log() {
    ScreenEffects().zoomBlur = flashFound_;
    ScreenEffects().crossFade = fadeFound_;
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // One frame of the caller's (the fixture's own step, or game.Step()).
  template <class StepOne>
  void StepWith(StepOne&& step) {
    const harness::Snapshot<CEnemyCamera> cameras;
    const harness::Snapshot<CEnemyLight> lights;
    const harness::Snapshot<CSystem2dDrawObject> captions;
    step();
    for (const CEnemyCamera* c : cameras.New()) Note("camera " + std::to_string(c->script));
    for (const CEnemyLight* l : lights.New())
      if (l->kind != kLightFlash) Note("light " + std::to_string(l->kind));
    for (const CSystem2dDrawObject* c : captions.New())
      if (!IsCaptionPiece(c->kind)) Note("caption " + std::to_string(c->kind));
    if (ScreenEffects().zoomBlur != flash_) Note(Figure("flash", ScreenEffects().zoomBlur));
    if (ScreenEffects().crossFade != fade_) Note(Figure("cross fade", ScreenEffects().crossFade));
    if (gCameraMode != viewMode_ || gCameraSubMode != viewPreset_)
      Note("view " + std::to_string(gCameraMode) + "." + std::to_string(gCameraSubMode));
    if (zet::gCameraScriptRunning != sequence_) Note("sequence " + std::to_string(+zet::gCameraScriptRunning));
    if (GetPlayerSequenceHold() != hold_) Note("hold " + std::to_string(+GetPlayerSequenceHold()));
    Remember();
  }
  void Step(harness::GameHarness& game) {
    StepWith([&] { game.Step(); });
  }

  // What came on one frame: the music first, then the rest in the order above.
  std::vector<std::string> On(int64_t frame) const {
    std::vector<std::string> events = music_.On(frame);
    for (const harness::MusicRecord& r : cues_)
      if (r.frame == frame) events.push_back(r.event);
    return events;
  }
  // The frame of the first such cue, -1 when none came.
  int64_t FrameOf(const std::string& cue) const {
    const int64_t music = music_.FrameOf(cue);
    if (music >= 0) return music;
    for (const harness::MusicRecord& r : cues_)
      if (r.event == cue) return r.frame;
    return -1;
  }
  // Every frame such a cue came on.
  std::vector<int64_t> FramesOf(const std::string& cue) const {
    std::vector<int64_t> frames;
    for (const harness::MusicRecord& r : music_.Records())
      if (r.event == cue) frames.push_back(r.frame);
    for (const harness::MusicRecord& r : cues_)
      if (r.event == cue) frames.push_back(r.frame);
    return frames;
  }
  // The cue came on the frame (among others); else a failure that names
  // the frames it came on.
  testing::AssertionResult CameOn(const std::string& cue, int64_t frame) const {
    for (const std::string& event : On(frame))
      if (event == cue) return testing::AssertionSuccess();
    testing::AssertionResult r = testing::AssertionFailure();
    r << cue << " not on frame " << frame << "; on frames:";
    const std::vector<int64_t> frames = FramesOf(cue);
    for (int64_t f : frames) r << " " << f;
    if (frames.empty()) r << " none";
    return r;
  }
  // Everything, frame by frame, for a failure's message.
  std::string Text() const {
    std::ostringstream out;
    out << "music: " << music_.Text() << "\n  cues:";
    for (const harness::MusicRecord& r : cues_) out << " " << r.frame << " " << r.event << ";";
    return out.str();
  }
  const harness::MusicLog& Music() const { return music_; }

 private:
  // What a caption makes of itself (the area title's and the boss
  // warning's pieces) is not noted: the caption is.
  static bool IsCaptionPiece(int32_t kind) {
    return (kind > CSystem2dDrawObject::kAreaTitle && kind <= CSystem2dDrawObject::kAreaTitleBase) ||
           (kind > CSystem2dDrawObject::kBossWarning && kind <= CSystem2dDrawObject::kBossNameShadow);
  }
  static std::string Figure(const char* what, float level) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %.1f", what, static_cast<double>(level));
    return text;
  }
  void Note(const std::string& cue) { cues_.push_back({game_.Frame(), cue}); }
  void Remember() {
    flash_ = ScreenEffects().zoomBlur;
    fade_ = ScreenEffects().crossFade;
    viewMode_ = gCameraMode;
    viewPreset_ = gCameraSubMode;
    sequence_ = zet::gCameraScriptRunning;
    hold_ = GetPlayerSequenceHold();
  }

  const harness::GameHarness& game_;
  harness::MusicLog music_;
  std::vector<harness::MusicRecord> cues_;
  float flashFound_ = 1.0f, flash_ = 1.0f, fadeFound_ = 0.0f, fade_ = 0.0f;
  int32_t viewMode_ = 0, viewPreset_ = 0;
  uint8_t sequence_ = 0, hold_ = 0;
};

}  // namespace cues
