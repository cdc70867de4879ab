#include "game/objects/DestructionClass.h"
#include "game/screen/EnemyLifeGauge.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;
using LifeGauge = CombatWorld;

constexpr uint32_t kFrameColour = 0x40000000u;
constexpr uint32_t kBarColour = 0xE0FFFFFFu;

Probe* Boss(int32_t life) {
  auto* boss = new Probe("boss");
  boss->life = life;
  return boss;
}

CEnemyLifeGauge* BarOf(const CEnemyLifeGauge* frame) {
  for (CEnemyLifeGauge* bar : harness::FindObjects<CEnemyLifeGauge>(kGaugeBar)) {
    if (GetParent(bar) == frame) return bar;
  }
  return nullptr;
}

TEST_F(LifeGauge, FramesAndBarsStackOneRowEach) {
  new CEnemyLifeGauge(Boss(100), kGaugeFrame, 0);
  new CEnemyLifeGauge(Boss(40), kGaugeFrameAlt, 1);
  UpdateObjects();
  ASSERT_EQ(drawn.sprites.size(), 4u);
  for (const DrawnSprite& s : drawn.sprites) {
    const zet::SpriteDrawBlock& b = s.block;
    const bool frame = b.diffuse == kFrameColour;
    SCOPED_TRACE(testing::Message() << (frame ? "frame" : "bar") << " at y " << b.y);
    EXPECT_TRUE(frame || b.diffuse == kBarColour);
    EXPECT_EQ(s.slot, CombatSink::Fake<zet::CzetRender2DObject>(5));
    EXPECT_EQ(b.patternCell, 19);
    EXPECT_EQ(b.x, 36.0f);
    EXPECT_TRUE(b.y == 36.0f || b.y == 52.0f);
    EXPECT_EQ(b.anchor, 0);  // top-left corner
    EXPECT_EQ(b.blendMode, zet::kBlendAlpha);
    EXPECT_EQ(b.z, frame ? 0.0002f : 0.0001f);  // the bar in front
    EXPECT_EQ(b.scaleX, frame ? 3.0f : 0.05f);
    EXPECT_EQ(b.scaleY, 1.0f);
  }
}

TEST_F(LifeGauge, BarEasesToTheShareOfTheStartingLife) {
  Probe* boss = Boss(100);
  const CEnemyLifeGauge* frame = new CEnemyLifeGauge(boss, kGaugeFrame, 0);
  UpdateObjects();
  const CEnemyLifeGauge* bar = BarOf(frame);
  ASSERT_NE(bar, nullptr);
  struct Step {
    int32_t life;
    int frames;
    float width;
  };
  const Step steps[] = {
      {100, 29, 1.5f},                                   // a full bar grows in 60 frames
      {100, 30, 3.0f},  {100, 5, 3.0f}, {50, 10, 2.5f},  // shrinks at the same pace
      {50, 30, 1.5f},   {99, 1, 1.55f},                  // a share, not only empty or full
      {150, 100, 4.5f},                                  // above its starting life: longer than the frame
  };
  for (const Step& s : steps) {
    boss->life = s.life;
    for (int i = 0; i < s.frames; ++i) UpdateObjects();
    EXPECT_NEAR(bar->spriteBlock.scaleX, s.width, 1e-4f) << s.life << " " << s.frames;
    EXPECT_EQ(frame->spriteBlock.scaleX, 3.0f);
  }
  EXPECT_EQ(bar->workInt[9], 100);
}

TEST_F(LifeGauge, BossWithNoLifeLeftCountsAsFullAtOne) {
  Probe* boss = Boss(0);
  const CEnemyLifeGauge* frame = new CEnemyLifeGauge(boss, kGaugeFrame, 0);
  EXPECT_EQ(frame->workInt[9], 1);
  boss->life = 2;
  for (int i = 0; i < 200; ++i) UpdateObjects();
  EXPECT_NEAR(BarOf(frame)->spriteBlock.scaleX, 6.0f, 1e-4f);
}

TEST_F(LifeGauge, GoesInTheFrameItsBossRunsOutOfLife) {
  struct Case {
    const char* what;
    int32_t destructionClass;
  };
  for (const Case& c : {Case{"boss destroyed", 0}, Case{"boss lives on at 0", kDestroyLivesOn}}) {
    SCOPED_TRACE(c.what);
    Probe* boss = Boss(10);
    boss->destructionClass = c.destructionClass;
    int frame = 0;
    boss->onMove = [&](Probe& self) {
      if (frame == 5) self.life = 0;
    };
    new CEnemyLifeGauge(boss, kGaugeFrame, 0);
    new CEnemyLifeGauge(boss, kGaugeLabel, 0);
    for (frame = 1; frame <= 5; ++frame) {
      drawn.Clear();
      UpdateObjects();
      const auto gauges = harness::CountObjects<CEnemyLifeGauge>();
      EXPECT_EQ(gauges, frame < 5 ? 3u : (c.destructionClass == kDestroyLivesOn ? 1u : 0u)) << frame;
      EXPECT_EQ(drawn.sprites.size(), gauges) << frame;
    }
    DestroyAllObjects();
  }
}

TEST_F(LifeGauge, LabelSitsTopLeftUntilItsParentIsGone) {
  Probe* boss = Boss(10);
  ObjectRef<CEnemyLifeGauge> label(new CEnemyLifeGauge(boss, kGaugeLabel, 1));
  UpdateObjects();
  ASSERT_EQ(drawn.sprites.size(), 1u);
  const DrawnSprite& s = drawn.sprites[0];
  EXPECT_EQ(s.slot, CombatSink::Fake<zet::CzetRender2DObject>(6));
  EXPECT_EQ(s.block.patternCell, 0);
  EXPECT_EQ(s.block.x, 36.0f);
  EXPECT_EQ(s.block.y, 36.0f);
  KillObject(boss);
  drawn.Clear();
  UpdateObjects();
  EXPECT_FALSE(label);
  EXPECT_TRUE(drawn.sprites.empty());
}

}  // namespace
}  // namespace combat_test
