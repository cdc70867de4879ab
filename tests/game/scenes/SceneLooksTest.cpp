// The scenes' looks: each scene keeps the looks its area's descriptor gave
// it, every other scene the defaults; the rooms below the areas follow the
// current scene's (the water ripples here, the lights and the sun in their
// own tests).
#include <gtest/gtest.h>

#include "engine/render/Render3DObject.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/scenes/SceneLooks.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"

namespace {

constexpr int32_t kSceneWithoutArea = 6;

class Looks : public ::testing::Test {
 protected:
  void TearDown() override {
    SetSceneLooks(kSceneWithoutArea, SceneLooks{});
    gCurrentScene = 0;
  }
};

TEST_F(Looks, EachSceneKeepsItsOwnAndTheRestHaveTheDefaults) {
  SceneLooks looks;
  looks.rippleModel = 143;
  looks.ripplesDrift = false;
  looks.sunRaisedPhase = 8;
  SetSceneLooks(kSceneWithoutArea, looks);
  SetSceneLooks(-1, looks);  // ignored
  SetSceneLooks(kSceneIdLimit, looks);
  gCurrentScene = kSceneWithoutArea;
  EXPECT_EQ(CurrentSceneLooks().rippleModel, 143);
  EXPECT_FALSE(CurrentSceneLooks().ripplesDrift);
  EXPECT_EQ(CurrentSceneLooks().sunRaisedPhase, 8);
  for (const int32_t scene : {int32_t{kSceneTitle}, int32_t{-1}, int32_t{kSceneIdLimit}}) {
    gCurrentScene = scene;
    const SceneLooks& d = CurrentSceneLooks();
    EXPECT_EQ(d.rippleModel, kModelPlaceholder) << scene;
    EXPECT_TRUE(d.ripplesDrift) << scene;
    EXPECT_EQ(d.sunDarkPhases, 0u) << scene;
    EXPECT_EQ(d.sunRaisedPhase, kNoRaisedSunPhase) << scene;
    EXPECT_FALSE(d.shipStartsCold) << scene;
  }
}

TEST_F(Looks, RipplesTakeTheScenesModelAndDriftOnlyWhereTheyShould) {
  harness::GameHarness game({.startGame = false});
  SceneLooks still;
  still.rippleModel = 143;
  still.ripplesDrift = false;
  for (const bool drifting : {true, false}) {
    SCOPED_TRACE(drifting);
    SetSceneLooks(kSceneWithoutArea, drifting ? SceneLooks{} : still);
    gCurrentScene = kSceneWithoutArea;
    auto* ripple = new CEnemyEffectCommonParent(nullptr, kHolderRipple, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.05f, 0,
                                                0.0f, 0.0f, 0.0f);
    EXPECT_EQ(ripple->model, &zet::gModels[drifting ? kModelPlaceholder : 143]);
    game.Step();
    EXPECT_EQ(ripple->velocityZ, drifting ? -0.4f : 0.1f);
  }
}

}  // namespace
