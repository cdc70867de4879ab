#include <algorithm>
#include <cmath>

#include "engine/render/SceneLighting.h"
#include "game/objects/Random.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using GameCore = ObjectWorld;

TEST(Random, GameplayGeneratorHasTheGamesSequence) {
  LcgRandom fresh;
  EXPECT_EQ(fresh.Next(), 41);
  EXPECT_EQ(fresh.Next(), 18467);
  EXPECT_EQ(fresh.Next(), 6334);
}

TEST(Random, CosmeticDrawsLeaveTheGameplaySequenceAlone) {
  LcgRandom copy = gGameRandom;
  for (int i = 0; i < 10; ++i) CosmeticRand();
  EXPECT_EQ(gGameRandom.State(), copy.State());
  EXPECT_EQ(GameRand(), copy.Next());
}

// Each jitter is one draw of the gameplay generator (never the cosmetic
// one), centred: an even range reaches one step further down than up.
TEST(Random, GameJitterIsOneCentredGameplayDraw) {
  struct Case {
    int32_t range;
    float least, most;
  };
  for (const Case c : {Case{10, -0.5f, 0.4f}, Case{11, -0.5f, 0.5f}}) {
    const uint32_t cosmetic = gCosmeticRandom.State();
    LcgRandom expected = gGameRandom;
    float least = 1.0f, most = -1.0f;
    for (int i = 0; i < 1000; ++i) {
      const float value = GameJitter(c.range);
      expected.Next();
      ASSERT_EQ(gGameRandom.State(), expected.State());
      least = std::min(least, value);
      most = std::max(most, value);
    }
    EXPECT_EQ(least, c.least) << c.range;
    EXPECT_EQ(most, c.most) << c.range;
    EXPECT_EQ(gCosmeticRandom.State(), cosmetic);
  }
}

TEST_F(GameCore, FreshObjectDefaults) {
  auto* a = new Probe("a");
  auto* b = new Probe("b", 1);
  EXPECT_EQ(gObjectListA.back(), a);
  EXPECT_EQ(gObjectListB.back(), b);
  EXPECT_EQ(a->life, 1);
  EXPECT_EQ(a->updateMode, 2);
  EXPECT_EQ(a->listChoice, 1);
  EXPECT_EQ(a->chainByte, 1);
  EXPECT_EQ(a->halfExtentX, 0.0f);
  EXPECT_EQ(a->halfExtentY, 0.7f);
  EXPECT_EQ(a->halfExtentZ, 0.0f);
  EXPECT_FALSE(a->hitFlags.Any());
  EXPECT_EQ(a->modelBlock.scale, 1.0f);
  EXPECT_EQ(a->modelBlock.fog, 1);
  EXPECT_EQ(a->modelBlock.world.m[3][3], 1.0f);
}

TEST_F(GameCore, PlaySoundEffectClampsThePanAndIgnoresMissingSlots) {
  struct Case {
    int32_t slot, pan;
    int32_t storedPan;  // -1: nothing stored
  };
  gSoundEffectRequests[7].filled = 0;
  const Case cases[] = {{5, 20000, 10000}, {5, -20000, -10000}, {5, 1234, 1234}, {63, 0, 0},
                        {64, 100, -1},     {-1, 100, -1},       {7, 100, -1}};
  for (const Case& c : cases) {
    for (SoundEffectRequest& r : gSoundEffectRequests) r.playRequest = 0, r.pan = -1;
    PlaySoundEffect(c.slot, c.pan);
    int requested = 0;
    for (const SoundEffectRequest& r : gSoundEffectRequests) requested += r.playRequest;
    EXPECT_EQ(requested, c.storedPan == -1 ? 0 : 1) << c.slot << " " << c.pan;
    if (c.storedPan != -1) {
      EXPECT_EQ(gSoundEffectRequests[c.slot].pan, c.storedPan);
    }
  }
  PlaySoundEffect(5, 300);
  PlaySoundEffect(5, -300);  // one sound, the last pan
  EXPECT_EQ(gSoundEffectRequests[5].pan, -300);
}

TEST_F(GameCore, PlayerPositionWithoutAPlayer) {
  plat::Vector3 kept{1.0f, 2.0f, 3.0f};
  GetPlayerPosition(kept);
  EXPECT_EQ(kept.z, 3.0f);
  GetPlayerPositionOrZero(kept);
  EXPECT_EQ(kept.x, 0.0f);
  EXPECT_EQ(kept.z, 0.0f);

  auto* player = new Probe("player");
  player->modelBlock.x = 4.0f;
  gPlayer = player;
  GetPlayerPosition(kept);
  EXPECT_EQ(kept.x, 4.0f);
}

TEST(SinCos, ComputedInDoubleAndRoundedOnce) {
  for (float a : {0.1f, 1.0f, 2.5f, -3.0f}) {
    EXPECT_EQ(SinF(a), static_cast<float>(std::sin(static_cast<double>(a))));
    EXPECT_EQ(CosF(a), static_cast<float>(std::cos(static_cast<double>(a))));
  }
}

TEST_F(GameCore, CameraFacingAxisIsAcrossTheLineToTheEye) {
  plat::Vector3 axis;
  GetCameraFacingAxisYaw(axis, 0.0f, {0.0f, 0.0f, 0.0f});  // along +z, eye above and behind
  EXPECT_FLOAT_EQ(axis.x, -1.0f);
  EXPECT_NEAR(axis.y, 0.0f, 1e-6);
  GetCameraFacingAxis(axis, {0.0f, 18.0f, -2.0f}, {0.0f, 0.0f, 0.0f});  // towards the eye
  EXPECT_EQ(axis.x, 0.0f);
  EXPECT_EQ(axis.y, 0.0f);
  EXPECT_EQ(axis.z, 0.0f);
}

TEST_F(GameCore, ContinueKeepsTheFirstScoreAndArea) {
  GameState& s = *gGameState;
  s.score = 12345;
  s.currentArea = 3;
  s.credits = 4;
  s.ships = 0;
  s.extendsGiven = 2;
  ApplyContinue();
  EXPECT_EQ(s.scoreAtFirstContinue, 12345);
  EXPECT_EQ(s.areaAtFirstContinue, 3);
  EXPECT_EQ(s.continued, 1);
  EXPECT_EQ(s.credits, 3);
  EXPECT_EQ(s.ships, 3);
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.extendsGiven, 0);

  s.score = 999;
  s.currentArea = 5;
  s.ships = 1;
  ApplyContinue();
  EXPECT_EQ(s.scoreAtFirstContinue, 12345);
  EXPECT_EQ(s.areaAtFirstContinue, 3);
  EXPECT_EQ(s.credits, 2);
  EXPECT_EQ(s.ships, 3);
  EXPECT_EQ(s.score, 0);
}

TEST_F(GameCore, ResetStagePhaseClearsThePhaseAndTheStageView) {
  gStagePhase = 7;
  gStageViewBlend = StageViewBlend{0.1f, 0.5f, 0.2f, 0.3f, 0.4f, 0.6f, 0.25f};
  ResetStagePhase();
  EXPECT_EQ(gStagePhase, 0);
  const StageViewBlend& v = gStageViewBlend;
  for (float field : {v.yawA, v.pitchA, v.rollA, v.yawB, v.pitchB, v.rollB, v.weight}) EXPECT_EQ(field, 0.0f);
}

TEST_F(GameCore, GameSystemOwnsTheGameStateAndItsObject) {
  EXPECT_EQ(gEnemySystemInstance, system_);
  ASSERT_NE(gGameState, nullptr);
  EXPECT_EQ(gGameState->areaAtFirstContinue, 1);
  EXPECT_EQ(gGameState->rankingCategory, 1);
  EXPECT_EQ(gGameState->currentArea, 1);
  // Fog and lights exist from the start, at their defaults, with the key
  // light and the flash light directional and on, and only those.
  ASSERT_NE(gFog, nullptr);
  EXPECT_EQ(gFog->mode, 3);
  EXPECT_EQ(gFog->end, 0.8f);
  ASSERT_NE(gLights, nullptr);
  for (int i = 0; i < zet::LightSet::kLightCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gLights->enabled[i], i < 2 ? 1 : 0);
  }
  EXPECT_EQ(gLights->lights[0].Type, plat::D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(gLights->lights[1].Type, plat::D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(gLights->lights[0].Diffuse.r, 1.0f);
  static bool deleted = false;
  struct Owned : CEnemyBase {
    ~Owned() override { deleted = true; }
  };
  gGameState->ownedObject = new Owned;
  delete system_;
  system_ = new CEnemySystem;  // the fixture deletes this one
  EXPECT_TRUE(deleted);
  EXPECT_EQ(gEnemySystemInstance, system_);
}

TEST_F(GameCore, ChildPlacedInItsParentAndKilledWithIt) {
  auto* parent = new Probe("parent");
  parent->modelBlock.world.m[3][0] = 10.0f;  // parent's world: a translation
  parent->modelBlock.world.m[3][2] = -2.0f;
  auto* child = new Probe("child");
  SetParent(child, parent);
  child->modelBlock.x = 1.0f;
  child->ApplyParentTransform();
  EXPECT_EQ(child->GetX(), 11.0f);
  EXPECT_EQ(child->GetZ(), -2.0f);
  EXPECT_EQ(child->modelBlock.world.m[3][0], 11.0f);

  KillObject(parent);
  child->modelBlock.x = 1.0f;
  // The parent link was cut by the kill: the child no longer follows.
  child->ApplyParentTransform();
  EXPECT_EQ(child->GetX(), 1.0f);
}

TEST_F(GameCore, BillboardFollowsItsParentsPositionButNotItsTurn) {
  auto* parent = new Probe("parent");
  plat::Matrix step;
  plat::MatrixRotationY(&parent->modelBlock.world, 1.0f);
  plat::MatrixMultiply(&parent->modelBlock.world, &parent->modelBlock.world,
                       plat::MatrixTranslation(&step, 5.0f, 0.0f, 0.0f));
  struct Board : CEnemyRenderBB {
    Board() : CEnemyRenderBB(1) {}
    void Move() override {}
  };
  auto* board = new Board;
  SetParent(board, parent);
  board->ApplyParentTransform();
  EXPECT_FLOAT_EQ(board->GetX(), 5.0f);
  // No turn left: the rotation part is the identity.
  EXPECT_NEAR(board->billboardBlock.world.m[0][0], 1.0f, 1e-6);
  EXPECT_NEAR(board->billboardBlock.world.m[0][2], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(board->billboardBlock.world.m[3][0], 5.0f);
  board->billboardBlock.x = 0.0f;
  board->ApplyParentTransformKeepRotation();
  EXPECT_NEAR(board->billboardBlock.world.m[0][0], std::cos(1.0f), 1e-6);
}

}  // namespace
}  // namespace core_test
