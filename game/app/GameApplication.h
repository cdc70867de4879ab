#pragma once
// The game's side of the engine's frame, and the scene starter that is the
// first game object of a run.
#include <cstdint>

#include "engine/base/GameHooks.h"
#include "game/objects/EnemyRender.h"

namespace zet {
class CzetApplication;
class CzetDxInput;
}  // namespace zet

// Made by the engine on the first frame; holds the game system for the whole
// run. Update runs once per frame between the start and the end of drawing.
class CzetUserApplication : public zet::CzetUserApplicationBase {
 public:
  CzetUserApplication();
  ~CzetUserApplication() override;
  CzetUserApplication(const CzetUserApplication&) = delete;
  CzetUserApplication& operator=(const CzetUserApplication&) = delete;

  // One game frame; returns 1.
  int Update(const zet::CzetDxInput* input) override;
};

// gPadBits from input set 0 (the layout is in PadBits.h). No input device
// gives 0.
void PackPadBits(const zet::CzetDxInput* input);

// Hands this frame's sound-effect requests to the sound slots and plays each
// requested slot once, with the pan of its last request.
void FlushSoundEffectRequests();

// Lives for one pass: fades in from black, empties the replay record and
// requests the opening.
class CEnemyDebugMenu : public CEnemyRender2D {
 public:
  explicit CEnemyDebugMenu(zet::CzetApplication* application);
  void Move() override;

  zet::CzetApplication* application;
};
