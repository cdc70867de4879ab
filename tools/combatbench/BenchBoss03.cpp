// Area 3's boss on the bench, in area 3's place (`--area=3`,
// `--only="area 3 boss"`): the ground unit through the stage's phases as
// the stage would raise them (its entrance, the pendulum's launches and
// salvos, the turn with its batteries and guns, the last stand with the
// large battery's beam), then its defeat, the drive off and the last
// explosion, and the flying unit's take-off and attack script. Paced, the
// turn's targets and the large battery give way once they have fired, a
// battery of the flying unit half way through its first cycle (it is
// rebuilt), and the flying unit itself at the end of that cycle (its crash);
// else the flying unit runs its three cycles and climbs away.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/Log.h"
#include "game/areas/area3/Area3.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/areas/contract/StageView.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/scenery/EnemyLight.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea3.number});
}

// The stage's script, shortened: the pendulum from frame 60, the turn 600
// frames later, once round in 1800 frames, then the last stand.
constexpr int32_t kPendulumFrame = 60;
constexpr int32_t kTurnFrame = kPendulumFrame + 600;
constexpr int32_t kTurnFrames = 1800;
constexpr int32_t kTakeTurnTargets = 900;     // frames into the turn (paced)
constexpr int32_t kTakeBattery = 400;         // frames into the last stand (paced)
constexpr int32_t kTakeFlyingBattery = 1000;  // of the flying unit's first cycle (paced)

// The boss's stage on the bench: the body in the field's middle, the phases
// raised by the frame and by the flying unit's take-off, the turn built
// into its view; logs the boss's end and goes with the boss.
class CBenchGroundUnitStage : public CStageController {
 public:
  explicit CBenchGroundUnitStage(bool paced) : CStageController(StandIn{}), paced_(paced) {
    SetModel(this, kModelPlaceholder);
    SetPlatformPose({-GSBoss03::kRideX, -GSBoss03::kRideY});
    gStageViewBlend = {};
    gStagePhase = CBGArea003::kPhaseYawKeys;
    controller_ = MakeGSBoss03(this);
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
    const int32_t frame = ++frame_;
    if (frame == kPendulumFrame) gStagePhase = CBGArea003::kPhasePendulum;
    if (frame == kTurnFrame) gStagePhase = CBGArea003::kPhaseTurn;
    if (frame > kTurnFrame && frame <= kTurnFrame + kTurnFrames) {
      const float turned = -2.0f * static_cast<float>(frame - kTurnFrame) / static_cast<float>(kTurnFrames);
      gStageViewBlend.yawA = gStageViewBlend.yawB = turned;
      if (frame == kTurnFrame + kTurnFrames) {
        gStageViewBlend.yawA = gStageViewBlend.yawB = 0.0f;
        gStagePhase = CBGArea003::kPhaseBossWaits;
      }
    }
    BuildView();
    modelBlock.yaw = StageViewYaw(gStageViewBlend);
    if (!paced_) return;
    if (frame == kTurnFrame + kTakeTurnTargets) Take({GSBoss03::kSmallBattery, GSBoss03::kGun});
    if (frame == kTurnFrame + kTurnFrames + kTakeBattery) Take({GSBoss03::kLargeBatteryBase});
    TakeFlyingUnit();
  }

 protected:
  // The flying unit's take-off ends the wait as the stage's script does;
  // the fight's end moves the sub-state on, which the log shows.
  void OnSignal(StageSignal signal) override {
    if (signal == StageSignal::kBossPhase) {
      if (gStagePhase == CBGArea003::kPhaseBossWaits) gStagePhase = CBGArea003::kPhaseBossEnd;
      return;
    }
    CStageController::OnSignal(signal);
  }

 private:
  static void Take(std::initializer_list<int32_t> kinds) {
    for (CEnemyGlobal* o : gObjectListA) {
      auto* part = dynamic_cast<GSBoss03*>(o);
      if (part == nullptr || part->IsDead()) continue;
      for (int32_t kind : kinds)
        if (part->kind == kind) part->life = 0;
    }
  }

  // A battery half way through the first cycle, the main body at its end.
  static void TakeFlyingUnit() {
    const GSBoss03_2* main = nullptr;
    for (CEnemyGlobal* o : gObjectListA) {
      auto* part = dynamic_cast<GSBoss03_2*>(o);
      if (part != nullptr && !part->IsDead() && part->kind == GSBoss03_2::kMainBody) main = part;
    }
    if (main == nullptr || main->workInt[GSBoss03_2::kState] != GSBoss03_2::kAttack) return;
    const bool cycleDone = main->workInt[GSBoss03_2::kCycles] == 1;
    const bool halfWay =
        main->workInt[GSBoss03_2::kCycles] == 0 && main->workInt[GSBoss03_2::kFrame] == kTakeFlyingBattery;
    for (CEnemyGlobal* o : gObjectListA) {
      auto* part = dynamic_cast<GSBoss03_2*>(o);
      if (part == nullptr || part->IsDead()) continue;
      if ((cycleDone && part->kind == GSBoss03_2::kMainBody) ||
          (halfWay && part->kind == GSBoss03_2::kBattery && part->workInt[GSBoss03_2::kIndex] == 0))
        part->life = 0;
    }
  }

  bool paced_;
  int32_t frame_ = 0;
  int32_t signals_ = 0;
  ObjectRef<GSBoss03> controller_;
};

}  // namespace

void AddBoss03Spawns(std::vector<BenchSpawn>& rows) {
  // After the area's enemies have had their turn on the script.
  Add(rows, "area 3 boss: the ground unit, its targets giving way once they have fired", 9200,
      [] { new CBenchGroundUnitStage(true); });
  Add(rows, "area 3 boss: the ground unit, its last stand to its time-out", -1,
      [] { new CBenchGroundUnitStage(false); });
}
