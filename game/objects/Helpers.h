#pragma once
// Small free functions that every game object uses.
#include <cstdint>

#include "engine/math/EngineMath.h"
#include "platform/gfx/d3d/D3dxMath.h"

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

// Stereo pan of a world point for PlaySoundEffect, from where the camera in
// force shows it on the canvas: 0 at the centre, -2400 and 2400 at the edges
// of the layout. Without a canvas (headless) every sound plays centred.
int32_t ComputeSoundPan(plat::Vector3 point);
// The slot's effect panned to where the point shows (an object's own place:
// CEnemyGlobal::Sound).
void PlaySoundAt(int32_t slot, plat::Vector3 point);

// In double precision, returned as float: the game's float results depend on it.
inline float SinF(float angle) { return zet::SinF(angle); }
inline float CosF(float angle) { return zet::CosF(angle); }

// Leaves the result as the caller set it when there is no player.
void GetPlayerPosition(plat::Vector3& result);
void GetPlayerPositionOrZero(plat::Vector3& result);

zet::CzetRender3DObject* SetModel(CEnemyRender3D* object, int slot);

// Unit vector across a direction and the line from the point to the camera
// eye, so beams and lasers lay their width facing the camera. A direction
// along that line gives the zero vector.
void GetCameraFacingAxisYaw(plat::Vector3& result, float yaw, plat::Vector3 point);
void GetCameraFacingAxisRotated(plat::Vector3& result, float angleX, float angleY, float angleZ, plat::Vector3 point);
void GetCameraFacingAxis(plat::Vector3& result, plat::Vector3 direction, plat::Vector3 point);

// Scenery that sits on its parent and turns with it: the object goes to the
// parent's origin, takes the parent's frame, then copies the parent's yaw,
// pitch and roll, which the next frame's matrix uses. Without a parent it
// only goes to the origin.
void FollowParentRotation(CEnemyRender3D* object);
