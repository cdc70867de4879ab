// The light objects that drive the two scene lights, and the lens flare.
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/base/CurrentDevice.h"
#include "engine/render/SceneLighting.h"
#include "game/camera/Camera.h"
#include "game/save/EffectSettings.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

using core_test::Probe;

using SceneLights = CombatWorld;

// The comparisons are exact, so this suits a colour written outright. A colour reached by summing
// steps needs a tolerance, as in LightsAsTheRowGives.
bool Yellow(const plat::D3DCOLORVALUE& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 0.0f && c.a == 1.0f; }
// Alpha has to be 0 too. The opaque black that the dip kind writes, {0, 0, 0, 1}, would not pass.
bool Black(const plat::D3DCOLORVALUE& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

// Passes until the object is gone; how many it lived through.
int Lifetime(CEnemyGlobal* object, int limit = 100) {
  // The object is watched through a reference because the raw pointer must not be used once the
  // object has been deleted.
  ObjectRef<CEnemyGlobal> ref(object);
  for (int moves = 1; moves <= limit; ++moves) {
    UpdateObjects();
    DeleteDeadObjects();
    // The pass in which the object goes is counted, so one that ends in its first pass gives 1,
    // and a flash lit for 31 frames gives 32.
    if (!ref) return moves;
  }
  // Still there after `limit` passes. A real count starts at 1, so -1 cannot be taken for a
  // lifetime.
  return -1;
}

TEST_F(SceneLights, FlashLightsTheSecondLightYellowFor31FramesAtTheFollowedPlace) {
  auto& source = *new Probe("source");
  source.modelBlock.x = 3.0f;
  source.modelBlock.z = -2.0f;
  auto* flash = new CEnemyLight(kLightFlash, &source);
  EXPECT_EQ(GetParent(flash), nullptr);  // no link: the source may go first
  ObjectRef<CEnemyLight> ref(flash);
  // Passes 1 to 31 must each find the flash alive and the light yellow. The update after the loop
  // is the 32nd, which ends the flash and leaves the light's diffuse and ambient at zero, alpha
  // included.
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
  // `counterBefore` is what gLightCounter holds before the older light is made. From 65534 the
  // older light takes 65535 and the newer one wraps to 0, so a plain "greater than" on the ids
  // would call the newer light the older.
  struct Case {
    uint16_t counterBefore;
    int32_t newerKind;
  };
  for (const Case c : {Case{100, kLightFlash}, Case{100, kLightFromParent}, Case{65534, kLightFlash}}) {
    SCOPED_TRACE(c.counterBefore);
    gLightCounter = c.counterBefore;
    auto& parent = *new Probe("parent");
    ObjectRef<CEnemyLight> older(new CEnemyLight(kLightFlash, &parent));
    // Five frames are well inside the flash's 31, so when it is gone after the next pass, the
    // newer light is the cause and not its own age.
    for (int i = 0; i < 5; ++i) UpdateObjects();
    ObjectRef<CEnemyLight> newer(new CEnemyLight(c.newerKind, &parent));
    if (c.counterBefore == 65534) {
      EXPECT_EQ(newer->lightId, 0);
    }
    // One pass is enough for the older flash to notice the newer light and end, while the newer
    // one has to come through that same pass.
    UpdateObjects();
    EXPECT_FALSE(older);
    ASSERT_TRUE(newer);
    // Only a flash has the 31-frame life to measure. The pass above was its first, so Lifetime
    // should add 31: 30 more lit frames and the one that ends it.
    if (c.newerKind == kLightFlash) {
      // The newer flash gets its full 31 frames, the wrap notwithstanding.
      EXPECT_EQ(1 + Lifetime(newer.Get()), 32);
    }
    // The newer light of kind kLightFromParent is still alive here, so the world is emptied before
    // the next row sets the counter again.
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
    // Ten passes with the parent alive and its state untouched show that the light does not end by
    // itself this early.
    for (int i = 0; i < 10; ++i) UpdateObjects();
    ASSERT_TRUE(light);
    if (c.endingState >= 0) {
      // The light reads its parent's state from workInt[1]. Violet ends on 4 and ember on 9, in
      // the first pass after the value is set. Teal has no such state, so its row stops at the
      // survival check.
      parent->workInt[1] = c.endingState;
      UpdateObjects();
      EXPECT_FALSE(light);
    }
    DestroyAllObjects();
  }
  auto* parent = new Probe("parent");
  ObjectRef<CEnemyLight> light(new CEnemyLight(kLightToViolet, parent));
  UpdateObjects();
  // The parent is killed and deleted before the light's next update, so that update has to cope
  // with a parent that is already gone. No ending state is set here, which leaves the parent's
  // death as the only cause.
  KillObject(parent);
  DeleteDeadObjects();
  UpdateObjects();
  EXPECT_FALSE(light);
}

TEST_F(SceneLights, DelayedBlendWaits120FramesThenTurnsRedIn30) {
  auto& parent = *new Probe("parent");
  new CEnemyLight(kLightToRed, &parent);
  // The 121st pass still shows the exact starting grey of 0.5, hence the exact comparison. The 30
  // passes that follow move red up and green down by 0.5 in all, about 1/60 a frame, and the
  // summed steps call for a tolerance.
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
  // One light object serves both scenes. The scene changes under it, so the direction has to be
  // taken from gCurrentScene on update and not just once when the light is made.
  for (const int32_t scene : {4, 3}) {
    gCurrentScene = scene;
    UpdateObjects();
    const plat::D3DVECTOR& d = gLights->lights[0].Direction;
    EXPECT_EQ(d.x, scene == 4 ? -5.0f : 5.0f);
    EXPECT_EQ(d.y, scene == 4 ? -10.0f : -5.0f);
  }
  gCurrentScene = 0;
}

// What the lights hold before a light object is made: a component a kind
// leaves alone keeps it.
struct Rgba {
  float r, g, b, a;
};
struct Xyz {
  float x, y, z;
};
// The four values differ from one another, so a swapped or half-written component shows up in the
// comparison.
constexpr Rgba kEarlier{0.01f, 0.02f, 0.03f, 0.04f};
constexpr Xyz kEarlierDirection{0.1f, 0.2f, 0.3f};
constexpr Rgba kEarlierOpaque{0.01f, 0.02f, 0.03f, 1.0f};  // a blend writes alpha 1
// The standard light values several kinds use.
constexpr Rgba kStandardAmbient{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Rgba kStandardDiffuse{0.75f, 0.75f, 0.75f, 1.0f};
constexpr Rgba kStandardSpecular{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Xyz kStandardDirection{0.0f, -1.0f, 0.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kGrey{0.5f, 0.5f, 0.5f, 1.0f};  // where the delayed blends start
constexpr Rgba kTeal{0.0f, 0.8125f, 0.625f, 1.0f};
constexpr Rgba kAmber{1.0f, 0.75f, 0.375f, 1.0f};
constexpr Rgba kYellow{1.0f, 1.0f, 0.0f, 1.0f};
// Alpha is 0 here, unlike the opaque black that the dip row expects.
constexpr Rgba kNone{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Rgba kDim{0.1f, 0.1f, 0.1f, 1.0f};

// One light kind after some frames under a scene and a stage phase: the
// colours and direction of the light it drives.
struct LightRow {
  // Used only in the failure message, to tell apart rows that share a kind.
  const char* name;
  int32_t kind;
  int frames;
  // The defaults mean "unchanged", so a row spells out just what its kind writes. The inert row
  // gives none of these and thereby asks that ten frames change nothing.
  Rgba ambient = kEarlier, diffuse = kEarlier, specular = kEarlier;
  Xyz direction = kEarlierDirection;
  int32_t scene = 0, stagePhase = 0;
  // Index into gLights->lights. The flash row sets 1, and the other rows keep light 0.
  int light = 0;
};

// Names each component that differs from the row's.
testing::AssertionResult LightsAsTheRowGives(const char*, const LightRow& row) {
  // The unnamed first parameter is the argument's source text, which EXPECT_PRED_FORMAT1 passes to
  // its predicate along with the value.
  const plat::D3DLIGHT9& l = gLights->lights[static_cast<size_t>(row.light)];
  std::ostringstream wrong;
  // The tolerance covers the rounding of blends that add up many small steps. A NaN fails the
  // comparison and so is reported as a difference.
  const auto near = [](float got, float want) { return std::fabs(got - want) <= 1e-5f; };
  const auto colour = [&](const char* what, const plat::D3DCOLORVALUE& got, const Rgba& want) {
    const char* names[] = {"red", "green", "blue", "alpha"};
    const float gotC[] = {got.r, got.g, got.b, got.a}, wantC[] = {want.r, want.g, want.b, want.a};
    for (int i = 0; i < 4; ++i)
      if (!near(gotC[i], wantC[i])) wrong << "; " << what << " " << names[i] << " " << gotC[i] << ", not " << wantC[i];
  };
  colour("ambient", l.Ambient, row.ambient);
  colour("diffuse", l.Diffuse, row.diffuse);
  colour("specular", l.Specular, row.specular);
  const float gotD[] = {l.Direction.x, l.Direction.y, l.Direction.z};
  const float wantD[] = {row.direction.x, row.direction.y, row.direction.z};
  for (int i = 0; i < 3; ++i)
    if (!near(gotD[i], wantD[i]))
      wrong << "; direction "
            << "xyz"[i] << " " << gotD[i] << ", not " << wantD[i];
  // Nothing has been written when the put position is still 0, so an empty stream means that every
  // component matched.
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  std::ostringstream message;
  // Each difference begins with "; ". Dropping the first character removes the leading semicolon
  // but keeps the space, giving for example "light 0: ambient red 0.01, not 0.2".
  message << "light kind " << row.kind << " (" << row.name << ") after " << row.frames << " frames, light " << row.light
          << ":" << wrong.str().substr(1);
  return testing::AssertionFailure() << message.str();
}

TEST_F(SceneLights, EachKindLightsItsColoursAlongItsDirection) {
  const Rgba kA = kStandardAmbient, kS = kStandardSpecular;
  // After the name, kind and frame count come ambient, diffuse, specular, direction, scene, stage
  // phase and light. Trailing fields may be left off, but one in the middle may not: the flash row
  // writes scene 0 and phase 0 just to reach light 1.
  const LightRow rows[] = {
      {"scene default, scene 1", kLightSceneDefault, 1, kA, kWhite, kS, {5, -5, -5}, 1},
      {"scene default, scene 2", kLightSceneDefault, 1, kA, kWhite, kS, {5, -5, -5}, 2},
      {"scene default, scene 3", kLightSceneDefault, 1, kA, kWhite, kS, {5, -5, -5}, 3},
      {"scene default, scene 4", kLightSceneDefault, 1, kA, kWhite, kS, {-5, -10, -5}, 4},
      {"scene default, scene 5", kLightSceneDefault, 1, kA, kWhite, kS, {5, -5, -5}, 5},
      // The parent stands at (2, 1, -3): the light shines from it to the origin.
      {"from the parent", kLightFromParent, 1, {0.3f, 0.3f, 0.3f, 1}, kDim, {0.5f, 0.5f, 0.5f, 1}, {-2, -1, 3}},
      {"flash", kLightFlash, 1, kYellow, kYellow, kYellow, kEarlierDirection, 0, 0, 1},
      {"to red, waiting", kLightToRed, 1, kEarlier, kGrey, kEarlier, {0, -1, 0}},
      {"to red, blended", kLightToRed, 200, kEarlier, {1, 0, 0, 1}, kEarlier, {0, -1, 0}},
      {"rose", kLightRose, 1, kEarlier, {1, 0.625f, 0.625f, 1}, kEarlier, {5, -5, -5}},
      {"teal", kLightTeal, 1, kA, kTeal, kS, {0, -5, 0}},
      {"stage phases, before phase 3", kLightStagePhases, 200, kA, kStandardDiffuse, kS, kStandardDirection, 0, 2},
      // Its count passes 120 on the 122nd frame; teal from the next.
      {"stage phases, phase 3, frame 122", kLightStagePhases, 122, kA, kStandardDiffuse, kS, kStandardDirection, 0, 3},
      {"stage phases, teal", kLightStagePhases, 123, kA, kTeal, kS, {0, -1, 0}, 0, 3},
      {"stage phases, back to standard at phase 6", kLightStagePhases, 124, kA, kStandardDiffuse, kS,
       kStandardDirection, 0, 6},
      {"to violet, waiting", kLightToViolet, 1, kEarlier, kGrey, kEarlier, {0, -1, 1}},
      {"to violet, blended", kLightToViolet, 200, kEarlier, {0.75f, 0.25f, 1, 1}, kEarlier, {0, -1, 1}},
      {"to ember, from light 0's colour", kLightToEmber, 1, kEarlier, kEarlierOpaque, kEarlier, {0, -1, 1}},
      {"to ember, blended", kLightToEmber, 200, kEarlier, {1, 0.25f, 0.1f, 1}, kEarlier, {0, -1, 1}},
      {"inert", kLightInert, 10},
      {"amber sway, first frame", kLightAmberSway, 1, kA, kAmber, kS, kEarlierDirection},
      {"amber sway", kLightAmberSway, 3, kA, kAmber, kS, {0, -1, 0.5f}},
      {"standard, first frame", kLightStandard, 1},
      {"standard", kLightStandard, 2, kA, kStandardDiffuse, kS, kStandardDirection},
      // The eye at (3, 20, -4) looks at (1, 0, 2).
      {"dark", kLightDark, 1, kNone, kDim, kNone, {2, 20, -6}},
      {"dip, black at once", kLightDip, 1, kEarlier, {0, 0, 0, 1}, kEarlier, kEarlierDirection},
      {"dip, back to light 0's colour", kLightDip, 100, kEarlier, kEarlierOpaque, kEarlier, kEarlierDirection},
  };
  for (const LightRow& row : rows) {
    // Both lights are reset for each row, or colours from the row before would pass for untouched
    // ones. This has to come before the light object is made, because the ember and dip kinds work
    // from the colour light 0 already holds.
    for (int light : {0, 1}) {
      gLights->SetAmbient(light, kEarlier.r, kEarlier.g, kEarlier.b, kEarlier.a);
      gLights->SetDiffuse(light, kEarlier.r, kEarlier.g, kEarlier.b, kEarlier.a);
      gLights->SetSpecular(light, kEarlier.r, kEarlier.g, kEarlier.b, kEarlier.a);
      gLights->SetDirection(light, kEarlierDirection.x, kEarlierDirection.y, kEarlierDirection.z);
    }
    // The dark row's direction is this eye less its target: (3 - 1, 20 - 0, -4 - 2) = (2, 20, -6).
    SetCameraView({3.0f, 20.0f, -4.0f}, {1.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
    gCurrentScene = row.scene;
    gStagePhase = row.stagePhase;
    auto& parent = *new Probe("parent");
    parent.modelBlock.x = 2.0f;
    parent.modelBlock.y = 1.0f;
    parent.modelBlock.z = -3.0f;
    new CEnemyLight(row.kind, &parent);
    // A row may run longer than its light lives. The dip is gone after about 62 passes, so its
    // 100-frame row reads the colour the light left behind.
    for (int frame = 0; frame < row.frames; ++frame) {
      UpdateObjects();
      DeleteDeadObjects();
    }
    EXPECT_PRED_FORMAT1(LightsAsTheRowGives, row);
    DestroyAllObjects();
  }
  // Scene and stage phase are globals set by the rows, so they are put back to 0 for whatever runs
  // next.
  gCurrentScene = 0;
  gStagePhase = 0;
}

// Kinds 5 and 9 sway light 0 along z by half a unit a frame, from 0 up to 5
// and on from -4.5.
TEST_F(SceneLights, SwayingKindsSwingTheirDirectionFromMinus5To5) {
  struct Case {
    // `framesBefore` skips the frames before the sway starts, so that both kinds give their first
    // sample at z = 0: one frame for the amber kind, and 122 for the stage-phase kind, whose teal
    // begins on the 123rd.
    int32_t kind, stagePhase, framesBefore;
  };
  for (const Case c : {Case{kLightAmberSway, 0, 1}, Case{kLightStagePhases, 3, 122}}) {
    gStagePhase = c.stagePhase;
    auto& parent = *new Probe("parent");
    new CEnemyLight(c.kind, &parent);
    for (int frame = 0; frame < c.framesBefore; ++frame) UpdateObjects();
    std::vector<float> zs;
    for (int frame = 0; frame < 24; ++frame) {
      UpdateObjects();
      zs.push_back(gLights->lights[0].Direction.z);
      EXPECT_EQ(gLights->lights[0].Direction.x, 0.0f);
      EXPECT_EQ(gLights->lights[0].Direction.y, -1.0f);
    }
    // After 5.0 comes -4.5, so a full swing takes 20 frames and the 0.0 at index 0 returns at
    // index 20. The 24 samples cover one whole swing and the start of the next. Multiples of a
    // half are exact in a float, which allows the vectors to be compared for equality.
    const std::vector<float> expected = {0.0f,  0.5f,  1.0f,  1.5f,  2.0f,  2.5f,  3.0f,  3.5f,
                                         4.0f,  4.5f,  5.0f,  -4.5f, -4.0f, -3.5f, -3.0f, -2.5f,
                                         -2.0f, -1.5f, -1.0f, -0.5f, 0.0f,  0.5f,  1.0f,  1.5f};
    EXPECT_EQ(zs, expected) << "the swaying z of light kind " << c.kind << "'s direction, frame by frame";
    DestroyAllObjects();
  }
  gStagePhase = 0;
}

TEST_F(SceneLights, LightsThatEndByThemselves) {
  struct Case {
    const char* what;
    int32_t kind, stagePhase;
    // `lifetime` includes the pass in which the light goes, as Lifetime counts it. `within` is the
    // slack in passes: the dip may take 61 to 63, the others must match exactly.
    int lifetime, within;
  };
  const Case cases[] = {
      {"dark: 301 frames", kLightDark, 0, 301, 0},
      // Black at once, back to half in 45 frames (by 1/90 a frame), to the
      // whole colour in 15 (by 1/30), gone on the next; whether the 45th
      // step lands just under a half is the float's rounding.
      {"dip: about 60 frames", kLightDip, 0, 1 + 45 + 15 + 1, 1},
      // Phase 8 seen on its second frame, then 120 frames.
      {"amber sway: 120 frames after stage phase 8", kLightAmberSway, 8, 122, 0},
  };
  for (const Case& c : cases) {
    gStagePhase = c.stagePhase;
    auto& parent = *new Probe("parent");
    // The limit of 400 lies above the longest expected life of 301. A light that never ends gives
    // -1, which is outside the slack of every row.
    EXPECT_NEAR(Lifetime(new CEnemyLight(c.kind, &parent), 400), c.lifetime, c.within)
        << "the lifetime of light kind " << c.kind << ", " << c.what;
    DestroyAllObjects();
  }
  gStagePhase = 0;
}

class LensFlares : public CombatWorld {
 protected:
  // The sprites a spawner at (x, y) makes in its first frame.
  std::vector<const CLensFlare*> SpritesFrom(int32_t kind, int32_t x, int32_t y, float intensity) {
    // The pointer is not kept: the spawner lives in the object lists and goes with them, at the
    // latest in DestroyAllObjects.
    new CLensFlare(0, nullptr, kind, x, y, 0, intensity);
    UpdateObjects();
    std::vector<const CLensFlare*> sprites;
    // The whole list is searched, so sprites left from an earlier call could be counted again;
    // callers empty the world between calls. The spawner is a CLensFlare too, which is why the
    // kind is tested as well as the type.
    for (CEnemyGlobal* o : gObjectListA) {
      const auto* f = dynamic_cast<const CLensFlare*>(o);
      if (f != nullptr && !f->IsDead() && (f->kind == kFlareSprite || f->kind == kFlareSpriteOutward)) {
        sprites.push_back(f);
      }
    }
    // These pointers are borrowed. They may be read only until the sprites are deleted, which
    // happens soon, as the spawner takes them along in its second frame.
    return sprites;
  }
};

TEST_F(LensFlares, BrightnessByDistanceFromTheCentre) {
  // The points below assume a screen 800 wide with no offset, centred on (400, 300). With other
  // values the expected brightness would not apply, so the test stops here.
  ASSERT_EQ(zet::gVirtualWidth, 800.0f);
  ASSERT_EQ(zet::gVirtualOffsetX, 0.0f);
  struct Case {
    int32_t x, y;
    float intensity;
    int32_t brightness;
  };
  // At full intensity the brightness drops from 192 at the centre to 63 near a corner. At half
  // intensity it is 127 both close to the centre and 300 units to its side.
  for (const Case c :
       {Case{400, 300, 1.0f, 192}, Case{420, 310, 0.5f, 127}, Case{10, 590, 1.0f, 63}, Case{700, 300, 0.5f, 127}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const std::vector<const CLensFlare*> sprites = SpritesFrom(kFlareSpawner, c.x, c.y, c.intensity);
    ASSERT_EQ(sprites.size(), 5u);
    for (const CLensFlare* s : sprites) {
      EXPECT_EQ(s->workInt[30], c.brightness);
      // The low byte of the packed sprite colour has to carry the same brightness as the work
      // value.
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
  // The cells are matched by position, so this relies on the list giving the sprites in the order
  // of their indices.
  const int32_t cells[] = {0, 1, 5, 6, 7};
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A third of the way from (100, 150) to (400, 300) is (100, 50). Index 5 therefore lands at
    // (600, 400) and index 7 at (800, 500), both past the centre, which index 3 would hit. The
    // inner cast cuts to whole pixels.
    EXPECT_EQ(sprites[i]->spriteBlock.x, static_cast<float>(static_cast<int32_t>(100.0f + thirds[i] * 100.0f)));
    EXPECT_EQ(sprites[i]->spriteBlock.y, static_cast<float>(static_cast<int32_t>(150.0f + thirds[i] * 50.0f)));
    EXPECT_EQ(sprites[i]->spriteBlock.patternCell, cells[i]);
  }
  // References are taken while the sprites still exist, because the raw pointers in `sprites` must
  // not be read after the deletion below.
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
  // Each point lies exactly on one edge of the 800 by 600 screen, so the edge itself already
  // counts as off the screen.
  for (const auto& [x, y] : {std::pair{0, 300}, std::pair{800, 300}, std::pair{400, 0}, std::pair{400, 600}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_TRUE(SpritesFrom(kFlareSpawner, x, y, 1.0f).empty());
    DestroyAllObjects();
  }
  // The outward spawner has no on-screen test.
  EXPECT_EQ(SpritesFrom(kFlareSpawnerOutward, 0, 300, 1.0f).size(), 3u);
  DestroyAllObjects();
  // The setting is not part of the object world, so DestroyAllObjects would not bring it back. It
  // is saved here and restored at the end; the checks between do not abort the test, so the
  // restore is reached even when one fails.
  const int32_t previous = GetSetting(SystemSetting::kEffectSimple);
  SetSetting(1, SystemSetting::kEffectSimple);
  // From the centre this spawner makes five sprites in the brightness test, so an empty result
  // here comes from the setting and not from the on-screen test.
  EXPECT_TRUE(SpritesFrom(kFlareSpawner, 400, 300, 1.0f).empty());
  EXPECT_TRUE(SpritesFrom(kFlareSpawnerOutward, 400, 300, 1.0f).empty());
  SetSetting(previous, SystemSetting::kEffectSimple);
}

}  // namespace
}  // namespace combat_test
