// Area 2's boss on the bench, in area 2's place (`--area=2`,
// `--only="area 2 boss"`): the whole fight as the stage starts it, and the
// same fight hastened by taking each target's life once it has shown what
// it does, so that every stage of the fight passes in about
// seventy seconds: the shield stage, the arming, the first attack with its
// escort ships and their wrecks, the roll-over, the second form with its
// bits and beam, and the destruction.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/Log.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/scenery/EnemyLight.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea2.number});
}

// The boss's stage on the bench: it makes the boss with itself as the
// stage, logs the boss's signal, and keeps the standard light on once the
// boss's entrance has dimmed it, as an area's scenery does. Paced, it takes
// the life of the boss's targets at fixed frames of their stage: the
// shields at 700 of the shield stage (after the batteries, hatches and
// shields have fired), the escort ships at 300 of the first attack (after
// their shells, so their wrecks' claws and fans show), the first form at
// the end of its first cycle, the second form likewise. Goes with the boss.
class CBenchBossStage : public CStageController {
 public:
  explicit CBenchBossStage(bool paced) : CStageController(StandIn{}), paced_(paced) {
    SetModel(this, kModelPlaceholder);
    controller_ = MakeGSBoss02(this);
    new CEnemyLight(kLightStandard, this);
  }

  void Move() override {
    if (SubState() != signals_) {
      signals_ = SubState();
      zet::WriteLogF("Bench\tBoss signal;\t%d", signals_);
    }
    if (!controller_.Live()) {
      KillObject(this);
      return;
    }
    if (!paced_) return;
    for (CEnemyGlobal* o : gObjectListA) {
      auto* part = dynamic_cast<GSBoss02*>(o);
      if (part == nullptr || part->IsDead()) continue;
      if (part->kind == GSBoss02::kBody || part->kind == GSBoss02::kSecondForm) Pace(*part);
    }
  }

 private:
  static void Take(int32_t kind) {
    for (CEnemyGlobal* o : gObjectListA) {
      auto* part = dynamic_cast<GSBoss02*>(o);
      if (part != nullptr && part->kind == kind && !part->IsDead()) part->life = 0;
    }
  }

  static void Pace(GSBoss02& body) {
    const int32_t phase = body.workInt[GSBoss02::kPhase];
    const int32_t frame = body.workInt[GSBoss02::kFrame];
    if (body.kind == GSBoss02::kBody && phase == GSBoss02::kShieldStage && frame == 700) {
      Take(GSBoss02::kShieldLeft);
      Take(GSBoss02::kShieldRight);
    }
    if (body.kind == GSBoss02::kBody && phase == GSBoss02::kFirstAttack && frame == 300) {
      Take(GSBoss02::kEscortLeft);
      Take(GSBoss02::kEscortRight);
    }
    if (phase == (body.kind == GSBoss02::kBody ? GSBoss02::kFirstAttack : GSBoss02::kSecondAttack) &&
        frame == GSBoss02::kAttackCycle - 20) {
      body.life = 0;
    }
  }

  bool paced_;
  int32_t signals_ = 0;
  ObjectRef<GSBoss02> controller_;
};

}  // namespace

void AddBoss02Spawns(std::vector<BenchSpawn>& rows) {
  // After the area's enemies have had their turn on the script.
  Add(rows, "area 2 boss: the fight, each target giving way once it has fired", 5600,
      [] { new CBenchBossStage(true); });
  Add(rows, "area 2 boss: the whole fight, every stage to its time-out", -1, [] { new CBenchBossStage(false); });
}
