#pragma once
// The object world of the core tests with the combat spawner in place and a
// sink that keeps what was drawn. Like the engine, its model draw writes the
// model's world matrix back, which is what billboards and hit boxes placed
// in a parent read.
#include <vector>

#include "game/combat/CombatSpawns.h"
#include "game/objects/ClassPool.h"
#include "tests/game/objects/ObjectWorld.h"

namespace combat_test {

using core_test::ObjectWorld;

struct DrawnBillboard {
  zet::BillboardForm form;
  zet::BillboardDrawBlock block;
};

struct DrawnSprite {
  zet::CzetRender2DObject* slot;
  zet::SpriteDrawBlock block;
};

class CombatSink : public zet::DrawSink {
 public:
  int DrawModel(zet::ModelDrawBlock& b, zet::CzetRender3DObject*) override {
    plat::Matrix rotation, step;
    plat::MatrixRotationYawPitchRoll(&rotation, b.yaw, b.pitch, b.roll);
    plat::MatrixScaling(&b.world, b.scale, b.scale, b.scale);
    plat::MatrixMultiply(&b.world, &rotation, &b.world);
    plat::MatrixMultiply(&b.world, &b.world, plat::MatrixTranslation(&step, b.x, b.y, b.z));
    ++models;
    return 1;
  }
  int DrawModelWithMatrix(zet::ModelDrawBlock&, zet::CzetRender3DObject*) override {
    ++models;
    return 1;
  }
  int DrawBillboard(zet::BillboardForm form, zet::BillboardDrawBlock& b) override {
    // As the engine does: a quad through world points leaves the identity.
    if (form == zet::BillboardForm::kRotated) plat::MatrixIdentity(&b.world);
    billboards.push_back({form, b});
    return 1;
  }
  int DrawSprite(zet::SpriteDrawBlock& b, zet::CzetRender2DObject* slot) override {
    sprites.push_back({slot, b});
    return 1;
  }
  void DrawCollisionBox(const float min[3], const float max[3]) override {
    boxes.push_back({(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2});
  }
  zet::CzetRender3DObject* ModelSlot(int) override { return core_test::FakeModel(); }
  zet::CzetRender2DObject* SpriteSlot(int slot) override { return Fake<zet::CzetRender2DObject>(slot); }
  zet::CzetTexture* PatternSlot(int slot) override { return Fake<zet::CzetTexture>(slot); }

  // A distinct stand-in address per slot; nothing looks inside.
  template <class T>
  static T* Fake(int slot) {
    alignas(16) static unsigned char storage[16 * 1024];
    return reinterpret_cast<T*>(&storage[16 * (slot & 1023)]);
  }

  void Clear() {
    billboards.clear();
    sprites.clear();
    boxes.clear();
    models = 0;
  }

  std::vector<DrawnBillboard> billboards;
  std::vector<DrawnSprite> sprites;
  std::vector<plat::Vector3> boxes;
  int models = 0;
};

class CombatWorld : public ObjectWorld {
 protected:
  void SetUp() override {
    ObjectWorld::SetUp();
    previousSink_ = zet::SetDrawSink(&drawn);
    previousSpawns_ = SetDeathSpawns(&combatSpawns_);
  }
  void TearDown() override {
    SetDeathSpawns(previousSpawns_);
    zet::SetDrawSink(previousSink_);
    ObjectWorld::TearDown();
    SetPoolChunkGate(nullptr);
  }

  CombatSink drawn;

 private:
  CombatDeathSpawns combatSpawns_;
  zet::DrawSink* previousSink_ = nullptr;
  DeathSpawns* previousSpawns_ = nullptr;
};

}  // namespace combat_test
