#pragma once
// Small free functions that every game object uses.
#include <cstdint>

#include "game/core/CoreMath.h"

namespace zet {
class CzetRender3DObject;
}
class CEnemyGlobal;
class CEnemyRender3D;

// One request record per sound-effect slot. The sound layer fills a slot
// when its effect loads and plays every requested slot once at the end of
// the frame, with the pan of the last request.
struct SoundEffectRequest {
  uint8_t filled = 0;
  int32_t playRequest = 0;
  int32_t pan = 0;  // -10000 to 10000
};
constexpr int kSoundEffectSlots = 64;
extern SoundEffectRequest gSoundEffectRequests[kSoundEffectSlots];

// Marks the slot for this frame with the pan clamped to [-10000, 10000].
// A slot outside 0-63 or without a loaded effect is ignored.
void PlaySoundEffect(int32_t slot, int32_t pan);

// In double precision, returned as float: the game's float results depend on it.
float SinF(float angle);
float CosF(float angle);

// Leaves the result as the caller set it when there is no player.
void GetPlayerPosition(Vec3f& result);
void GetPlayerPositionOrZero(Vec3f& result);

zet::CzetRender3DObject* SetModel(CEnemyRender3D* object, int slot);

// Unit vector across a direction and the line from the point to the camera
// eye, so beams and lasers lay their width facing the camera. A direction
// along that line gives the zero vector.
void GetCameraFacingAxisYaw(Vec3f& result, float yaw, Vec3f point);
void GetCameraFacingAxisRotated(Vec3f& result, float angleX, float angleY, float angleZ, Vec3f point);
void GetCameraFacingAxis(Vec3f& result, Vec3f direction, Vec3f point);
