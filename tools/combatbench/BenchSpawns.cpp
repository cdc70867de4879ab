#include "tools/combatbench/BenchSpawns.h"

#include "game/combat/EnemyDamageObject.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/frontend/ContinueScreen.h"
#include "game/player/Player.h"
#include "game/save/EffectSettings.h"
#include "game/save/Settings.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchScenery.h"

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
  AddExplosionSpawns(rows);
  AddEnemyWeaponSpawns(rows);
  AddWeaponHitSpawns(rows);
  AddPlayerWeaponSpawns(rows);
  AddArea1EnemySpawns(rows);
  AddArea1FleetSpawns(rows);
  AddArea2EnemySpawns(rows);
  AddBoss02Spawns(rows);
  AddArea3EnemySpawns(rows);
  AddBoss03Spawns(rows);
  AddArea4EnemySpawns(rows);
  AddArea5EnemySpawns(rows);
  AddBoss05Spawns(rows);
  AddLastBossSpawns(rows);
  AddBackgroundSpawns(rows);
  AddMediumEnemySpawns(rows);
  AddFogSpawns(rows);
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
        FireBullet(turret.bulletKind, at, 0.5f + 0.05f * static_cast<float>(i), turret.bulletSpeed);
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

// Dummies that blow up a second after they appear, one for each destruction
// class that makes an explosion (the giant blast has a row of its own); 12
// and 13 also drop gauge items. A lock-on sight and marker over a swaying
// target; a flash of the second light on a dummy; and a switch for
// "EFFECT_SIMPLE", which removes sparks, streaks, shards and flares.
void AddExplosionSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "explosions: every destruction class", 620, [] {
    const int32_t classes[] = {1, 2, 3, 5, 11, 12, 13, 14, 15, 17, 21, 22, 23};
    for (size_t i = 0; i < std::size(classes); ++i) {
      DummySpec s = At(-7.5f + 2.5f * static_cast<float>(i % 7), 4.0f - 5.0f * static_cast<float>(i / 7));
      s.life = 1;
      s.destructionClass = classes[i];
      new CBenchBoss(s, 60);
    }
  });
  Add(rows, "sights: lock-on over a swaying target", 700, [] {
    DummySpec s = At(0.0f, 3.0f);
    s.motion = DummyMotion::kSway;
    auto* target = new CBenchDummy(s);
    new CEnemyEffectCommon(target, kEffectMarkedSight, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    new CEnemyEffectCommon(target, kEffectLockOnMarker, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  });
  Add(rows, "light: a flash of the second light on a dummy", 760,
      [] { new CEnemyLight(kLightFlash, new CBenchDummy(At(-5.0f, -2.0f))); });
  Add(rows, "explosion 16: the giant blast", 800, [] {
    DummySpec s = At(0.0f, 2.0f);
    s.life = 1;
    s.destructionClass = kDestroyExplosion16;
    new CBenchBoss(s, 30);
  });
  Add(rows, "simple effects: switch on or off", -1,
      [] { SetSetting(EffectSimple() ? 0 : 1, SystemSetting::kEffectSimple); });
}

// Targets for the ship's shots and homing lasers (hold Z to fire, C for the
// lasers; `--only="weapon hits"` keeps the script to these rows): a column of
// small chain enemies straight above the ship for the chain's pop-ups,
// item droppers of both classes in the line of fire, a swaying blocker and a
// swaying armoured enemy that the shots only flash, and homing targets
// swaying along the top.
void AddWeaponHitSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "weapon hits: chain column", 400, [] {
    for (int i = 0; i < 10; ++i) {
      DummySpec s = At(0.0f, -1.5f + 1.1f * static_cast<float>(i));
      s.scale = 0.45f;
      s.halfExtent = 0.45f;
      s.harmGroup = kHarmNone;
      new CBenchDummy(s);
    }
  });
  Add(rows, "weapon hits: item droppers, classes 12 and 13", 520, [] {
    DummySpec s = At(0.0f, 1.0f);
    s.scale = 0.7f;
    s.halfExtent = 0.7f;
    s.life = 40;
    s.points = 300;
    s.harmGroup = kHarmNone;
    s.destructionClass = kDestroyWithItem;
    new CBenchDummy(s);
    s.position.z = 4.0f;
    s.destructionClass = kDestroyWithItemRing;
    new CBenchDummy(s);
  });
  Add(rows, "weapon hits: swaying blocker and armoured enemy", 600, [] {
    DummySpec s = At(-2.0f, 0.5f);
    s.motion = DummyMotion::kSway;
    s.speed = 0.05f;
    s.harmGroup = kHarmNone;
    s.shotHit = s.blastHit = kHitBlocks;
    s.homingTarget = s.saberTarget = 0;
    new CBenchDummy(s);
    s = At(2.0f, 3.5f);
    s.motion = DummyMotion::kSway;
    s.speed = 0.05f;
    s.harmGroup = kHarmNone;
    s.life = 60;
    s.armour = 13;  // the inner ways do nothing, the outer ones and the lasers little
    new CBenchDummy(s);
  });
  Add(rows, "weapon hits: homing targets along the top", 640, [] {
    for (int i = 0; i < 4; ++i) {
      DummySpec s = At(-6.0f + 4.0f * static_cast<float>(i), 6.5f - static_cast<float>(i % 2));
      s.motion = DummyMotion::kSway;
      s.speed = 0.04f + 0.01f * static_cast<float>(i);
      s.scale = 0.7f;
      s.halfExtent = 0.7f;
      s.harmGroup = kHarmNone;
      s.life = 60;
      s.points = 200;
      new CBenchDummy(s);
    }
  });
}

// Targets for the armer's saber, the buster rifle and the APPENDIX missiles
// (`--only="player weapons"`; they come after the recorded runs of the whole
// script): a wall of sturdy enemies that stops the rifle's beam, weak ones
// in front of it that the beam passes through, blade-stop enemies within the
// saber's reach, a turret whose bullets the missile burst turns into items,
// and homing targets along the top.
void AddPlayerWeaponSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "player weapons: sturdy wall and weak enemies", 720, [] {
    for (int i = 0; i < 3; ++i) {
      DummySpec s = At(-3.0f + 3.0f * static_cast<float>(i), 5.0f);
      s.harmGroup = kHarmNone;
      s.life = 3000;
      s.points = 1000;
      new CBenchDummy(s);
      s = At(-3.0f + 3.0f * static_cast<float>(i), 1.5f);
      s.scale = 0.5f;
      s.halfExtent = 0.5f;
      s.harmGroup = kHarmNone;
      s.life = 10;
      new CBenchDummy(s);
    }
  });
  Add(rows, "player weapons: blade-stop enemies within reach", 720, [] {
    for (const float x : {-2.5f, 2.5f}) {
      DummySpec s = At(x, -2.0f);
      s.harmGroup = kHarmNone;
      s.life = 400;
      s.points = 500;
      s.bladeStop = 1;
      new CBenchDummy(s);
    }
  });
  Add(rows, "player weapons: bullet turret", 720, [] {
    DummySpec s = At(6.0f, 3.0f);
    s.harmGroup = kHarmNone;
    s.life = 5000;
    s.homingTarget = 0;
    new CBenchTurret(s, 0, 0.08f, 12);
  });
  Add(rows, "player weapons: homing targets", 720, [] {
    for (int i = 0; i < 3; ++i) {
      DummySpec s = At(-5.0f + 5.0f * static_cast<float>(i), 7.0f);
      s.motion = DummyMotion::kSway;
      s.speed = 0.05f;
      s.scale = 0.7f;
      s.halfExtent = 0.7f;
      s.harmGroup = kHarmNone;
      s.life = 120;
      s.points = 300;
      new CBenchDummy(s);
    }
  });
}

// A background piece below the field carrying what the areas' scenery
// hangs on theirs: its stream of puffs, the sun far beyond it (the scene's
// key light, with a lens flare while it is in view), three kinds of lamps
// and a glow fading in around it.
void AddBackgroundSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "scenery: puffs, sun, lamps, glow", 380, [] {
    auto* piece = new CBenchScenery({-5.0f, -4.0f, -2.0f});
    new BackGroundBbObject001(piece, kBgSun, -4.0f, -20.0f, 14.0f, 0, 1.0f);
    for (const auto& [x, z] : {std::pair{1.6f, 0.0f}, {-1.6f, 0.0f}, {0.0f, 1.6f}})
      new BackGroundBbObject001(piece, kBgLamp, x, 0.6f, z, 0, 1.0f);
    new BackGroundBbObject001(piece, kBgPulseLamp, 0.0f, 0.8f, -1.6f, 4, 0.8f);
    new BackGroundBbObject001(piece, kBgPulseLampAdd, 2.2f, 0.8f, 1.2f, 2, 0.8f);
    new BackGroundBbObject001(piece, kBgGlow, 0.0f, -0.5f, 0.0f, 0, 1.0f);
  });
}

// One row per fog preset, from the menu only: choose it and press Z. The
// fog shows on what draws with fog (the dummies, the lamps); the flash
// (kind 2) whitens everything at once, then fades to the haze.
void AddFogSpawns(std::vector<BenchSpawn>& rows) {
  const std::pair<int32_t, const char*> presets[] = {
      {kFogBlack, "black, 20 to 240"},
      {kFogToNightBlue, "to night blue over 1000 frames"},
      {kFogFlash, "flash: white, then haze"},
      {kFogHaze, "haze, 20 to 100"},
      {kFogToHazeFar, "to far haze over 1000 frames"},
      {kFogHazeFar, "far haze, 70 to 120"},
      {kFogToHazeClear, "to clear haze over 100 frames"},
      {kFogToBlackLate, "to black after 2 s, over 200 frames"},
      {kFogToBlackNear, "to near black over 50 frames"},
      {kFogBlackNear, "near black, 0 to 80"},
      {kFogToWhiteOut, "white-out over 180 frames"},
      {kFogToSteelBlue, "to steel blue over 300 frames"},
      {kFogToViolet, "to violet over 30 frames"},
      {kFogToVioletAlt, "to violet (second kind)"},
      {kFogRoseClear, "rose, 0 to 240"},
  };
  for (const auto& preset : presets) {
    const int32_t kind = preset.first;
    Add(rows, "fog " + std::to_string(kind) + ": " + preset.second, -1, [kind] { new CEnemyFog(kind); });
  }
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
