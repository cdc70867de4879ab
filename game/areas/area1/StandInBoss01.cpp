/*
 * Runs the encounter off one frame counter that Move advances, with the count of signals already
 * sent choosing which entry of kSignalFrames to wait for next.
 */
#include "game/areas/area1/StandInBoss01.h"

#include "engine/sound/Music.h"
#include "game/areas/AreaContract.h"
#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/Boss01Cue.h"

namespace {

constexpr int kFrame = 0;
constexpr int kSignalsSent = 1;
constexpr int kAreaTrack = 0;
constexpr int kBossTrack = 1;
// The third signal (the boss destroyed) also ends the boss track.
constexpr int32_t kTrackEndsWithSignal = 2;

// A null slot is skipped, so missing music doesn't upset the signal timing.
void Track(int slot, void (zet::CzetMusic::*operation)()) {
  if (zet::gMusic[slot] != nullptr) (zet::gMusic[slot]->*operation)();
}

}  // namespace

CStandInBoss01::CStandInBoss01(CEnemyGlobal* stageController) : CEnemyRender3D(0), stage(stageController) {
  SetModel(this, kModelPlaceholder);
  listChoice = 0;
  hitFlags = HitFlags{};
  chainByte = 0;
}

void CStandInBoss01::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t frame = ++workInt[kFrame];
  if (frame == 1) {
    PlaySoundEffect(kSeAlert, 0);
    // At 0, the enemy factory makes nothing for ids 50 to 59.
    gExtraWave = 0;
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
  }
  if (frame == kBodyFrame) {
    Track(kAreaTrack, &zet::CzetMusic::Stop);
    Track(kBossTrack, &zet::CzetMusic::Play);
  }
  int32_t& sent = workInt[kSignalsSent];
  // Testing sent first keeps the index within the four entries.
  if (sent < 4 && frame == kSignalFrames[sent]) {
    // If the stage has gone, the signal still counts as sent.
    if (CEnemyGlobal* s = stage.Live()) ++s->workInt[kStageSubState];
    // Must precede the increment: sent is still 2 at frame 2400.
    if (sent == kTrackEndsWithSignal) Track(kBossTrack, &zet::CzetMusic::Stop);
    if (++sent == 4) KillObject(this);
  }
}

CEnemyGlobal* MakeArea1Boss(CEnemyGlobal* stage) { return new CStandInBoss01(stage); }
