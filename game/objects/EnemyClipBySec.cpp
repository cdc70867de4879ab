#include "game/objects/EnemyClipBySec.h"

namespace {

void CountOutside(CEnemyGlobal* object, float x, float z, int32_t& outside, int32_t& frames) {
  if (x < -20.0f || x > 20.0f || z < -14.0f || z > 14.0f) {
    outside = 1;
    ++frames;
  } else {
    outside = 0;
    frames = 0;
  }
  if (frames > 120) KillObject(object);
}

}  // namespace

void CEnemyClipBySec3D::CheckOffScreen() { CountOutside(this, modelBlock.x, modelBlock.z, outside, outsideFrames); }

void CEnemyClipBySecBB::CheckOffScreen() {
  CountOutside(this, billboardBlock.x, billboardBlock.z, outside, outsideFrames);
}
