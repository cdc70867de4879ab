#pragma once
// The three drawable bases. Every concrete game class derives from one of
// them and supplies Move; the base supplies the integration, the getters
// and the hand-over of its draw block to the engine.
#include "engine/render/DrawBlocks.h"
#include "game/objects/EnemyGlobal.h"

namespace zet {
enum class EffectLook : int32_t;
}

// A sprite on the 800 x 600 layout; always in list A.
class CEnemyRender2D : public CEnemyGlobal {
 public:
  CEnemyRender2D();

  void ApplyVelocity() override;
  void CheckOffScreen() override;
  void Draw() override;

  zet::CzetRender2DObject* sprite = nullptr;  // slot of the sprite arrays; null = not drawn
  zet::SpriteDrawBlock spriteBlock;
};

// A model slot placed in the 3D scene.
class CEnemyRender3D : public CEnemyGlobal {
 public:
  explicit CEnemyRender3D(uint8_t layer);

  void ApplyVelocity() override;
  void CheckOffScreen() override;
  float GetX() const override;
  float GetY() const override;
  float GetZ() const override;
  plat::Vector3 GetPosition() const override;
  float GetRotationX() const override;
  float GetRotationY() const override;
  float GetRotationZ() const override;
  float GetPitch() const override;
  float GetYaw() const override;
  float GetRoll() const override;
  void SetPitch(float pitch) override;
  void SetYaw(float yaw) override;
  void SetRoll(float roll) override;
  float GetScale() const override;
  plat::Matrix GetWorldMatrix() const override;
  // Death by destruction class; see the table in the source.
  void CheckDeath() override;
  void ApplyParentTransform() override;
  void Draw() override;
  void DrawCollisionBox() override;

  zet::CzetRender3DObject* model = nullptr;  // slot of the model arrays; null = not drawn
  zet::ModelDrawBlock modelBlock;
};

// A textured quad in the 3D scene, of billboard kind 0 to 3.
class CEnemyRenderBB : public CEnemyGlobal {
 public:
  explicit CEnemyRenderBB(uint8_t layer);

  void ApplyVelocity() override;
  void CheckOffScreen() override;
  float GetX() const override;
  float GetY() const override;
  float GetZ() const override;
  plat::Matrix GetWorldMatrix() const override;
  void PrepareBillboard() override;
  // Follows the parent's position but not its rotation.
  void ApplyParentTransform() override;
  // Follows the parent's position and turns with it.
  void ApplyParentTransformKeepRotation();
  void Draw() override;
  void DrawCollisionBox() override;
  // Draw for an explosion's fireball, glow or shard: the same picture, told
  // to the draw as an effect of this look and age (the renderer's effect
  // budget may fade it; nothing of the object changes).
  void DrawAsEffect(zet::EffectLook look, int32_t age);

  int32_t billboardKind = 0;
  zet::CzetTexture* pattern = nullptr;  // null = not drawn
  zet::BillboardDrawBlock billboardBlock;
  float trailing = 1.0f;
};
