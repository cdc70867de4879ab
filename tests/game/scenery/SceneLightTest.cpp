// The light objects that drive the two scene lights, and the lens flare.
#include "engine/base/CurrentDevice.h"
#include "engine/render/SceneLighting.h"
#include "game/save/EffectSettings.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

using core_test::Probe;

using SceneLights = CombatWorld;

bool Yellow(const plat::D3DCOLORVALUE& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 0.0f && c.a == 1.0f; }
bool Black(const plat::D3DCOLORVALUE& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

// Passes until the object is gone; how many it lived through.
int Lifetime(CEnemyGlobal* object, int limit = 100) {
  ObjectRef<CEnemyGlobal> ref(object);
  for (int moves = 1; moves <= limit; ++moves) {
    UpdateObjects();
    DeleteDeadObjects();
    if (!ref) return moves;
  }
  return -1;
}

TEST_F(SceneLights, FlashLightsTheSecondLightYellowFor31FramesAtTheFollowedPlace) {
  auto& source = *new Probe("source");
  source.modelBlock.x = 3.0f;
  source.modelBlock.z = -2.0f;
  auto* flash = new CEnemyLight(kLightFlash, &source);
  EXPECT_EQ(GetParent(flash), nullptr);  // no link: the source may go first
  ObjectRef<CEnemyLight> ref(flash);
  for (int frame = 0; frame < 31; ++frame) {
    UpdateObjects();
    ASSERT_TRUE(ref) << frame;
    EXPECT_TRUE(Yellow(gLights->lights[1].Diffuse)) << frame;
  }
  EXPECT_EQ(gLights->lights[1].Position.x, 3.0f);
  EXPECT_EQ(gLights->lights[1].Position.z, -2.0f);
  UpdateObjects();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Black(gLights->lights[1].Diffuse));
  EXPECT_TRUE(Black(gLights->lights[1].Ambient));
}

// Any newer light, a flash or not, ends a running flash; the light counter
// is 16 bits wide and the comparison holds across its wrap.
TEST_F(SceneLights, NewerLightEndsARunningFlash) {
  struct Case {
    uint16_t counterBefore;
    int32_t newerKind;
  };
  for (const Case c : {Case{100, kLightFlash}, Case{100, kLightFromParent}, Case{65534, kLightFlash}}) {
    SCOPED_TRACE(c.counterBefore);
    gLightCounter = c.counterBefore;
    auto& parent = *new Probe("parent");
    ObjectRef<CEnemyLight> older(new CEnemyLight(kLightFlash, &parent));
    for (int i = 0; i < 5; ++i) UpdateObjects();
    ObjectRef<CEnemyLight> newer(new CEnemyLight(c.newerKind, &parent));
    if (c.counterBefore == 65534) {
      EXPECT_EQ(newer->lightId, 0);
    }
    UpdateObjects();
    EXPECT_FALSE(older);
    ASSERT_TRUE(newer);
    if (c.newerKind == kLightFlash) {
      // The newer flash gets its full 31 frames, the wrap notwithstanding.
      EXPECT_EQ(1 + Lifetime(newer.Get()), 32);
    }
    DestroyAllObjects();
  }
}

TEST_F(SceneLights, ParentedLightsDieWithTheirParentOrOnItsState) {
  struct Case {
    int32_t kind;
    int32_t endingState;  // -1: only the parent's end
  };
  for (const Case c : {Case{kLightToViolet, 4}, Case{kLightToEmber, 9}, Case{kLightTeal, -1}}) {
    SCOPED_TRACE(c.kind);
    auto* parent = new Probe("parent");
    ObjectRef<CEnemyLight> light(new CEnemyLight(c.kind, parent));
    for (int i = 0; i < 10; ++i) UpdateObjects();
    ASSERT_TRUE(light);
    if (c.endingState >= 0) {
      parent->workInt[1] = c.endingState;
      UpdateObjects();
      EXPECT_FALSE(light);
    }
    DestroyAllObjects();
  }
  auto* parent = new Probe("parent");
  ObjectRef<CEnemyLight> light(new CEnemyLight(kLightToViolet, parent));
  UpdateObjects();
  KillObject(parent);
  DeleteDeadObjects();
  UpdateObjects();
  EXPECT_FALSE(light);
}

TEST_F(SceneLights, DelayedBlendWaits120FramesThenTurnsRedIn30) {
  auto& parent = *new Probe("parent");
  new CEnemyLight(kLightToRed, &parent);
  for (int i = 0; i < 121; ++i) UpdateObjects();
  EXPECT_EQ(gLights->lights[0].Diffuse.r, 0.5f);
  EXPECT_EQ(gLights->lights[0].Diffuse.g, 0.5f);
  for (int i = 0; i < 30; ++i) UpdateObjects();
  EXPECT_NEAR(gLights->lights[0].Diffuse.r, 1.0f, 1e-5f);
  EXPECT_NEAR(gLights->lights[0].Diffuse.g, 0.0f, 1e-5f);
  EXPECT_EQ(gLights->lights[0].Direction.y, -1.0f);
}

TEST_F(SceneLights, DefaultLightShinesAlongTheScenesDirection) {
  auto& parent = *new Probe("parent");
  new CEnemyLight(kLightSceneDefault, &parent);
  for (const int32_t scene : {4, 3}) {
    gCurrentScene = scene;
    UpdateObjects();
    const plat::D3DVECTOR& d = gLights->lights[0].Direction;
    EXPECT_EQ(d.x, scene == 4 ? -5.0f : 5.0f);
    EXPECT_EQ(d.y, scene == 4 ? -10.0f : -5.0f);
  }
  gCurrentScene = 0;
}

class LensFlares : public CombatWorld {
 protected:
  // The sprites a spawner at (x, y) makes in its first frame.
  std::vector<const CLensFlare*> SpritesFrom(int32_t kind, int32_t x, int32_t y, float intensity) {
    new CLensFlare(0, nullptr, kind, x, y, 0, intensity);
    UpdateObjects();
    std::vector<const CLensFlare*> sprites;
    for (CEnemyGlobal* o : gObjectListA) {
      const auto* f = dynamic_cast<const CLensFlare*>(o);
      if (f != nullptr && !f->IsDead() && (f->kind == kFlareSprite || f->kind == kFlareSpriteOutward)) {
        sprites.push_back(f);
      }
    }
    return sprites;
  }
};

TEST_F(LensFlares, BrightnessByDistanceFromTheCentre) {
  ASSERT_EQ(zet::gVirtualWidth, 800.0f);
  ASSERT_EQ(zet::gVirtualOffsetX, 0.0f);
  struct Case {
    int32_t x, y;
    float intensity;
    int32_t brightness;
  };
  for (const Case c :
       {Case{400, 300, 1.0f, 192}, Case{420, 310, 0.5f, 127}, Case{10, 590, 1.0f, 63}, Case{700, 300, 0.5f, 127}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const std::vector<const CLensFlare*> sprites = SpritesFrom(kFlareSpawner, c.x, c.y, c.intensity);
    ASSERT_EQ(sprites.size(), 5u);
    for (const CLensFlare* s : sprites) {
      EXPECT_EQ(s->workInt[30], c.brightness);
      EXPECT_EQ(s->spriteBlock.diffuse & 0xFFu, static_cast<uint32_t>(c.brightness));
    }
    DestroyAllObjects();
  }
}

TEST_F(LensFlares, SpritesLineUpThroughTheCentreAndEndWithTheirSpawner) {
  const std::vector<const CLensFlare*> sprites = SpritesFrom(kFlareSpawner, 100, 150, 1.0f);
  ASSERT_EQ(sprites.size(), 5u);
  // Indices 0, 1, 2, 5 and 7 in thirds of the way to the centre (400, 300).
  const float thirds[] = {0, 1, 2, 5, 7};
  const int32_t cells[] = {0, 1, 5, 6, 7};
  for (size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_EQ(sprites[i]->spriteBlock.x, static_cast<float>(static_cast<int32_t>(100.0f + thirds[i] * 100.0f)));
    EXPECT_EQ(sprites[i]->spriteBlock.y, static_cast<float>(static_cast<int32_t>(150.0f + thirds[i] * 50.0f)));
    EXPECT_EQ(sprites[i]->spriteBlock.patternCell, cells[i]);
  }
  std::vector<ObjectRef<CEnemyGlobal>> refs;
  for (const CLensFlare* s : sprites) refs.emplace_back(const_cast<CLensFlare*>(s));  // only watched
  // Drawn in the frame they are made; the spawner's end in its second frame
  // takes them along.
  for (const CLensFlare* s : sprites) EXPECT_GT(s->spriteBlock.scaleX, 0.0f);
  UpdateObjects();
  DeleteDeadObjects();
  for (const auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(LensFlares, NoSpritesForASourceOffTheScreenOrWithSimpleEffects) {
  for (const auto& [x, y] : {std::pair{0, 300}, std::pair{800, 300}, std::pair{400, 0}, std::pair{400, 600}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_TRUE(SpritesFrom(kFlareSpawner, x, y, 1.0f).empty());
    DestroyAllObjects();
  }
  // The outward spawner has no on-screen test.
  EXPECT_EQ(SpritesFrom(kFlareSpawnerOutward, 0, 300, 1.0f).size(), 3u);
  DestroyAllObjects();
  const int32_t previous = GetSetting(SystemSetting::kEffectSimple);
  SetSetting(1, SystemSetting::kEffectSimple);
  EXPECT_TRUE(SpritesFrom(kFlareSpawner, 400, 300, 1.0f).empty());
  EXPECT_TRUE(SpritesFrom(kFlareSpawnerOutward, 400, 300, 1.0f).empty());
  SetSetting(previous, SystemSetting::kEffectSimple);
}

}  // namespace
}  // namespace combat_test
