// The final boss on the bench, in area 5's place (`--area=5`,
// `--only="area 5 final boss"`): the whole fight as the area boss calls it
// in, and the same fight hastened by taking each target's life once it has
// shown what it does: the front after its beams, the body halves after the
// body's streams, the arm roots once the seeker bits have come, the body
// after its curtains; then the destruction and its finale glow. Without a
// stage to tell, the game does not end with it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area5/Area5.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

using B = GSLastBoss;
using P = GSLastBossparts;

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea5.number});
}

void Take(int32_t kind) {
  for (CEnemyGlobal* o : gObjectListA) {
    auto* part = dynamic_cast<GSLastBossparts*>(o);
    if (part != nullptr && part->kind == kind && !part->IsDead()) part->life = 0;
  }
}

// Calls the final boss in and, paced, takes its targets' lives at fixed
// frames of their battles. Goes with the boss's controller.
class CBenchLastBoss : public CEnemyRender3D {
 public:
  explicit CBenchLastBoss(bool paced) : CEnemyRender3D(0), paced_(paced) {
    SetModel(this, kModelPlaceholder);
    controller_ = MakeGSLastBoss(nullptr);
  }

  void Move() override {
    if (!controller_.Live()) {
      KillObject(this);
      return;
    }
    if (!paced_) return;
    for (CEnemyGlobal* o : gObjectListA) {
      auto* body = dynamic_cast<GSLastBoss*>(o);
      if (body != nullptr && body->kind == B::kBody && !body->IsDead()) Pace(*body);
    }
  }

 private:
  static void Pace(GSLastBoss& body) {
    const int32_t state = body.workInt[B::kState];
    const int32_t frame = body.workInt[B::kFrame];
    if (state == B::kFrontFight && frame == 1200) Take(P::kFront);
    if (state == B::kFirstBattle && frame == 1100) {
      Take(P::kHalfLeft);
      Take(P::kHalfRight);
    }
    if (state == B::kArmBattle && frame == 900) {
      for (int32_t kind : {P::kRootLeft, P::kRootRight}) Take(kind);
    }
    if (state == B::kFinalBattle && frame == 1500) body.life = 0;
  }

  bool paced_;
  ObjectRef<> controller_;
};

}  // namespace

void AddLastBossSpawns(std::vector<BenchSpawn>& rows) {
  // After the area's enemies have had their turn on the script.
  Add(rows, "area 5 final boss: the fight, each target giving way once it has fired", 2600,
      [] { new CBenchLastBoss(true); });
  Add(rows, "area 5 final boss: the whole fight, every battle to its time limit", -1,
      [] { new CBenchLastBoss(false); });
}
