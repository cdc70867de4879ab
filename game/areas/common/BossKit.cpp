#include "game/areas/common/BossKit.h"

#include "engine/sound/Music.h"
#include "game/areas/contract/CameraAndScreen.h"

namespace {

zet::CzetMusic* Track(int slot) { return slot >= 0 && slot < zet::kMusicSlots ? zet::gMusic[slot] : nullptr; }

}  // namespace

void PlayTrack(int slot) {
  if (zet::CzetMusic* track = Track(slot)) track->Play();
}

void StopTrack(int slot) {
  if (zet::CzetMusic* track = Track(slot)) track->Stop();
}

void SetTrackVolume(int slot, double factor) {
  if (zet::CzetMusic* track = Track(slot)) track->SetVolume(factor);
}

void StartBossTrack() {
  StopTrack(kAreaTrack);
  PlayTrack(kBossTrack);
}

CEnemyLifeGauge* ShowLifeGauge(CEnemyGlobal* target, int32_t row) {
  return new CEnemyLifeGauge(target, kGaugeFrame, row);
}

void SignalStage(const ObjectRef<CStageController>& stage, StageSignal signal) {
  if (CStageController* s = stage.Live()) s->Signal(signal);
}
