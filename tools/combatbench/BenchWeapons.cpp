// The enemy weapons' rows: an emitter owner cycling through every emitter
// kind, homing lasers of every mode, the special attacks, missiles of every
// kind with their smoke, mines and bombs, and reflectors in the way of beams
// and reflecting lasers. They start after the recorded run of the script.
#include "engine/math/EngineMath.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/combat/SpAttack.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectRef.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

DummySpec At(float x, float z) {
  DummySpec s;
  s.position = {x, 0.0f, z};
  s.scale = 0.6f;
  s.halfExtent = 0.6f;
  s.life = 1000;  // the ship's shots should not end the show
  return s;
}

// Hangs one shot emitter after another on itself, each kind for 200 frames:
// the fire word is up for the first 160 (long enough for the beam to warn,
// flare and fade), and the aim follows the ship.
class CBenchEmitterCycler : public CBenchDummy {
 public:
  static constexpr int32_t kCycle = 200;
  static constexpr int32_t kFiring = 160;

  explicit CBenchEmitterCycler(const DummySpec& s) : CBenchDummy(s) {}

  void Move() override {
    CBenchDummy::Move();
    const int32_t phase = (Frame() - 1) % kCycle;
    if (phase == 0) {
      if (CEnemyGlobal* old = emitter.Live()) KillObject(old);
      const int32_t kind = ((Frame() - 1) / kCycle) % 8;
      constexpr float kSpeeds[8] = {0.2f, 0.15f, 0.15f, 0.35f, 0.0f, 0.0f, 0.0f, 0.0f};
      emitter = new CEneyShotPutEnemy(this, kind, 0.0f, 0.0f, -1.0f, kSpeeds[kind], 0.0f);
    }
    // The owner's rhythm: kinds 0 and 1 every sixth frame, the orb and the
    // laser every 30th, the beam on every frame.
    const auto* shot = static_cast<const CEneyShotPutEnemy*>(emitter.Get());
    const int32_t every = shot == nullptr ? 1 : (shot->kind <= kEmitFan ? 6 : (shot->kind <= kEmitLaser ? 30 : 1));
    workInt[kWorkIntFireWord] = phase < kFiring && phase % every == 0 ? 1 : 0;
    if (shot != nullptr && shot->kind == kEmitBeam) workInt[kWorkIntFireWord] = phase < kFiring ? 1 : 0;
    plat::Vector3 ship{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(ship);
    workFloat[kWorkFloatEmitterAim] = zet::GetDirectionAngle(GetPosition(), ship);
  }

  ObjectRef<> emitter;
};

// Sets its target's life to 0 after a number of frames, as the ship's
// weapons would, then goes.
class CBenchShootDown : public CEnemyRender3D {
 public:
  CBenchShootDown(CEnemyGlobal* target, int32_t frames) : CEnemyRender3D(1), target_(target), frames_(frames) {}
  void Move() override {
    if (--frames_ > 0) return;
    if (CEnemyGlobal* t = target_.Live()) t->life = 0;
    KillObject(this);
  }

 private:
  ObjectRef<> target_;
  int32_t frames_;
};

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn)});
}

}  // namespace

void AddEnemyWeaponSpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "weapons: emitter owner cycling kinds 0-7", 620, [] { new CBenchEmitterCycler(At(0.0f, 5.0f)); });

  // Every steering mode at once, fanned down the field, in the four colours.
  Add(rows, "weapons: homing lasers of every mode", 630, [] {
    new CBenchTurret(At(-7.0f, 6.0f), 0, 0.0f, 150, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      for (int32_t mode = kHomingChase; mode <= kHomingSnapTwice; ++mode) {
        const float heading = 1.0f - 0.05f * static_cast<float>(mode - 5);
        new CEHomingLaser001(mode % 4, mode, at.x, 0.0f, at.z - 1.0f, heading, 0.15f, 8, 0.02f);
      }
    });
  });

  Add(rows, "weapons: pillar, blast, barrier orb, launcher orb", 640, [] {
    new CBenchTurret(At(-9.0f, -5.5f), 0, 0.0f, 200, [](CBenchTurret&) {
      new CESpecialAttack(kSpecialPillar, -6.0f, 0.0f, -3.0f, 0.0f, 0.0f, 0.0f);
      new CESpecialAttack(kSpecialBlast, -2.0f, 0.0f, -3.0f, 0.0f, 0.0f, 0.0f);
      new CESpecialAttack(kSpecialBarrier, 3.0f, 0.0f, 6.0f, 0.0f, 0.0f, -0.03f);
      new CESpecialAttack(kSpecialLauncher, 7.0f, 0.0f, 6.0f, 0.0f, 0.0f, -0.05f);
    });
  });

  // Kinds 0 to 9 across the top (kind 3 out of the ground, kind 8 from the
  // right, high up); the heavy missile is shot down 60 frames out.
  Add(rows, "weapons: missiles of every kind with smoke", 650, [] {
    new CBenchTurret(At(9.0f, 6.5f), 0, 0.0f, 240, [](CBenchTurret&) {
      for (int32_t kind = kMissileHoming; kind <= kMissileQuick; ++kind) {
        const float x = -9.0f + 2.0f * static_cast<float>(kind);
        const float y = kind == kMissileFromGround ? -4.0f : (kind == kMissileScripted ? 10.0f : 0.0f);
        auto* missile = new CEneyMissile(kind, x, y, 7.0f, 1.0f, 0.25f, 0.03f);
        if (kind == kMissileHeavy) new CBenchShootDown(missile, 60);
      }
    });
  });

  Add(rows, "weapons: mines and bombs", 660, [] {
    new CBenchTurret(At(6.0f, 3.0f), 0, 0.0f, 150, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      new CEnemyWeapons(&turret, kWeaponMine, at.x - 1.0f, 0.0f, at.z, -0.05f, 0.0f, 0.0f);
      new CEnemyWeapons(&turret, kWeaponBomb, at.x, 0.0f, at.z - 1.0f, -0.04f, 0.0f, -0.02f);
    });
  });

  // A reaching beam (kind 0 head) and a heavy one (kind 4) held on
  // reflectors, and a reflecting laser glancing off a third.
  Add(rows, "weapons: reflectors against beams and mode-2 lasers", 670, [] {
    new CBenchDummy(ReflectorSpec({-5.0f, 0.0f, -2.0f}));
    new CBenchDummy(ReflectorSpec({5.0f, 0.0f, -2.0f}));
    new CBenchDummy(ReflectorSpec({0.0f, 0.0f, -3.0f}));
    new CBenchTurret(At(-5.0f, 4.0f), 0, 0.0f, 1, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      new CEneyBeam(&turret, nullptr, kBeamHead, at.x, 0.0f, at.z - 1.0f, 1.0f, 0, 19, 0.5f, 1.0f);
    });
    new CBenchTurret(At(5.0f, 4.0f), 0, 0.0f, 1, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      new CEneyBeam(&turret, nullptr, kBeamHeadHeavy, at.x, 0.0f, at.z - 1.0f, 0.0f, 1.0f, 0.0f, 0, 19, 1.0f, 1.0f);
    });
    new CBenchTurret(At(0.0f, 4.0f), 0, 0.0f, 40, [](CBenchTurret& turret) {
      const plat::Vector3 at = turret.GetPosition();
      new CEHomingLaser001(2, kHomingReflect, at.x, 0.0f, at.z - 1.0f, 1.02f, 0.25f, 8, 0.0f);
    });
  });
}
