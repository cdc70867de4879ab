#pragma once
// A clean object world for one test: empty lists, a fresh game system,
// neutral globals, and recording stand-ins for drawing and death spawns.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/app/GameReset.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/EnemyClipBySec.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace core_test {

// Every hook of the pass appends "name:Operation" here.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// The live bullet-clearing spheres; `moves` picks those that have had that
// many updates (a sphere made by an object of list B has had none at the
// end of the pass that made it, one made in list A one).
inline std::vector<CEnemyPlayerEnemybulletBunishCheck*> LiveSpheres(int moves) {
  std::vector<CEnemyPlayerEnemybulletBunishCheck*> found;
  for (CEnemyGlobal* o : gObjectListA) {
    auto* s = dynamic_cast<CEnemyPlayerEnemybulletBunishCheck*>(o);
    if (s != nullptr && !s->IsDead() && s->workInt[0] == moves) found.push_back(s);
  }
  return found;
}

// A ship that holds gPlayer and the hold flags and does nothing else: in
// its reset state, without its visible parts.
inline CEnemyPlayer* MakeQuietShip() {
  const size_t beforeA = gObjectListA.size(), beforeB = gObjectListB.size();
  auto* ship = new CEnemyPlayer;
  ship->state = kPlayerReset;
  for (auto [list, before] : {std::pair{&gObjectListA, beforeA}, std::pair{&gObjectListB, beforeB}}) {
    for (auto it = std::next(list->begin(), static_cast<std::ptrdiff_t>(before)); it != list->end(); ++it) {
      if (*it != ship) KillObject(*it);
    }
  }
  DeleteDeadObjects();
  return ship;
}

// Stands in for any model slot; the game core never looks inside.
inline zet::CzetRender3DObject* FakeModel() {
  alignas(16) static unsigned char storage[16];
  return reinterpret_cast<zet::CzetRender3DObject*>(storage);
}
inline zet::CzetTexture* FakeTexture() {
  alignas(16) static unsigned char storage[16];
  return reinterpret_cast<zet::CzetTexture*>(storage);
}

// A 3D object whose hooks are traced and whose Move runs a test's lambda.
class Probe : public CEnemyRender3D {
 public:
  Probe(std::string probeName, uint8_t layer = 0) : CEnemyRender3D(layer), name(std::move(probeName)) {}
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override {
    Log("Collide");
    ++collisions;
    seenTargets.clear();
    for (const HitListEntry& t : targets) seenTargets.push_back(t.object);
    if (onCollide) onCollide(*this, entry, targets);
  }
  void CollideAmongTargets(HitListEntry&, HitList&) override { Log("CollideAmong"); }
  void Move() override {
    Log("Move");
    ++moves;
    if (onMove) onMove(*this);
  }
  void ApplyVelocity() override {
    Log("ApplyVelocity");
    CEnemyRender3D::ApplyVelocity();
  }
  void CheckDeath() override {
    Log("CheckDeath");
    CEnemyRender3D::CheckDeath();
  }
  void CheckOffScreen() override { Log("CheckOffScreen"); }
  void InheritHitFlash() override {
    Log("InheritHitFlash");
    CEnemyRender3D::InheritHitFlash();
  }
  void Draw() override {
    Log("Draw");
    ++draws;
    CEnemyRender3D::Draw();
  }
  void Log(const char* op) { Trace().push_back(name + ":" + op); }

  std::string name;
  int moves = 0, draws = 0, collisions = 0;
  std::vector<CEnemyGlobal*> seenTargets;
  std::function<void(Probe&)> onMove;
  std::function<void(Probe&, HitListEntry&, HitList&)> onCollide;
};

struct DrawCall {
  std::string what;
  int32_t blendMode;
  float colour[4];
};

class RecordingSink : public zet::DrawSink {
 public:
  int DrawSprite(zet::SpriteDrawBlock& b, zet::CzetRender2DObject*) override {
    calls.push_back({"sprite", b.blendMode, {}});
    return 1;
  }
  int DrawModel(zet::ModelDrawBlock& b, zet::CzetRender3DObject*) override { return Model("model", b); }
  int DrawModelWithMatrix(zet::ModelDrawBlock& b, zet::CzetRender3DObject*) override {
    return Model("model with matrix", b);
  }
  int DrawBillboard(zet::BillboardForm form, zet::BillboardDrawBlock& b) override {
    calls.push_back({"billboard " + std::to_string(static_cast<int>(form)), b.blendMode, {}});
    return 1;
  }
  int Model(const char* what, const zet::ModelDrawBlock& b) {
    calls.push_back({what, b.blendMode, {b.red, b.green, b.blue, b.alpha}});
    return 1;
  }
  std::vector<DrawCall> calls;
};

// Records what dying objects would spawn, one line per call.
class RecordingSpawns : public DeathSpawns {
 public:
  void Explosion(int32_t kind, const CEnemyRender3D&) override { log.push_back("explosion " + std::to_string(kind)); }
  void GaugeItem(plat::Vector3, float vx, float vz) override {
    log.push_back("item");
    items.push_back({vx, 0.0f, vz});
  }
  void EnemyBullet(int32_t kind, plat::Vector3, float heading, float speed) override {
    log.push_back("bullet " + std::to_string(kind));
    bullets.push_back({heading, speed});
  }
  void CommonEffect(int32_t kind, CEnemyGlobal*, plat::Vector3, int32_t parameter) override {
    log.push_back("effect " + std::to_string(kind) + " " + std::to_string(parameter));
  }
  std::vector<std::string> log;
  std::vector<plat::Vector3> items;
  struct Bullet {
    float heading, speed;
  };
  std::vector<Bullet> bullets;
};

class ObjectWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    gMapScrollEnabled = 1;
    system_ = new CEnemySystem;
    gEnemySystem = system_;
    previousSink_ = zet::SetDrawSink(&sink);
    previousSpawns_ = SetDeathSpawns(&spawns);
    for (SoundEffectRequest& r : gSoundEffectRequests) r = SoundEffectRequest{1, 0, 0};
    Trace().clear();
  }
  void TearDown() override {
    ResetGameState();
    delete system_;
    gEnemySystem = nullptr;
    zet::SetDrawSink(previousSink_);
    SetDeathSpawns(previousSpawns_);
  }

  // A hitter or target that collision can reach.
  static void MakeCollidable(CEnemyGlobal* o, uint8_t listChoice) {
    o->listChoice = listChoice;
    o->halfExtentX = o->halfExtentZ = 0.5f;
    o->hitFlags.shotHit = 1;
  }

  CEnemySystem* system_ = nullptr;
  RecordingSink sink;
  RecordingSpawns spawns;

 private:
  zet::DrawSink* previousSink_ = nullptr;
  DeathSpawns* previousSpawns_ = nullptr;
};

}  // namespace core_test
