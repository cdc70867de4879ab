// Area 5's robot mid-boss: a piece goes on the first frame it has no piece
// of the robot to hang on, its parent killed or a parent that is not the
// robot at all.
#include <gtest/gtest.h>

#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "tests/harness/GameHarness.h"

namespace gemb05_pieces_test::genemy_mb05_pieces_test {
namespace {

using harness::GameHarness;
using K = GEnemyMB05;

// Something that is no piece of the robot.
class Stranger final : public CEnemyRender3D {
 public:
  Stranger() : CEnemyRender3D(0) {}
  void Move() override {}
};

TEST(GEnemyMB05, APieceGoesOnTheFirstFrameWithoutARobotPieceAbove) {
  // Pieces that follow their parent, owned by it or only hanging on it.
  const int32_t kinds[] = {K::kBody, K::kWaist, K::kLeftArm, K::kRightUpperLeg, K::kLeftShield};
  for (const bool stranger : {false, true}) {
    for (const int32_t kind : kinds) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (stranger ? " on a stranger" : " on the root"));
      GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
      CEnemyGlobal* parent = stranger ? static_cast<CEnemyGlobal*>(new Stranger) : new K(K::kRoot, nullptr);
      const ObjectRef<K> piece(new K(kind, parent));
      game.Step();
      EXPECT_EQ(piece.Live() != nullptr, !stranger);
      if (stranger) continue;
      KillObject(parent);
      game.Step();
      EXPECT_EQ(piece.Live(), nullptr) << "gone the first frame its parent is";
    }
  }
}

}  // namespace
}  // namespace gemb05_pieces_test::genemy_mb05_pieces_test
