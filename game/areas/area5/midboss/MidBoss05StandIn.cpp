/*
 * Runs a timer through three states kept in work data. The constructor stops the map scroll and
 * starts the count. Move then advances gStagePhase and fades the area track until the stage
 * reaches kBossFog, when the object removes itself.
 */
#include "game/areas/area5/midboss/MidBoss05StandIn.h"

#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

CMidBoss05StandIn::CMidBoss05StandIn(CEnemyGlobal* master) : CEnemyRender3D(0) {
  SetModel(this, kModelPlaceholder);
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  if (master != nullptr) SetParent(this, master);
  StopMapScroll();
  workInt[kState] = kFighting;
}

void CMidBoss05StandIn::Move() {
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  float& volume = workFloat[kVolume];
  switch (state) {
    case kFighting:
      if (++frame >= kFightFrames) state = kDown;
      break;
    case kDown:
      // The state changes in this same pass, so the phase goes up once.
      ++gStagePhase;
      volume = 1.0f;
      frame = 0;
      state = kFading;
      break;
    case kFading:
      ++frame;
      // Goes 1.0, 0.99, 0.98 and so on, held at 0.
      volume = Max(volume - kFadeStep, 0.0f);
      SetTrackVolume(kAreaTrack, volume);
      if (gStagePhase == CBGArea005::kBossFog) KillObject(this);
      break;
    default:
      break;
  }
}

CEnemyGlobal* MakeGEnemyMB05(CEnemyGlobal* master) { return new CMidBoss05StandIn(master); }
