/*
 * Makes and runs pieces of debris. A constructor places the piece with its starting velocity;
 * after that Move works from a frame count in workInt, changing spin, speed or size as the count
 * rises and killing the piece at a fixed last frame. The flat shard draws its shape, spin and size
 * from the cosmetic generator, while the rock uses fixed values.
 */
#include "game/effects/EnemySplinter.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/save/EffectSettings.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kFrame = 0;
// Burning() in the class reads this slot as a plain 2, so the two must change together.
constexpr int kBurning = 2;
constexpr int kBright = 30;

constexpr int32_t kShardLastFrame = 120;
constexpr int32_t kRockLastFrame = 64;

// Gives 0.1 to 1.0 in steps of 0.1. It is never zero, so each corner stays inside its own quarter.
float Corner() { return static_cast<float>(CosmeticRand() % 10) / 10.0f + 0.1f; }

}  // namespace

CEnemySplinterBB::CEnemySplinterBB(int32_t splinterKind, float x, float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySecBB(0), kind(splinterKind) {
  listChoice = 0;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  workInt[kBright] = 255;
  b.scaleX = b.scaleY = 1.0f;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  destructionClass = 0;
  b.quadRoll = b.quadScale = 0.0f;
  // Leaves before the first draw from the generator, so a shard that won't be shown uses up no
  // random numbers.
  if ((kind != kSplinterExplosion && kind != kSplinterRing) || EffectSimple()) {
    KillObject(this);
    return;
  }
  // An irregular four-sided shard within [-1, 1], one corner per quarter.
  const float a0 = Corner(), b0 = Corner(), a1 = Corner(), b1 = Corner();
  const float a2 = Corner(), b2 = Corner(), a3 = Corner(), b3 = Corner();
  const float corners[4][2] = {{-a0, b0}, {a1, b1}, {a2, -b2}, {-a3, -b3}};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i][0];
    b.corners[i][1] = corners[i][1];
    b.corners[i][2] = 0.0f;
  }
  pattern = zet::GetDrawSink().PatternSlot(kPatternSplinter);
  b.patternCell = 0;
  b.blendMode = zet::kBlendOpaque;
  b.fog = 0;
  billboardKind = 3;
  yawVelocity = static_cast<float>(CosmeticRand() % 25) / 100.0f;
  pitchVelocity = static_cast<float>(CosmeticRand() % 25) / 100.0f;
  rollVelocity = static_cast<float>(CosmeticRand() % 25) / 100.0f;
  b.quadScale = kind == kSplinterExplosion ? static_cast<float>(CosmeticRand() % 20 + 15) / 100.0f : 1.0f;
}

void CEnemySplinterBB::Move() {
  if (IsDead()) return;
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  if (frame == 0 && kind == kSplinterExplosion && CosmeticRand() % 16 == 0) workInt[kBurning] = 1;
  // The kill doesn't end this call: 120 is even, so a burning shard still leaves one last trail.
  if (frame == kShardLastFrame) KillObject(this);
  // While the scene lets debris fall, it drops and slowly stops tumbling.
  if (gDebrisFallFlag == 1) {
    velocityX -= velocityX / 256.0f;
    velocityY -= velocityY / 256.0f;
    velocityZ -= velocityZ / 256.0f;
    velocityY -= 0.01f;
    velocityZ -= 0.002f;
    yawVelocity *= 0.95f;
    pitchVelocity *= 0.95f;
    rollVelocity *= 0.95f;
  }
  b.quadYaw += yawVelocity;
  b.quadPitch += pitchVelocity;
  b.quadRoll += rollVelocity;
  // A shard of size 0.34 reaches the 0.005 floor at frame 94; a ring shard, starting at 1.0, is
  // still about 0.4 at frame 120.
  if (frame >= 61) b.quadScale = std::max(b.quadScale - 0.01f, 0.005f);
  // A burning shard leaves a spark and a dark puff behind it.
  if (Burning() && frame % 2 == 0) {
    for (const int32_t trail : {kExplosionSpark, kExplosionSmallSmoke}) {
      // A null here only means one puff less. The switch to the cosmetic generator must come
      // before the explosion's first move.
      if (CEnemyExplode* e = Explode(trail, {b.x, b.y, b.z}, {-velocityX, -velocityY, -velocityZ})) {
        e->DrawFromCosmeticGenerator();
      }
    }
  }
  ++workInt[kFrame];
}

CEnemySplinter::CEnemySplinter(float x, float y, float z, float vx, float vy, float vz) : CEnemyClipBySec3D(1) {
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  workInt[kBright] = 255;
  SetModel(this, kModelSplinterRock);
  modelBlock.scale = 1.0f;
  modelBlock.rotationMode = 0;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  destructionClass = 0;
}

void CEnemySplinterBB::Draw() { DrawAsEffect(zet::EffectLook::kShard, workInt[kFrame]); }

void CEnemySplinter::Move() {
  // From 1.0 the size reaches the 0.1 floor after 45 moves and stays there until frame 64 ends the
  // rock.
  modelBlock.scale = std::max(modelBlock.scale - 0.02f, 0.1f);
  if (workInt[kFrame] == 0) yawVelocity = pitchVelocity = rollVelocity = 0.2f;
  if (workInt[kFrame] == kRockLastFrame) KillObject(this);
  ++workInt[kFrame];
}
