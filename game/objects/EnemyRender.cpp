#include "game/objects/EnemyRender.h"

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

void DrawBox(const CEnemyGlobal& o, plat::Vector3 p) {
  const float min[3] = {p.x - o.halfExtentX, p.y - o.halfExtentY, p.z - o.halfExtentZ};
  const float max[3] = {p.x + o.halfExtentX, p.y + o.halfExtentY, p.z + o.halfExtentZ};
  zet::GetDrawSink().DrawCollisionBox(min, max);
}

// Rotation about x, then y, then z.
plat::Matrix RotationXYZ(float x, float y, float z) {
  plat::Matrix r, step;
  plat::MatrixRotationX(&r, x);
  plat::MatrixMultiply(&r, &r, plat::MatrixRotationY(&step, y));
  plat::MatrixMultiply(&r, &r, plat::MatrixRotationZ(&step, z));
  return r;
}

// The local position carried into the parent's world.
void PlaceInParent(float& x, float& y, float& z, const plat::Matrix& parentWorld) {
  const plat::Vector3 local{x, y, z};
  plat::Vector3 placed;
  plat::Vec3TransformCoord(&placed, &local, &parentWorld);
  x = placed.x;
  y = placed.y;
  z = placed.z;
}

}  // namespace

// ---- 2D ----

CEnemyRender2D::CEnemyRender2D() : CEnemyGlobal(0) {}

void CEnemyRender2D::ApplyVelocity() {
  spriteBlock.x += velocity2DX;
  spriteBlock.y += velocity2DY;
}

void CEnemyRender2D::CheckOffScreen() {}

void CEnemyRender2D::Draw() {
  if (sprite != nullptr) zet::GetDrawSink().DrawSprite(spriteBlock, sprite);
}

// ---- 3D ----

CEnemyRender3D::CEnemyRender3D(uint8_t layerIndex) : CEnemyGlobal(layerIndex) {}

void CEnemyRender3D::ApplyVelocity() {
  modelBlock.x += velocityX;
  modelBlock.y += velocityY;
  modelBlock.z += velocityZ;
  if (modelBlock.rotationMode == 0) {
    modelBlock.yaw += yawVelocity;
    modelBlock.pitch += pitchVelocity;
    modelBlock.roll += rollVelocity;
  } else {
    modelBlock.rotationX += angularVelocityX;
    modelBlock.rotationY += angularVelocityY;
    modelBlock.rotationZ += angularVelocityZ;
  }
}

void CEnemyRender3D::CheckOffScreen() {}
float CEnemyRender3D::GetX() const { return modelBlock.x; }
float CEnemyRender3D::GetY() const { return modelBlock.y; }
float CEnemyRender3D::GetZ() const { return modelBlock.z; }
plat::Vector3 CEnemyRender3D::GetPosition() const { return {modelBlock.x, modelBlock.y, modelBlock.z}; }
float CEnemyRender3D::GetRotationX() const { return modelBlock.rotationX; }
float CEnemyRender3D::GetRotationY() const { return modelBlock.rotationY; }
float CEnemyRender3D::GetRotationZ() const { return modelBlock.rotationZ; }
float CEnemyRender3D::GetPitch() const { return modelBlock.pitch; }
float CEnemyRender3D::GetYaw() const { return modelBlock.yaw; }
float CEnemyRender3D::GetRoll() const { return modelBlock.roll; }
void CEnemyRender3D::SetPitch(float pitch) { modelBlock.pitch = pitch; }
void CEnemyRender3D::SetYaw(float yaw) { modelBlock.yaw = yaw; }
void CEnemyRender3D::SetRoll(float roll) { modelBlock.roll = roll; }
float CEnemyRender3D::GetScale() const { return modelBlock.scale; }
plat::Matrix CEnemyRender3D::GetWorldMatrix() const { return modelBlock.world; }

// What a dying 3D object leaves behind, by destruction class. Every class
// but kDestroyLivesOn is then killed.
void CEnemyRender3D::CheckDeath() {
  if (life > 0) return;
  DeathSpawns& spawns = GetDeathSpawns();
  const plat::Vector3 at = GetPosition();
  const bool returnShot = gGameState != nullptr && gGameState->returnShot != 0;

  switch (destructionClass) {
    case kDestroyExplosion1:
    case kDestroyExplosion2:
    case kDestroyExplosion3:
      spawns.Explosion(destructionClass, *this);
      break;
    case kDestroyExplosion6:
      spawns.Explosion(6, *this);
      break;
    case kDestroyExplosion11:
    case kDestroyExplosion11Alt:
      spawns.Explosion(11, *this);
      break;
    case kDestroyExplosion12:
      spawns.Explosion(12, *this);
      break;
    case kDestroyWithItem:
      spawns.Explosion(12, *this);
      spawns.GaugeItem(at, 0.0f, 0.2f);
      // Nothing is fired back once the enemy is this close to the bottom edge.
      if (returnShot && at.z > -6.0f) {
        plat::Vector3 player{0.0f, 0.0f, 0.0f};
        GetPlayerPosition(player);
        const float heading = zet::GetDirectionAngle(at, player);
        spawns.EnemyBullet(0, at, heading, 0.125f);
        spawns.EnemyBullet(0, at, heading, 0.1875f);
      }
      break;
    case kDestroyWithItemRing:
      spawns.Explosion(13, *this);
      Sound(kSeExplode3);
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.25f;
        spawns.GaugeItem(at, 0.5f * SinF(a * kFloatPi), 0.2f * CosF(a * kFloatPi));
      }
      // Seventeen headings from 0 to a full turn: the first and the last
      // coincide, and replays count on both bullets.
      if (returnShot) {
        for (int i = 0; i <= 16; ++i) spawns.EnemyBullet(1, at, static_cast<float>(i) * 0.125f, 0.125f);
      }
      break;
    case kDestroyExplosion14:
      spawns.Explosion(14, *this);
      Sound(kSeExplode3);
      break;
    case kDestroyExplosion15:
      spawns.Explosion(15, *this);
      Sound(kSeExplode2);
      break;
    case kDestroyExplosion16:
    case kDestroyExplosion17:
      spawns.Explosion(destructionClass, *this);
      PlaySoundEffect(kSeExplode5, 0);
      break;
    case kDestroyExplosion13:
      spawns.Explosion(13, *this);
      Sound(kSeExplode3);
      break;
    case kDestroyLivesOn:
      return;
    case kDestroyBullet:
    case kDestroyHomingLaser2:
      spawns.CommonEffect(23, this, at, 2);
      break;
    case kDestroyLargeBullet:
      spawns.CommonEffect(23, this, at, 3);
      Sound(kSeExplodeBoss);
      break;
    case kDestroyHomingLaser0:
      spawns.CommonEffect(23, this, at, 0);
      break;
    case kDestroyHomingLaser1:
      spawns.CommonEffect(23, this, at, 1);
      break;
    case kDestroyHomingLaser3:
      spawns.CommonEffect(23, this, at, 3);
      break;
    default:
      break;
  }
  KillObject(this);
}

void CEnemyRender3D::ApplyParentTransform() {
  CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) return;
  // Parts die with their parent but are still placed this frame.
  if (parent->IsDead()) KillObject(this);
  zet::ModelDrawBlock& b = modelBlock;
  plat::Matrix rotation, local, step;
  if (b.rotationMode == 0) {
    plat::MatrixRotationYawPitchRoll(&rotation, b.yaw, b.pitch, b.roll);
  } else {
    rotation = RotationXYZ(b.rotationX, b.rotationY, b.rotationZ);
  }
  plat::MatrixScaling(&local, b.scale, b.scale, b.scale);
  plat::MatrixMultiply(&local, &local, &rotation);
  plat::MatrixMultiply(&local, &local, plat::MatrixTranslation(&step, b.x, b.y, b.z));
  const plat::Matrix parentWorld = parent->GetWorldMatrix();
  plat::MatrixMultiply(&b.world, &local, &parentWorld);
  PlaceInParent(b.x, b.y, b.z, parentWorld);
}

void CEnemyRender3D::Draw() {
  if (model == nullptr) return;
  zet::ModelDrawBlock& b = modelBlock;
  const int32_t blendMode = b.blendMode;
  const float colour[4] = {b.red, b.green, b.blue, b.alpha};
  if (hitFlash == 1) {
    // 128/255 grey added over the model for one frame.
    b.blendMode = zet::kBlendBrighten;
    b.red = b.green = b.blue = 0.50196f;
    b.alpha = 1.0f;
  }
  zet::DrawSink& sink = zet::GetDrawSink();
  if (parentLink.target != nullptr || b.worldMatrixFlag == 1) {
    sink.DrawModelWithMatrix(b, model);
  } else {
    sink.DrawModel(b, model);
  }
  b.blendMode = blendMode;
  b.red = colour[0];
  b.green = colour[1];
  b.blue = colour[2];
  b.alpha = colour[3];
}

void CEnemyRender3D::DrawCollisionBox() { DrawBox(*this, GetPosition()); }

// ---- billboards ----

CEnemyRenderBB::CEnemyRenderBB(uint8_t layerIndex) : CEnemyGlobal(layerIndex) {}

void CEnemyRenderBB::ApplyVelocity() {
  billboardBlock.x += velocityX;
  billboardBlock.y += velocityY;
  billboardBlock.z += velocityZ;
  billboardBlock.rotationX += angularVelocityX;
  billboardBlock.rotationY += angularVelocityY;
  billboardBlock.rotationZ += angularVelocityZ;
}

void CEnemyRenderBB::CheckOffScreen() {}
float CEnemyRenderBB::GetX() const { return billboardBlock.x; }
float CEnemyRenderBB::GetY() const { return billboardBlock.y; }
float CEnemyRenderBB::GetZ() const { return billboardBlock.z; }
plat::Matrix CEnemyRenderBB::GetWorldMatrix() const { return billboardBlock.world; }

namespace {

// Rotation X, Y, Z, then the translation to the position.
plat::Matrix BillboardLocal(const zet::BillboardDrawBlock& b) {
  plat::Matrix local;
  // Most parts never turn; for them the rotation is the identity and the
  // translation alone is the same to the bit.
  if (b.rotationX == 0.0f && b.rotationY == 0.0f && b.rotationZ == 0.0f) {
    return *plat::MatrixTranslation(&local, b.x, b.y, b.z);
  }
  local = RotationXYZ(b.rotationX, b.rotationY, b.rotationZ);
  plat::Matrix step;
  plat::MatrixMultiply(&local, &local, plat::MatrixTranslation(&step, b.x, b.y, b.z));
  return local;
}

}  // namespace

void CEnemyRenderBB::PrepareBillboard() {
  zet::BillboardDrawBlock& b = billboardBlock;
  plat::Matrix step;
  b.world = RotationXYZ(b.rotationX, b.rotationY, b.rotationZ);
  plat::MatrixMultiply(&b.world, &b.world, plat::MatrixScaling(&step, b.scaleX, 1.0f, b.scaleY));
  plat::MatrixMultiply(&b.world, &b.world, plat::MatrixTranslation(&step, b.x, b.y, b.z));
}

void CEnemyRenderBB::ApplyParentTransform() {
  CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) return;
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Matrix local = BillboardLocal(b);
  const plat::Matrix parentWorld = parent->GetWorldMatrix();
  const plat::Matrix unturn = zet::InverseRotation(parentWorld);
  plat::MatrixMultiply(&b.world, &local, &unturn);
  plat::MatrixMultiply(&b.world, &b.world, &parentWorld);
  PlaceInParent(b.x, b.y, b.z, parentWorld);
}

void CEnemyRenderBB::ApplyParentTransformKeepRotation() {
  CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) return;
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Matrix local = BillboardLocal(b);
  const plat::Matrix parentWorld = parent->GetWorldMatrix();
  plat::MatrixMultiply(&b.world, &local, &parentWorld);
  PlaceInParent(b.x, b.y, b.z, parentWorld);
}

void CEnemyRenderBB::Draw() { DrawAsEffect(zet::EffectLook::kNone, 0); }

void CEnemyRenderBB::DrawAsEffect(zet::EffectLook look, int32_t age) {
  if (pattern == nullptr) return;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.texture = pattern;
  zet::BillboardForm form;
  switch (billboardKind) {
    case 0:
      form = parentLink.target != nullptr ? zet::BillboardForm::kFacingInParent : zet::BillboardForm::kFacing;
      break;
    case 1:
      form = zet::BillboardForm::kRotated;
      break;
    case 2:
      form = zet::BillboardForm::kGradientQuad;
      break;
    case 3:
      form = zet::BillboardForm::kQuad;
      break;
    default:
      hitFlash = 0;
      return;
  }
  zet::DrawSink& sink = zet::GetDrawSink();
  if (look == zet::EffectLook::kNone) {
    sink.DrawBillboard(form, b);
  } else {
    sink.DrawEffect(form, b, look, age);
  }
  hitFlash = 0;
}

void CEnemyRenderBB::DrawCollisionBox() {
  if (halfExtentX > 0.0f && halfExtentY > 0.0f && halfExtentZ > 0.0f && life > 0) DrawBox(*this, GetPosition());
}
