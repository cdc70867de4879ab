// The boss-part base: a part rides at its offset in its parent's frame and
// goes, quietly, the frame its parent is killed.
#include <gtest/gtest.h>

#include "game/areas/common/BossPart.h"
#include "tests/harness/GameHarness.h"

namespace boss_part_test {

namespace {

class Part final : public CBossPart {
 public:
  Part() : CBossPart(0) {}
  void Move() override {}
  bool Follow() { return FollowParent(); }
};

class Holder final : public CEnemyRender3D {
 public:
  Holder() : CEnemyRender3D(0) {}
  void Move() override {}
};

TEST(BossPart, RidesItsParentAndGoesTheFrameItsParentIsKilled) {
  harness::GameHarness game({.startGame = false});
  for (const bool parentKilled : {false, true}) {
    SCOPED_TRACE(parentKilled ? "the parent killed" : "the parent left alone");
    auto* parent = new Holder;
    parent->modelBlock.world.m[3][0] = 10.0f;  // the parent's frame: a translation
    parent->modelBlock.world.m[3][2] = -2.0f;
    auto* part = new Part;
    SetParent(part, parent);
    part->workFloat[Part::kOffsetX] = 1.0f;
    part->workFloat[Part::kOffsetZ] = 0.5f;
    const size_t objects = gObjectListA.size();
    if (parentKilled) KillObject(parent);

    EXPECT_EQ(part->Follow(), !parentKilled);
    EXPECT_EQ(part->IsDead(), parentKilled);
    EXPECT_EQ(gObjectListA.size(), objects);  // no explosion, nothing left behind
    if (!parentKilled) {
      EXPECT_EQ(part->GetX(), 11.0f);
      EXPECT_EQ(part->GetZ(), -1.5f);
    }
  }
}

}  // namespace

}  // namespace boss_part_test
