#include "game/combat/EnemyDamageObject.h"

#include "game/objects/DestructionClass.h"

namespace {

// Work floats holding the offset in the parent's frame.
constexpr int kOffsetX = 11;
constexpr int kOffsetY = 12;
constexpr int kOffsetZ = 13;

}  // namespace

CEnemyDamageObject::CEnemyDamageObject(CEnemyGlobal* parent, float offsetX, float offsetY, float offsetZ,
                                       float halfSizeX, float halfSizeY, float halfSizeZ)
    : CEnemyRenderBB(0) {
  SetOwner(parent, this, 1);
  SetParent(this, parent);
  workFloat[kOffsetX] = billboardBlock.x = offsetX;
  workFloat[kOffsetY] = billboardBlock.y = offsetY;
  workFloat[kOffsetZ] = billboardBlock.z = offsetZ;
  // Starts at its place in the world, not at the offset.
  ApplyParentTransform();
  destructionClass = kDestroyLivesOn;
  halfExtentX = halfSizeX;
  halfExtentY = halfSizeY;
  halfExtentZ = halfSizeZ;
  bladeStop = 0;
  // The first Move copies the parent's.
  hitFlags.shotHit = 0;
  hitFlags.blastHit = 0;
  hitFlags.playerHarm = 0;
}

void CEnemyDamageObject::Move() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  billboardBlock.x = workFloat[kOffsetX];
  billboardBlock.y = workFloat[kOffsetY];
  billboardBlock.z = workFloat[kOffsetZ];
  ApplyParentTransform();
  // Words changed by the parent this frame reach the collision lists with
  // the next pass, together with the parent's own.
  if (const CEnemyGlobal* owner = GetOwner(this)) {
    hitFlags.playerHarm = owner->hitFlags.playerHarm;
    hitFlags.blastHit = owner->hitFlags.blastHit;
    hitFlags.shotHit = owner->hitFlags.shotHit;
  }
}
