// Area 1's set pieces, for its whole-area runs and its timeline probe: the
// fleet's losses, the enemy carriers, the rock field, the tube column, the
// map's carrier and its extra wave, and how the boss's fight ended.
#include <algorithm>
#include <set>

#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/area1/stage/BG001BgObject.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/PadBits.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/GameHarness.h"

namespace area1_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;

// The map's carrier rises from frame 6369 and hangs from about 6580 to
// 6820. The firing ship goes to the left edge (it gets there within 120
// frames), back to the middle under the carrier, takes the armoured form
// and fires the rifle at it.
constexpr int64_t kToTheEdge = 6250, kToTheMiddle = kToTheEdge + 120, kUnderTheCarrier = kToTheMiddle + 59;
constexpr int64_t kRifle = 6560, kCarrierGone = 6700;
// Then to the right edge and back to where the drift had taken the ship
// (6.7), for the rest of the run to drift as it did.
constexpr int64_t kBackToTheDrift = kCarrierGone + 70, kInTheDrift = kBackToTheDrift + 17, kDriftAgain = 6841;
constexpr int32_t kCarrierId = 29, kFirstExtraWaveId = 50;

class Area1Watch final : public harness::AreaWatch {
 public:
  // Brings the carrier down with the armoured form's rifle, which lets the
  // carrier's extra wave in; from the boss's arrival every fourth move is a
  // special attack, which destroys the boss.
  harness::PadScript FiringPad(const AreaDescriptor& area) const override {
    const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
    const int32_t special = harness::GameHarness::MappedButton("SP_ATK");
    const int32_t armer = harness::GameHarness::MappedButton("ARMER");
    harness::PadScript pad = harness::DriftingPad(area, kToTheEdge, kDriftAgain);
    pad.At(kToTheEdge, fire | kPadLeft);
    pad.At(kToTheMiddle, fire | kPadRight);
    pad.At(kUnderTheCarrier, armer);
    pad.At(kRifle, armer | special);
    pad.At(kCarrierGone, fire | kPadRight);
    pad.At(kBackToTheDrift, fire | kPadLeft);
    pad.At(kInTheDrift, fire);
    return pad;
  }

  void Start() override { carrierExtraCells_ = ExtraWaveCellsBehindTheCarrier(); }

  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    for (int32_t kind : {kFleetDoomedAlly, kFleetDoomedAllyLower, kFleetDoomedAllyTimed}) {
      for (const CEnemyFleetObjec* ally : FindObjects<CEnemyFleetObjec>(kind)) {
        if (ally->workInt[kFleetDestroyed] != 0 && seen_.insert(ally).second)
          moments.push_back({frame, "an allied ship is hit"});
      }
    }
    for (int32_t kind : {kFleetEnemyCarrierLeft, kFleetEnemyCarrierRight}) {
      for (const CEnemyFleetObjec* carrier : FindObjects<CEnemyFleetObjec>(kind)) {
        if (seen_.insert(carrier).second) moments.push_back({frame, "an enemy carrier comes in"});
      }
    }
    const size_t rocks = CountObjects<CBG001_BgObject>(kSceneryRock);
    if (rocks > rocks_) moments.push_back({frame, "the rock field comes in"});
    rocks_ = rocks;
    const size_t columns = CountObjects<CBG001_BgObject>(kSceneryTubeColumn);
    if (columns > columns_) moments.push_back({frame, "the tube column comes in"});
    columns_ = columns;
    if (carrierWrecked_ == 0 && CountObjects<GEnemyM001>(GEnemyM001::kCarrierWreck) > 0) {
      carrierWrecked_ = frame;
      moments.push_back({frame, "the map's carrier is wrecked"});
    }
    for (const GSBoss01* boss : FindObjects<GSBoss01>()) {
      if (boss->kind != GSBoss01::kBodyEnd || bossEnd_ != BossEnd::kNone) continue;
      const int32_t state = boss->workInt[GSBoss01::kState];
      if (state == GSBoss01::kBlowingUp) bossEnd_ = BossEnd::kDestroyed;
      if (state == GSBoss01::kRetreatStart || state == GSBoss01::kRetreating) bossEnd_ = BossEnd::kRetreated;
    }
  }

  std::vector<std::string> Check(harness::WholeRunKind kind, const harness::WholeRun& run) const override {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool holds, const char* what) {
      if (!holds) failures.emplace_back(what);
    };
    if (kind == harness::WholeRunKind::kIdle) {
      expect(bossEnd_ == BossEnd::kRetreated, "the boss did not retreat");
      expect(carrierWrecked_ == 0, "the carrier was wrecked without a shot");
      expect(run.extraWaveFrames.empty(), "an extra wave came without a kill");
      return failures;
    }
    expect(bossEnd_ == BossEnd::kDestroyed, "the boss was not destroyed");
    // The carrier's wreck opens the extra wave: every cell of it behind the
    // carrier makes its enemy.
    expect(carrierWrecked_ > 0, "the carrier was not brought down");
    expect(carrierExtraCells_ > 0, "no extra wave behind the carrier on the map");
    const auto afterTheWreck = std::count_if(run.extraWaveFrames.begin(), run.extraWaveFrames.end(),
                                             [this](int64_t frame) { return frame > carrierWrecked_; });
    expect(carrierWrecked_ > 0 && afterTheWreck == carrierExtraCells_,
           "not every extra-wave cell behind the carrier made its enemy");
    return failures;
  }

 private:
  enum class BossEnd { kNone, kDestroyed, kRetreated };

  static int ExtraWaveCellsBehindTheCarrier() {
    int carrierRow = -1, cells = 0;
    for (int32_t row = kEnemyMapRows - 1; row >= 0; --row) {
      for (int32_t column = 0; column < kEnemyMapColumns; ++column) {
        const int32_t id = GetEnemyMapCell(row, column);
        if (id == kCarrierId) carrierRow = row;
        cells += carrierRow != -1 && row < carrierRow && id >= kFirstExtraWaveId ? 1 : 0;
      }
    }
    return cells;
  }

  std::set<const void*> seen_;
  size_t rocks_ = 0, columns_ = 0;
  int64_t carrierWrecked_ = 0;
  int carrierExtraCells_ = 0;
  BossEnd bossEnd_ = BossEnd::kNone;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(1, &harness::MakeWatch<Area1Watch>);

}  // namespace
}  // namespace area1_test
