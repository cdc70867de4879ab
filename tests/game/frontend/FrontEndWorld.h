#pragma once
// A world for the front end's controllers and pages: the scene world with an
// empty save header, normal play, no return shot and the built-in key
// mapping (Z = FIGHTER, X = ARMER, W = PAUSE). Frames run the object pass
// with a pad word and report the sounds that frame asked for.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "game/frontend/TitleCtrl.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/system/PadBits.h"
#include "platform/window/Window.h"
#include "tests/game/scenes/SceneWorld.h"

namespace core_test {

inline constexpr int32_t kZ = PadButton(0);  // FIGHTER: decide
inline constexpr int32_t kX = PadButton(1);  // ARMER: cancel
inline constexpr int32_t kW = PadButton(7);  // PAUSE: decides too, except on the name entry

// One press of a list of keys: a pad word held for some frames (a bare pad
// word is a tap, held one frame), then a frame with nothing held.
struct Press {
  Press(int32_t held) : pad(held) {}  // a bare pad word: a tap
  Press(int32_t held, int heldFrames) : pad(held), frames(heldFrames) {}
  int32_t pad;
  int frames = 1;
};
// A direction held this long steps on its first frame, then on the 32nd
// and the 36th: three steps where the page repeats, one where it does not.
inline Press Held(int32_t pad, int frames = 36) { return {pad, frames}; }

class FrontEndWorld : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    savedHeader_ = gSaveHeader;
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    ResetSettings();
    gGameMode = 0;
    gTitleReturnShot = 0;
    gGameState->startArea = 0;
    gGameState->returnShot = 0;
    gGameState->rankingCategory = 1;
    gGameState->type = 0;
    plat::ClearMessageQueueForTest();
  }
  void TearDown() override {
    gSaveHeader = savedHeader_;
    gGameMode = 0;
    gTitleReturnShot = 0;
    gReplayLog.Reset();
    ResetSettings();
    plat::ClearMessageQueueForTest();
    SceneWorld::TearDown();
  }

  // One object pass with this pad word; the sound slots it requested.
  std::vector<int> Frame(int32_t pad = 0) {
    for (SoundEffectRequest& r : gSoundEffectRequests) r.playRequest = 0;
    gPadBits = pad;
    UpdateObjects();
    std::vector<int> sounds;
    for (int slot = 0; slot < kSoundEffectSlots; ++slot)
      if (gSoundEffectRequests[slot].playRequest != 0) sounds.push_back(slot);
    return sounds;
  }
  // Frames with nothing pressed.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // A press on one frame and the release on the next; the sounds of both.
  std::vector<int> Tap(int32_t pad) {
    std::vector<int> sounds = Frame(pad);
    for (int slot : Frame()) sounds.push_back(slot);
    return sounds;
  }
  // Presses one after the other, each followed by a release; the sounds.
  std::vector<int> Keys(const std::vector<Press>& presses) {
    std::vector<int> sounds;
    for (const Press& press : presses) {
      for (int frame = 0; frame < press.frames; ++frame)
        for (int slot : Frame(press.pad)) sounds.push_back(slot);
      for (int slot : Frame()) sounds.push_back(slot);
    }
    return sounds;
  }

  // Frames until the condition holds; the frames it took, or -1 after the
  // limit. A timer read this way fails when it is a frame off either way.
  int FramesUntil(const std::function<bool()>& condition, int limit = 2000) {
    for (int frame = 0; frame < limit; ++frame) {
      if (condition()) return frame;
      Frame();
    }
    return condition() ? limit : -1;
  }
  // Frames until no object of the class lives.
  template <class T>
  int FramesUntilGone(int limit = 2000) {
    return FramesUntil([] { return All<T>().empty(); }, limit);
  }

  // The live objects of the class, list A then list B.
  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> found;
    for (const auto* list : {&gObjectListA, &gObjectListB})
      for (CEnemyGlobal* o : *list)
        if (auto* t = dynamic_cast<T*>(o); t != nullptr && !o->IsDead()) found.push_back(t);
    return found;
  }
  template <class T>
  static T* One() {
    const std::vector<T*> found = All<T>();
    return found.size() == 1 ? found.front() : nullptr;
  }

  SaveHeader savedHeader_;
};

}  // namespace core_test
