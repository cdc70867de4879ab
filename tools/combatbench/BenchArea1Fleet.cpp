// Area 1's small craft and its fleet's enemy carrier alone, after the rows
// of its other enemies (BenchArea1.cpp): the tumbling craft and the
// platform with its twin gun as the map makes them, the ring drone and the
// allied fly-by, and an enemy carrier with its docked turrets on a still
// stand-in of the stage (no drift, no turn); a menu row destroys its
// turrets, after which it can be shot down.
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/StageController.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

// What the area's scenery hangs below, standing still: its world matrix is
// the identity, its drift and sub-state 0.
class CBenchStage : public CStageController {
 public:
  CBenchStage() : CStageController(StandIn{}) {
    SetModel(this, kModelPlaceholder);
    listChoice = 0;
    hitFlags = HitFlags{};
    modelBlock.worldMatrixFlag = 1;
  }
  void Move() override {}
};

}  // namespace

void AddArea1FleetSpawns(std::vector<BenchSpawn>& rows) {
  rows.push_back({"area 1: tumbling craft (ids 22, 25, 26)", 2500, [] {
                    EnemyFactoryArea01 factory;
                    factory.CreateEnemy(25, 9);
                    factory.CreateEnemy(22, 15);
                    factory.CreateEnemy(26, 21);
                  }});
  rows.push_back({"area 1: platform with a twin gun (id 19)", 2560, [] { EnemyFactoryArea01().CreateEnemy(19, 12); }});
  rows.push_back({"area 1: ring drone", 2620,
                  [] { new GEnemyP001(kCraftRingDrone, nullptr, -6.0f, 0.0f, 6.0f, 0.01f, 0.0f, 0.0f); }});
  rows.push_back({"area 1: allied fly-by", 2650,
                  [] { new GEnemyP001(kCraftFlyBy, nullptr, -4.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.0f); }});
  rows.push_back({"area 1: the fleet's enemy carrier and its docked turrets", 2700,
                  [] { new CEnemyFleetObjec(new CBenchStage, kFleetEnemyCarrierLeft, -20.0f, -1.2f, 20.0f); }});
  rows.push_back({"area 1: destroy the fleet carriers' docked turrets", -1, [] {
                    for (CEnemyGlobal* o : gObjectListA) {
                      auto* turret = dynamic_cast<GEnemyS002*>(o);
                      if (turret != nullptr && turret->kind == kSmallDockedTurret && !o->IsDead()) turret->life = 0;
                    }
                  }});
}
