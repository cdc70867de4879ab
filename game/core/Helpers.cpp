/*
 * Small services for the game objects: sound requests, the player's position, model lookup and the
 * sideways axis of camera-facing quads. The three axis functions differ only in how they state the
 * direction; FacingAxis does the work for them all.
 */
#include "game/core/Helpers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawSink.h"
#include "game/core/EnemyRender.h"
#include "game/core/GameGlobals.h"

SoundEffectRequest gSoundEffectRequests[kSoundEffectSlots];

// Only marks the request and plays nothing itself. A bad or unfilled slot is ignored, and a
// repeated call on a slot replaces the pan.
void PlaySoundEffect(int32_t slot, int32_t pan) {
  if (slot < 0 || slot >= kSoundEffectSlots) return;
  SoundEffectRequest& request = gSoundEffectRequests[slot];
  if (request.filled == 0) return;
  request.playRequest = 1;
  request.pan = std::clamp(pan, -10000, 10000);
}

float SinF(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }
float CosF(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

// Without a player the result keeps what the caller put in it, unlike the variant below, which
// zeroes it.
void GetPlayerPosition(Vec3f& result) {
  if (gPlayer != nullptr) result = gPlayer->GetPosition();
}

void GetPlayerPositionOrZero(Vec3f& result) {
  result = gPlayer != nullptr ? gPlayer->GetPosition() : Vec3f{0.0f, 0.0f, 0.0f};
}

zet::CzetRender3DObject* SetModel(CEnemyRender3D* object, int slot) {
  object->model = zet::GetDrawSink().ModelSlot(slot);
  return object->model;
}

namespace {

Vec3f FacingAxis(Vec3f direction, Vec3f point) {
  const Vec3f toEye{gCameraEye.x - point.x, gCameraEye.y - point.y, gCameraEye.z - point.z};
  const Vec3f across = coremath::Cross(direction, toEye);
  // Along the line to the eye there is no facing side; rounding would
  // otherwise blow a residue up to a random unit vector.
  const auto length = [](Vec3f v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
  // The bound scales with both lengths, so it tests the angle, about a millionth of a radian. A
  // zero direction or a point at the eye also ends here.
  if (length(across) <= 1e-6f * length(direction) * length(toEye)) return {0.0f, 0.0f, 0.0f};
  return coremath::Normalize(across);
}

}  // namespace

void GetCameraFacingAxisYaw(Vec3f& result, float yaw, Vec3f point) {
  result = FacingAxis(coremath::RotateVector({0.0f, yaw, 0.0f}, {0.0f, 0.0f, 1.0f}), point);
}

void GetCameraFacingAxisRotated(Vec3f& result, float angleX, float angleY, float angleZ, Vec3f point) {
  result = FacingAxis(coremath::RotateVector({angleX, angleY, angleZ}, {0.0f, 0.0f, 1.0f}), point);
}

void GetCameraFacingAxis(Vec3f& result, Vec3f direction, Vec3f point) {
  result = FacingAxis(coremath::Normalize(direction), point);
}
