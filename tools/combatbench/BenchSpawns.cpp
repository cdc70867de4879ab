#include "tools/combatbench/BenchSpawns.h"

#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyLifeGauge.h"
#include "game/combat/NormalAttack.h"
#include "game/player/Player.h"
#include "game/screen/ContinueScreen.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tools/combatbench/BenchDummies.h"

namespace {

DummySpec At(float x, float z) {
  DummySpec s;
  s.position = {x, 0.0f, z};
  return s;
}

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn)});
}

std::vector<BenchSpawn> MakeBenchSpawns() {
  std::vector<BenchSpawn> rows;
  AddDummySpawns(rows);
  AddTurretSpawns(rows);
  AddEmitterOwnerSpawns(rows);
  AddEnemyBulletSpawns(rows);
  AddHitBoxAndGaugeSpawns(rows);
  AddStatusScreenSpawns(rows);
  return rows;
}

}  // namespace

const std::vector<BenchSpawn>& GetBenchSpawns() {
  static const std::vector<BenchSpawn> rows = MakeBenchSpawns();
  return rows;
}

// One dummy for each combination of words the weapons and the ship tell apart.
void AddDummySpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "dummy: plain", 30, [] { new CBenchDummy(At(-7.5f, 4.0f)); });
  Add(rows, "dummy: armoured, item on death", 40, [] {
    DummySpec s = At(-2.5f, 4.0f);
    s.life = 30;
    s.armour = 5;
    s.points = 500;
    s.destructionClass = kDestroyWithItem;
    new CBenchDummy(s);
  });
  Add(rows, "dummy: blocks shots and blasts", 50, [] {
    DummySpec s = At(2.5f, 4.0f);
    s.shotHit = s.blastHit = kHitBlocks;
    s.homingTarget = s.saberTarget = 0;
    new CBenchDummy(s);
  });
  Add(rows, "dummy: boss-like, blade stop", 60, [] {
    DummySpec s = At(7.5f, 4.0f);
    s.scale = 1.5f;
    s.halfExtent = 1.5f;
    s.life = 300;
    s.points = 10000;
    s.chainByte = 0;
    s.bladeStop = 1;
    s.destructionClass = kDestroyExplosion16;
    new CBenchDummy(s);
  });
  Add(rows, "dummy: swaying homing target", 70, [] {
    DummySpec s = At(0.0f, 2.0f);
    s.motion = DummyMotion::kSway;
    new CBenchDummy(s);
  });
  Add(rows, "dummy: shots only, no homing or saber", -1, [] {
    DummySpec s = At(-4.0f, -3.0f);
    s.blastHit = kHitNone;
    s.homingTarget = s.saberTarget = 0;
    new CBenchDummy(s);
  });
  Add(rows, "dummy: harmless to touch", -1, [] {
    DummySpec s = At(4.0f, -3.0f);
    s.harmGroup = kHarmNone;
    new CBenchDummy(s);
  });
  Add(rows, "reflector", 80, [] { new CBenchDummy(ReflectorSpec({-3.0f, 0.0f, -1.0f})); });
  Add(rows, "rammer", 90, [] { new CBenchDummy(RammerSpec({6.0f, 0.0f, 12.0f})); });
}

// A row of turrets along the top of the field, one per enemy bullet kind,
// each firing its kind at the ship once a second.
void AddTurretSpawns(std::vector<BenchSpawn>& rows) {
  constexpr int32_t kBulletKinds = 18;
  for (int32_t kind = 0; kind < kBulletKinds; ++kind) {
    Add(rows, "turret: bullet kind " + std::to_string(kind), 120 + 4 * kind, [kind] {
      DummySpec s = At(-8.5f + static_cast<float>(kind), 6.5f);
      s.scale = 0.5f;
      s.halfExtent = 0.5f;
      new CBenchTurret(s, kind, 0.15f, 60);
    });
  }
}

// Owners for the shot emitters to hang on; each emitter kind adds the rows
// that attach it.
void AddEmitterOwnerSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "emitter owner: aims at the ship", 200, [] { new CBenchEmitterOwner(At(-7.0f, 1.0f), OwnerScript{}); });
  Add(rows, "emitter owner: turning aim, stops at 300", 210, [] {
    OwnerScript script;
    script.aimAtPlayer = false;
    script.aimTurn = 0.01f;
    script.stopAfter = 300;
    new CBenchEmitterOwner(At(7.0f, 1.0f), script);
  });
}

// Ring turrets, one per enemy bullet kind, in six columns and three rows
// over the field, each firing a slow ring of twelve every second and a half:
// the animated cells, the spinning kinds, the needles along their heading,
// the heavy bullet speeding up with its trail, the invisible kind 9. And a
// fan that flies off the right of the field, where the bullets turn
// harmless and fade out.
void AddEnemyBulletSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "bullets: rings of every kind", 330, [] {
    for (int32_t kind = 0; kind < kNormalAttackKinds; ++kind) {
      DummySpec s = At(-8.75f + 3.5f * static_cast<float>(kind % 6), 5.5f - 4.5f * static_cast<float>(kind / 6));
      s.scale = 0.4f;
      s.halfExtent = 0.4f;
      new CBenchTurret(s, kind, 0.04f, 90, RingFire(12));
    }
  });
  Add(rows, "bullets: fan off the field", 340, [] {
    DummySpec s = At(10.0f, -2.0f);
    s.scale = 0.5f;
    s.halfExtent = 0.5f;
    new CBenchTurret(s, 12, 0.25f, 45, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      for (int i = -3; i <= 3; ++i) {
        static_cast<void>(new CENormalAttack(turret.bulletKind, at.x, at.z, 0.5f + 0.05f * static_cast<float>(i),
                                             turret.bulletSpeed));
      }
    });
  });
}

// Two dummy bosses losing life, each with its gauge (rows 0 and 1, stacked
// at y 36 and 52) and the first with the label; and a turning dummy with
// four hit-box children, every box drawn as an outline.
void AddHitBoxAndGaugeSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "boss gauges: two stacked", 350, [] {
    DummySpec s = At(-4.0f, 2.5f);
    s.scale = 1.5f;
    s.halfExtent = 1.5f;
    s.life = 300;
    auto* first = new CBenchBoss(s, 2);
    new CEnemyLifeGauge(first, kGaugeFrame, 0);
    new CEnemyLifeGauge(first, kGaugeLabel, 0);
    s.position.x = 4.0f;
    s.life = 200;
    new CEnemyLifeGauge(new CBenchBoss(s, 5), kGaugeFrame, 1);
  });
  Add(rows, "hit boxes: turning parent", 360, [] {
    DummySpec s = At(0.0f, -3.5f);
    s.scale = 1.2f;
    s.halfExtent = 1.2f;
    auto* parent = new CBenchDummy(s);
    parent->yawVelocity = 0.02f;
    for (const auto& [x, z] : {std::pair{2.5f, 0.0f}, {-2.5f, 0.0f}, {0.0f, 2.5f}, {0.0f, -2.5f}})
      new CEnemyDamageObject(parent, x, 0.0f, z, 0.5f, 0.5f, 0.5f);
    new CBenchBoxOutlines(parent);
  });
}

namespace {

// What takes the ship's last hit: an enemy attack, gone at once.
class CBenchFinalHit : public CEnemyRender3D {
 public:
  CBenchFinalHit() : CEnemyRender3D(0) {
    hitFlags.playerHarm = kHarmAttack;
    life = 1;
  }
  void Move() override { KillObject(this); }
};

// The last ship lost with the credits given: the continue screen opens 60
// frames after the explosion (or, without a credit, the game-over caption).
void LoseLastShip(int32_t credits) {
  CEnemyPlayer* ship = GetPlayerShip();
  if (ship == nullptr || ship->state != kPlayerPlay) return;
  gGameState->ships = 1;
  gGameState->credits = credits;
  ship->hitsLeft = 1;
  ship->TakeHit(new CBenchFinalHit);
}

}  // namespace

// Menu rows only (they end the bench's endless ships): the score and status
// display, the continue screen and the game-over caption. They sit last, so
// that A from the first row reaches them.
void AddStatusScreenSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "status display: slide in / out", -1,
      [] { gGameState->statusDisplay = gGameState->statusDisplay != 0 ? 0 : 1; });
  Add(rows, "status display: full gauge, x16.9, 9 ships, 10 digits", -1, [] {
    gGameState->ships = 9;
    gGameState->score = 1234567890;
    if (CEnemyPlayer* ship = GetPlayerShip()) {
      ship->gauge = kGaugeMax;
      ship->multiplier = 16.9f;
    }
  });
  Add(rows, "continue: last ship lost, 3 credits", -1, [] { LoseLastShip(3); });
  Add(rows, "continue: last ship lost, no credit", -1, [] { LoseLastShip(0); });
  Add(rows, "game over caption", -1, [] { new CGameOverCtrl; });
}
