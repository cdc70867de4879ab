/*
 * Builds a missile's trail as a chain of billboards that construct each other: MakeMissileSmoke
 * makes puff 0, and each constructor allocates the puff behind it. Width, opacity and first
 * texture cell are set at construction from the place in the chain. In Move a puff follows the
 * path of its neighbour ahead but takes its backward offset from the velocity of the object at the
 * front, so it removes itself when either is gone.
 */
#include "game/combat/MissileSmoke.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "game/combat/TrailPath.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"

namespace {

constexpr int32_t kFadingPuffs = 6;
constexpr float kSpread = -1.25f;  // of the head's velocity, per puff
constexpr int32_t kCellLoop = 4;

// Work data.
constexpr int kFrame = 0;  // int
constexpr int kIndex = 2;  // int
constexpr int kCell = 3;   // int

}  // namespace

float CEneyMissileSmoke01::HalfWidth(int32_t index) { return 0.4f + 0.05f * static_cast<float>(index); }

// Puff 1 gets 184 and puff 21 gets 24; the floor of 16 keeps longer chains from falling to zero or
// below.
int32_t CEneyMissileSmoke01::Alpha(int32_t index) { return std::max(8 * (24 - index), 16); }

// With a length of 16, puffs 2 to 15 start at cell 12, puff 16 at 20 and puff 21, the last, at 60.
int32_t CEneyMissileSmoke01::BaseCell(int32_t index, int32_t length) {
  if (index <= 0) return -1;
  if (index == 1) return 4;
  if (index < length) return 12;
  // The fading puffs step down the texture's rows.
  return 4 + 8 * (2 + index - length);
}

CEneyMissileSmoke01::CEneyMissileSmoke01(CEnemyGlobal* ahead, int32_t index, int32_t length) : CEnemyRenderBB(1) {
  SetOwner(ahead, this, 1);
  workInt[kIndex] = index;
  listChoice = 0;
  const auto* aheadPuff = index > 0 ? dynamic_cast<const CEneyMissileSmoke01*>(ahead) : nullptr;
  // Handed on from puff to puff, so it must be set before the next puff is made below.
  head = aheadPuff != nullptr ? aheadPuff->head.Get() : ahead;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendAlpha;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = 1.0f;
  b.colour1[3] = static_cast<float>(Alpha(index)) / 255.0f;
  workFloat[1] = HalfWidth(index);
  if (index > 0) {
    workInt[kCell] = BaseCell(index, length);
    b.patternCell = workInt[kCell];
    pattern = zet::GetDrawSink().PatternSlot(kPatternEnemyLaser);
  }
  StartTrailPath(*this, *ahead);
  if (index < length + kFadingPuffs - 1) {
    // Null when the pool is out of memory: the chain ends here.
    static_cast<void>(new CEneyMissileSmoke01(this, index + 1, length));
  }
  hitFlags = HitFlags{};
  billboardKind = 1;
}

void CEneyMissileSmoke01::Move() {
  const CEnemyGlobal* ahead = GetOwner(this);
  const CEnemyGlobal* front = head.Get();
  if (ahead == nullptr || front == nullptr) {
    KillObject(this);
    return;
  }
  plat::Vector3 offset{0.0f, 0.0f, 0.0f};
  if (workInt[kIndex] > 0) {
    offset = {kSpread * front->velocityX, kSpread * front->velocityY, kSpread * front->velocityZ};
    // A base of 12 cycles through cells 12 to 15, one per frame.
    billboardBlock.patternCell = workInt[kCell] + workInt[kFrame] % kCellLoop;
  }
  ++workInt[kFrame];
  FollowTrail(*this, *ahead, workFloat[1], offset);
}

void MakeMissileSmoke(CEnemyGlobal* head, int32_t length) {
  // Null when the pool is out of memory: the missile flies without smoke.
  static_cast<void>(new CEneyMissileSmoke01(head, 0, length));
}
