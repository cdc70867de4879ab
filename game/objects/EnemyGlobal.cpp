#include "game/objects/EnemyGlobal.h"

#include <bit>

#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"

void OwnStateWords::Add(float value) { Put(std::bit_cast<uint32_t>(value)); }

CEnemyGlobal::CEnemyGlobal(uint8_t layerIndex) : layer(layerIndex), ownerLink(this), parentLink(this) {
  (layer == 0 ? gObjectListA : gObjectListB).push_back(this);
}

CEnemyGlobal::~CEnemyGlobal() {
  DestroyLink(&parentLink);
  DestroyLink(&ownerLink);
  while (refs_ != nullptr) refs_->Detach();
}

void CEnemyGlobal::CollideWithTargets(HitListEntry&, HitList&) {}
void CEnemyGlobal::CollideAmongTargets(HitListEntry&, HitList&) {}
void CEnemyGlobal::DeleteSelf() { delete this; }
float CEnemyGlobal::GetX() const { return 0.0f; }
float CEnemyGlobal::GetY() const { return 0.0f; }
float CEnemyGlobal::GetZ() const { return 0.0f; }
plat::Vector3 CEnemyGlobal::GetPosition() const { return {GetX(), GetY(), GetZ()}; }
void CEnemyGlobal::Sound(int32_t slot) const { PlaySoundAt(slot, GetPosition()); }
float CEnemyGlobal::GetRotationX() const { return 0.0f; }
float CEnemyGlobal::GetRotationY() const { return 0.0f; }
float CEnemyGlobal::GetRotationZ() const { return 0.0f; }
float CEnemyGlobal::GetPitch() const { return 0.0f; }
float CEnemyGlobal::GetYaw() const { return 0.0f; }
float CEnemyGlobal::GetRoll() const { return 0.0f; }
void CEnemyGlobal::SetPitch(float) {}
void CEnemyGlobal::SetYaw(float) {}
void CEnemyGlobal::SetRoll(float) {}
float CEnemyGlobal::GetScale() const { return 0.0f; }
plat::Matrix CEnemyGlobal::GetWorldMatrix() const {
  plat::Matrix identity;
  return *plat::MatrixIdentity(&identity);
}

void CEnemyGlobal::CheckDeath() {
  if (life <= 0) KillObject(this);
}

void CEnemyGlobal::PrepareBillboard() {}
void CEnemyGlobal::ApplyParentTransform() {}
void CEnemyGlobal::DrawCollisionBox() {}

void CEnemyGlobal::InheritHitFlash() {
  if (GetRootOwner(this)->hitFlash == 1) hitFlash = 1;
}

// Weak references: an intrusive list per object, emptied by its destructor.

void ObjectRefBase::Attach(CEnemyGlobal* object) {
  target_ = object;
  if (object == nullptr) return;
  prev_ = nullptr;
  next_ = object->refs_;
  if (next_ != nullptr) next_->prev_ = this;
  object->refs_ = this;
}

void ObjectRefBase::Detach() {
  if (target_ == nullptr) return;
  if (prev_ != nullptr) {
    prev_->next_ = next_;
  } else {
    target_->refs_ = next_;
  }
  if (next_ != nullptr) next_->prev_ = prev_;
  target_ = nullptr;
  prev_ = next_ = nullptr;
}

CEnemyGlobal* ObjectRefBase::LiveObject() const { return target_ != nullptr && !target_->IsDead() ? target_ : nullptr; }
