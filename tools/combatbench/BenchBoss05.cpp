// Area 5's boss on the bench, in area 5's place (`--area=5`,
// `--only="area 5 boss"`): the whole fight as the scroll master starts it
// (here without a master, so no final boss follows), and the same fight
// hastened by taking each target's life once it has shown what it does:
// the head after its first cycle's beam rings, the core after its first
// turn's leg lasers and volleys.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area5/Area5.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/scenery/EnemyLight.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

// The head gives way when its first cycle's last beam ring has fired, the
// core when the first turn's volleys are over.
constexpr int32_t kHeadGivesWayAt = 2300;
constexpr int32_t kCoreGivesWayAt = 1500;

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea5.number});
}

// Keeps the standard light on as the area's scenery does and, paced, takes
// the targets' life at their frames. Goes with the boss's controller.
class CBenchBoss05Pacer : public CEnemyRender3D {
 public:
  explicit CBenchBoss05Pacer(bool paced) : CEnemyRender3D(0), paced_(paced) {
    SetModel(this, kModelPlaceholder);
    controller_ = static_cast<GSBoss05*>(MakeGSBoss05(nullptr));
    new CEnemyLight(kLightStandard, this);
  }

  void Move() override {
    if (!controller_.Live()) {
      KillObject(this);
      return;
    }
    if (!paced_) return;
    for (CEnemyGlobal* o : gObjectListA) {
      auto* piece = dynamic_cast<GSBoss05*>(o);
      if (piece == nullptr || piece->IsDead()) continue;
      const int32_t frame = piece->workInt[GSBoss05::kFrame];
      const int32_t state = piece->workInt[GSBoss05::kState];
      if (piece->kind == GSBoss05::kHead && state == GSBoss05::kHeadFirstPhase && frame == kHeadGivesWayAt)
        piece->life = 0;
      if (piece->kind == GSBoss05::kCore) {
        const GSBoss05* group = piece->Group();
        if (group != nullptr && group->workInt[GSBoss05::kState] == GSBoss05::kSecondPhase &&
            group->workInt[GSBoss05::kFrame] == kCoreGivesWayAt)
          piece->life = 0;
      }
    }
  }

 private:
  bool paced_;
  ObjectRef<GSBoss05> controller_;
};

}  // namespace

void AddBoss05Spawns(std::vector<BenchSpawn>& rows) {
  // After the area's enemies have had their turn on the script.
  Add(rows, "area 5 boss: the fight, each target giving way once it has fired", 2600,
      [] { new CBenchBoss05Pacer(true); });
  Add(rows, "area 5 boss: the whole fight, each phase to its time limit", -1, [] { new CBenchBoss05Pacer(false); });
}
