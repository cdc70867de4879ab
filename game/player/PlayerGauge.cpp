// The scoring state the ship carries: the gauge (the specials' ammunition and
// the shots' power), the chain of kills, the multiplier and the extra ships.
#include <algorithm>

#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/player/PlayerTables.h"
#include "game/save/Progress.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"

namespace {

constexpr int32_t kChainFrames = 36;  // a chain breaks this long after its last kill
constexpr int32_t kChainIdleTimer = 60;
constexpr float kMultiplierDecay = 0.01666667f;  // one unit every 60 frames
constexpr float kMultiplierMin = 2.0f;
constexpr float kMultiplierCap = 16.9999f;
constexpr int32_t kLongChainStreak = 10;  // full-length chain kills that unlock the reward

}  // namespace

void CEnemyPlayer::UpdateGauge(int32_t inputWord) {
  if (!DecodeActionButtons(inputWord).special && launchHold == 0) {
    AddGauge(GaugeGrowthTable[CurrentDifficulty()]);
  }
  powerLevel = gauge / kGaugePerPowerLevel;
}

// Kills 1 to 3 of a chain earn nothing extra; from the fourth every second
// kill earns the next bonus step and a whole unit of multiplier. Ten kills
// in a row at full length unlock the long-chain reward in normal play.
int32_t CEnemyPlayer::AddChain() {
  chainCount = std::min(chainCount + 1, kChainCountMax);
  chainTimer = kChainFrames;
  const bool even = chainCount % 2 == 0;
  if (chainCount >= 4 && even) {
    multiplier = static_cast<float>(static_cast<int32_t>(multiplier + 1.0f)) + 0.9999f;
    if (multiplier >= 17.0f) multiplier = kMultiplierCap;
  }
  if (chainCount <= 2 || !even) return 0;
  const int32_t step = (chainCount - 2) / 2;
  if (gGameState != nullptr) {
    int32_t& streak = gGameState->maxChainStreak;
    if (chainCount == kChainCountMax) {
      ++streak;
      if (streak == kLongChainStreak && gGameMode == 0) RecordUnlock(kUnlockLongChain);
    } else {
      streak = 0;
    }
  }
  return step;
}

// The multiplier holds while a sequence runs or a shot, laser or burst has
// reached something this frame.
void CEnemyPlayer::UpdateChain() {
  if (--chainTimer <= 0) {
    chainTimer = kChainIdleTimer;
    chainCount = 0;
  }
  if (sequenceHold == 0 && hitThisFrame == 0) multiplier -= kMultiplierDecay;
  hitThisFrame = 0;
  if (multiplier <= kMultiplierMin) multiplier = kMultiplierMin;
}

void CheckExtend() {
  if (gGameState == nullptr) return;
  GameState& s = *gGameState;
  if (s.extendsGiven < 0 || s.extendsGiven >= kExtendsMax) return;
  if (s.score > ExtendScoreTable[s.extendsGiven] * 10000) {
    PlaySoundEffect(kSeExtend, 0);
    s.ships += 1;
    s.extendsGiven += 1;
  }
}
