/*
 * Music, gauge, signal and streak helpers for boss fights. The track calls share one slot lookup,
 * so a missing track is passed over, and a signal is dropped when its stage is no longer live.
 */
#include "game/areas/common/BossKit.h"

#include "engine/sound/Music.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"

namespace {

// The range test runs before the index, so a slot such as -1 gives null just as an empty slot
// does.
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

void StreakRing(CEnemyGlobal* parent, plat::Vector3 at, LcgRandom& generator) {
  constexpr int32_t kStreaks = 32;
  constexpr int32_t kStreakCell = 5;
  for (int32_t i = 0; i < kStreaks; ++i) {
    // Counted in half-turns: i = 8 gives 0.5, a quarter-turn, and 32 steps of 1/16 close the
    // circle.
    const float t = static_cast<float>(i) / 16.0f;
    const float speed = static_cast<float>(generator.Next() % 7) / 10.0f + 0.3f;
    new CEnemyEffectCommon(parent, kEffectStreak, at.x, at.y, at.z, 0.0f, speed * SinF(t * kPi), speed * CosF(t * kPi),
                           kStreakCell, 0.0f);
  }
}
