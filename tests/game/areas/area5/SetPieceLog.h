#pragma once
// What a boss's or a mid-boss's start and end show besides its shots, frame
// by frame: the scene lights and scripted cameras it makes (with the object
// each hangs on or follows), the captions, the explosions by kind, the play
// camera's mode and framing as they change from what they were when the log
// began, the screen flash level as it is set, the fogs that blend (an
// instant one is gone with its first frame), and the music slots' calls
// (harness::MusicLog). Each is an event of
// the harness frame it came on, written as a failure names it:
//
//   area5_test::SetPieceLog log(game);
//   log.Step(400);
//   EXPECT_EQ(log.FrameOf("light 52"), finale) << log.Text();
//   EXPECT_EQ(log.First("camera script 505")->who, group);
//   EXPECT_EQ(log.FrameOf("slot 1 stop"), beaten + 1);
//
// Events: "light K", "camera script S", "caption K", "explosion K", "fog K",
// "camera mode M framing F", "flash L" (two decimals), and the music's
// "slot N play", "slot N stop", "slot N volume V". The flash level the
// harness keeps never falls back by itself (there is no canvas): the log
// starts it at rest (1.0) and puts it back at rest when it goes, so that no
// test leaves a flash to the next.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/ObjectLink.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/System2dDrawObject.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"

namespace area5_test {

class SetPieceLog {
 public:
  struct Event {
    int64_t frame;
    std::string what;
    const CEnemyGlobal* who = nullptr;  // a light's parent, a camera's target
  };

  explicit SetPieceLog(harness::GameHarness& game) : game_(game), music_(game) {
    ScreenEffects().zoomBlur = 1.0f;
    mode_ = gCameraMode;
    framing_ = gCameraSubMode;
    flash_ = 1.0f;
  }
  ~SetPieceLog() { ScreenEffects().zoomBlur = 1.0f; }
  SetPieceLog(const SetPieceLog&) = delete;
  SetPieceLog& operator=(const SetPieceLog&) = delete;

  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      const harness::Snapshot<CEnemyLight> lights;
      const harness::Snapshot<CEnemyCamera> cameras;
      const harness::Snapshot<CSystem2dDrawObject> captions;
      const harness::Snapshot<CEnemyExplode> explosions;
      const harness::Snapshot<CEnemyFog> fogs;
      game_.Step();
      for (const CEnemyLight* l : lights.New()) Note("light " + std::to_string(l->kind), GetParent(l));
      for (const CEnemyFog* f : fogs.New()) Note("fog " + std::to_string(f->kind));
      for (const CEnemyCamera* c : cameras.New()) Note("camera script " + std::to_string(c->script), c->target.Get());
      for (const CSystem2dDrawObject* c : captions.New()) Note("caption " + std::to_string(c->kind));
      for (const CEnemyExplode* x : explosions.New()) Note("explosion " + std::to_string(x->Kind()));
      Look();
    }
  }

  // Every event, the music's merged in by frame (the music's first within one).
  std::vector<Event> Events() const {
    std::vector<Event> all;
    size_t own = 0;
    for (const harness::MusicRecord& m : music_.Records()) {
      while (own < events_.size() && events_[own].frame < m.frame) all.push_back(events_[own++]);
      all.push_back({m.frame, m.event});
    }
    while (own < events_.size()) all.push_back(events_[own++]);
    return all;
  }
  // The first such event, or null.
  const Event* First(const std::string& what) const {
    for (const Event& e : events_)
      if (e.what == what) return &e;
    return nullptr;
  }
  // The frame of the first such event (the music's included), -1 when none came.
  int64_t FrameOf(const std::string& what) const {
    for (const Event& e : Events())
      if (e.what == what) return e.frame;
    return -1;
  }
  // The frames of every such event.
  std::vector<int64_t> FramesOf(const std::string& what) const {
    std::vector<int64_t> at;
    for (const Event& e : Events())
      if (e.what == what) at.push_back(e.frame);
    return at;
  }
  // The music's calls on a frame, in order.
  std::vector<std::string> MusicOn(int64_t frame) const { return music_.On(frame); }
  std::string MusicText() const { return music_.Text(); }
  // The same up to a frame, that one's included.
  std::string MusicText(int64_t until) const {
    std::ostringstream out;
    for (const harness::MusicRecord& r : music_.Records())
      if (r.frame <= until) out << (out.tellp() > 0 ? "; " : "") << r.frame << " " << r.event;
    return out.tellp() > 0 ? out.str() : "no music call";
  }
  // Every event but the explosions and their flashes of light (too many to
  // read), for a failure's message.
  std::string Text() const {
    std::ostringstream out;
    for (const Event& e : Events()) {
      if (e.what.rfind("explosion ", 0) == 0 || e.what == "light " + std::to_string(kLightFlash)) continue;
      out << (out.tellp() > 0 ? "; " : "") << e.frame << " " << e.what;
    }
    return out.tellp() > 0 ? out.str() : "nothing seen";
  }

 private:
  void Note(std::string what, const CEnemyGlobal* who = nullptr) {
    events_.push_back({game_.Frame(), std::move(what), who});
  }
  // The camera's mode and framing and the flash level, where they changed.
  void Look() {
    if (gCameraMode != mode_ || gCameraSubMode != framing_) {
      mode_ = gCameraMode;
      framing_ = gCameraSubMode;
      Note("camera mode " + std::to_string(mode_) + " framing " + std::to_string(framing_));
    }
    if (const float flash = ScreenEffects().zoomBlur; flash != flash_) {
      flash_ = flash;
      std::ostringstream level;
      level.precision(2);
      level << std::fixed << "flash " << flash;
      Note(level.str());
    }
  }

  harness::GameHarness& game_;
  harness::MusicLog music_;
  std::vector<Event> events_;
  int32_t mode_ = -1, framing_ = -1;
  float flash_ = -1.0f;
};

}  // namespace area5_test
