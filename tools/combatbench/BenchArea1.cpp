// Area 1's enemies alone, from script frame 900 (after every recorded run of
// the script): the small craft that fly straight down, the platform with its
// twin gun, the ring drone, the allied fly-by, and an enemy carrier with its
// docked turrets on a still stand-in of the stage (no drift, no turn); a
// menu row destroys its turrets, after which it can be shot down.
#include "game/areas/area1/FleetObject.h"
#include "game/areas/common/GEnemyP001.h"
#include "game/areas/common/GEnemyS002.h"
#include "game/combat/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

// What the area's scenery hangs below, standing still: its world matrix is
// the identity, its drift and sub-state 0.
class CBenchStage : public CEnemyRender3D {
 public:
  CBenchStage() : CEnemyRender3D(0) {
    SetModel(this, kModelPlaceholder);
    listChoice = 0;
    hitFlags = HitFlags{};
    modelBlock.worldMatrixFlag = 1;
  }
  void Move() override {}
};

}  // namespace

void AddArea1Spawns(std::vector<BenchSpawn>& rows) {
  rows.push_back({"area 1: small craft straight, to the ship, away", 900, [] {
                    new GEnemyS002(kSmallStraightToShip, 9, nullptr);
                    new GEnemyS002(kSmallStraight, 15, nullptr);
                    new GEnemyS002(kSmallStraightAway, 21, nullptr);
                  }});
  rows.push_back({"area 1: platform and its twin gun", 930, [] { new GEnemyS002(kSmallPlatform, 12, nullptr); }});
  rows.push_back({"area 1: ring drone", 960,
                  [] { new GEnemyP001(kCraftRingDrone, nullptr, -6.0f, 0.0f, 6.0f, 0.01f, 0.0f, 0.0f); }});
  rows.push_back({"area 1: allied fly-by", 990,
                  [] { new GEnemyP001(kCraftFlyBy, nullptr, -4.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.0f); }});
  rows.push_back({"area 1: enemy carrier and its docked turrets", 1020,
                  [] { new CEnemyFleetObjec(new CBenchStage, kFleetEnemyCarrierLeft, -20.0f, -1.2f, 20.0f); }});
  rows.push_back({"area 1: destroy the carriers' docked turrets", -1, [] {
                    for (CEnemyGlobal* o : gObjectListA) {
                      auto* turret = dynamic_cast<GEnemyS002*>(o);
                      if (turret != nullptr && turret->kind == kSmallDockedTurret && !o->IsDead()) turret->life = 0;
                    }
                  }});
}
