#include "game/player/WeaponStandIns.h"

#include "game/objects/EnemyRender.h"
#include "game/save/ReplayInputLog.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"

namespace {

// The caption's 300 frames with nothing on screen, then the caption's exit:
// the after-game flow (the title after a replay) and a cleared field.
class CGameOverStandIn : public CEnemyRender2D {
 public:
  static constexpr int32_t kLength = 300;
  void Move() override {
    if (++workInt[0] < kLength) return;
    KillObject(this);
    gSceneRequest = gReplayLog.playback != 0 ? kSceneTitle : kSceneAfterGame;
    gClearAllObjects = 1;
    gFastForward = 0;
  }
};

}  // namespace

bool LaunchMissile(CEnemyPlayer&, plat::Vector3, float, float) { return false; }
void SwingBeamSaber(CEnemyPlayer&, int32_t) {}
void MakeSaberHitCheck(CEnemyPlayer&, plat::Vector3) {}
bool FireBusterRifle(CEnemyPlayer&, int32_t, int32_t) { return false; }

// No credit to offer yet: the ship goes on to the game-over caption.
void OpenContinueScreen() {}

void ShowGameOver() { new CGameOverStandIn; }

void MakeDimRingHolder(plat::Vector3, float, int32_t) {}
void MakeGlowAnchorHolder(CEnemyGlobal*, plat::Vector3, plat::Vector3, float, int32_t) {}
