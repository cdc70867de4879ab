#include "game/objects/Helpers.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"

SoundEffectRequest gSoundEffectRequests[kSoundEffectSlots];

void PlaySoundEffect(int32_t slot, int32_t pan) {
  if (slot < 0 || slot >= kSoundEffectSlots) return;
  SoundEffectRequest& request = gSoundEffectRequests[slot];
  if (request.filled == 0) return;
  request.playRequest = 1;
  request.pan = std::clamp(pan, -10000, 10000);
}

int32_t ComputeSoundPan(plat::Vector3 point) { return zet::ComputeSoundPan(point); }

void PlaySoundAt(int32_t slot, plat::Vector3 point) { PlaySoundEffect(slot, ComputeSoundPan(point)); }

void GetPlayerPosition(plat::Vector3& result) {
  if (gPlayer != nullptr) result = gPlayer->GetPosition();
}

void GetPlayerPositionOrZero(plat::Vector3& result) {
  result = gPlayer != nullptr ? gPlayer->GetPosition() : plat::Vector3{0.0f, 0.0f, 0.0f};
}

zet::CzetRender3DObject* SetModel(CEnemyRender3D* object, int slot) {
  object->model = zet::GetDrawSink().ModelSlot(slot);
  return object->model;
}

namespace {

plat::Vector3 FacingAxis(plat::Vector3 direction, plat::Vector3 point) {
  const plat::Vector3 toEye{gCameraEye.x - point.x, gCameraEye.y - point.y, gCameraEye.z - point.z};
  plat::Vector3 across;
  plat::Vec3Cross(&across, &direction, &toEye);
  // Along the line to the eye there is no facing side; rounding would
  // otherwise blow a residue up to a random unit vector.
  if (plat::Vec3Length(&across) <= 1e-6f * plat::Vec3Length(&direction) * plat::Vec3Length(&toEye)) {
    return {0.0f, 0.0f, 0.0f};
  }
  return *plat::Vec3Normalize(&across, &across);
}

}  // namespace

void GetCameraFacingAxisYaw(plat::Vector3& result, float yaw, plat::Vector3 point) {
  plat::Vector3 direction;
  zet::RotateVector({0.0f, yaw, 0.0f}, &direction, {0.0f, 0.0f, 1.0f});
  result = FacingAxis(direction, point);
}

void GetCameraFacingAxisRotated(plat::Vector3& result, float angleX, float angleY, float angleZ, plat::Vector3 point) {
  plat::Vector3 turned;
  zet::RotateVector({angleX, angleY, angleZ}, &turned, {0.0f, 0.0f, 1.0f});
  result = FacingAxis(turned, point);
}

void GetCameraFacingAxis(plat::Vector3& result, plat::Vector3 direction, plat::Vector3 point) {
  plat::Vec3Normalize(&direction, &direction);
  result = FacingAxis(direction, point);
}

void FollowParentRotation(CEnemyRender3D* object) {
  object->modelBlock.x = object->modelBlock.y = object->modelBlock.z = 0.0f;
  object->ApplyParentTransform();
  const CEnemyGlobal* parent = GetParent(object);
  if (parent == nullptr) return;
  object->SetRoll(parent->GetRoll());
  object->SetYaw(parent->GetYaw());
  object->SetPitch(parent->GetPitch());
}
