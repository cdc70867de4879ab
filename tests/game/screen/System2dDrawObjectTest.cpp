// The screen furniture of play: sequence timelines, alpha limits, the bars
// and masks around camera sequences, and the replay caption's buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "game/camera/Camera.h"
#include "game/objects/Random.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/screen/System2dDrawObject.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using S = CSystem2dDrawObject;

constexpr int32_t kFighter = 1 << 4, kArmer = 1 << 5;

// Hands out a sprite slot, so the objects really draw, and keeps each sprite.
class SpriteSink : public zet::DrawSink {
 public:
  zet::CzetRender2DObject* SpriteSlot(int slot) override {
    slots.push_back(slot);
    alignas(16) static unsigned char storage[16];
    return reinterpret_cast<zet::CzetRender2DObject*>(storage);
  }
  int DrawSprite(zet::SpriteDrawBlock& b, zet::CzetRender2DObject*) override {
    drawn.push_back(b);
    return 1;
  }
  std::vector<int> slots;
  std::vector<zet::SpriteDrawBlock> drawn;
};

class System2d : public ObjectWorld {
 protected:
  void SetUp() override {
    ObjectWorld::SetUp();
    previousSink_ = zet::SetDrawSink(&sprites);
    Neutral();
  }
  void TearDown() override {
    // The world's own sink back first: the world then puts back the one from
    // before it, instead of this fixture leaving the world's (soon gone) sink
    // installed for the next test.
    zet::SetDrawSink(previousSink_);
    ObjectWorld::TearDown();
    Neutral();
  }
  static void Neutral() {
    gCameraScriptRunning = 0;
    gCameraMode = 0;
    gGameMode = 0;
    gPadBits = 0;
    gFastForward = 0;
    gPauseMenuHidden = 0;
    gReplayLog.Reset();
    ResetSettings();
    SetPlayerSequenceHold(0);
    SetPlayerLaunchHold(0);
    plat::SetKeyStateForTest(static_cast<int>(plat::VK_CONTROL), false);
  }
  static void Playback(bool plainCamera) {
    gGameMode = 1;
    gReplayLog.playback = 1;
    gReplayLog.plainCamera = plainCamera ? 1 : 0;
  }
  // The live system 2D objects of a kind, in creation order.
  static std::vector<S*> OfKind(int32_t kind) {
    std::vector<S*> found;
    for (CEnemyGlobal* o : gObjectListA) {
      if (auto* s = dynamic_cast<S*>(o); s != nullptr && s->kind == kind && !s->IsDead()) found.push_back(s);
    }
    return found;
  }
  static bool Alive(const S* object) {
    return std::find(gObjectListA.begin(), gObjectListA.end(), object) != gObjectListA.end();
  }

  SpriteSink sprites;

 private:
  zet::DrawSink* previousSink_ = nullptr;
};

// ---- timelines ----

TEST_F(System2d, AreaTitleLivesSixHundredFramesAndMakesItsLinesOnTheFirst) {
  auto* title = new S(S::kAreaTitle, 0, 0);
  UpdateObjects();
  std::vector<int32_t> kinds;
  for (CEnemyGlobal* o : gObjectListA) kinds.push_back(static_cast<S*>(o)->kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{4, 5, 6, 7, 8}));
  // The lines moved in the pass that made them.
  EXPECT_EQ(OfKind(S::kAreaTitleLeft)[0]->spriteBlock.x, -400.0f);
  EXPECT_EQ(OfKind(S::kAreaTitleBase)[0]->Frame(), 1);

  // Pass in which each part went (0 = still there after 601 passes).
  struct Gone {
    int32_t kind;
    int pass = 0;
  };
  Gone gone[] = {{4}, {5}, {6}, {7}, {8}};
  for (int pass = 2; pass <= 601; ++pass) {
    UpdateObjects();
    for (Gone& g : gone) {
      if (g.pass == 0 && OfKind(g.kind).empty()) g.pass = pass;
    }
    if (pass == 300) {
      // Settled on their marks by now.
      EXPECT_NEAR(OfKind(S::kAreaTitleTop)[0]->spriteBlock.y, 420.0f, 0.01f);
      EXPECT_NEAR(OfKind(S::kAreaTitleRight)[0]->spriteBlock.x, 400.0f, 0.01f);
      EXPECT_NEAR(OfKind(S::kAreaTitleBase)[0]->spriteBlock.y, 400.0f, 0.01f);
      EXPECT_EQ(OfKind(S::kAreaTitleTop)[0]->spriteBlock.diffuse, 0xFFFFFFFFu);
      EXPECT_EQ(OfKind(S::kAreaTitleBase)[0]->spriteBlock.diffuse, 0x80000000u) << "black, at most 128";
    }
    if (pass == 600) {
      EXPECT_TRUE(Alive(title));
    }
  }
  // Lines: 301 frames in, then 16 frames of alpha - 16. The base: 301 frames
  // in, then 8 frames from 128.
  EXPECT_EQ(gone[0].pass, 601);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(gone[i].pass, 318) << gone[i].kind;
  EXPECT_EQ(gone[4].pass, 309);
}

TEST_F(System2d, BossWarningMakesItsPartsOnTheirFrames) {
  auto* warning = new S(S::kBossWarning, 1, 0);
  // Frame of the warning on which each part appeared, with its arguments.
  struct Made {
    int32_t frame, kind, first, second;
    bool operator==(const Made&) const = default;
  };
  std::vector<Made> made;
  std::vector<CEnemyGlobal*> seen(gObjectListA.begin(), gObjectListA.end());
  std::vector<float> scaleY;
  for (int frame = 0; frame <= 330; ++frame) {
    UpdateObjects();
    for (CEnemyGlobal* o : gObjectListA) {
      if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
      const auto* s = static_cast<S*>(o);
      made.push_back({frame, s->kind, s->workInt[S::kArg1], s->workInt[S::kArg2]});
    }
    // A part made later may take the place of one deleted now.
    seen.assign(gObjectListA.begin(), gObjectListA.end());
    if (frame < 25 && Alive(warning)) scaleY.push_back(warning->spriteBlock.scaleY);
    if (frame == 315) {
      EXPECT_TRUE(Alive(warning));
    }
  }
  EXPECT_FALSE(Alive(warning)) << "folds shut some 20 frames after frame 300";
  const std::vector<Made> expected = {
      {0, 10, 0, 0},  {0, 10, 1, 0},   {2, 11, 0, 0},   {6, 11, 0, 0},   {10, 11, 0, 0},
      {14, 11, 0, 0}, {120, 12, 1, 0}, {120, 14, 0, 1}, {120, 14, 1, 1}, {140, 13, 1, 0},
  };
  EXPECT_EQ(made, expected);
  // The band opens from nothing to full height in 20 frames.
  EXPECT_EQ(scaleY[0], 0.0f);
  EXPECT_NEAR(scaleY[10], 0.5f, 1e-5f);
  EXPECT_EQ(scaleY[24], 1.0f);
}

TEST_F(System2d, BossTitleCellsFollowTheTitleIndex) {
  new S(S::kBossNameSmall, 1, 0);
  new S(S::kBossNameLarge, 1, 0);
  new S(S::kBossNameShadow, 0, 1);
  new S(S::kBossNameShadow, 1, 1);
  new S(S::kBossBand, 1, 0);
  UpdateObjects();
  struct Look {
    int32_t cell;
    float x, y, scale;
  };
  const Look expected[] = {
      {2, 400, 268, 0.5f}, {3, 400, 320, 1.0f}, {2, 150, 250, 1.5f}, {3, 650, 350, 2.0f}, {2, -400, 332, 1.0f}};
  ASSERT_EQ(sprites.drawn.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE("sprite " + std::to_string(i));
    EXPECT_EQ(sprites.drawn[i].patternCell, expected[i].cell);
    EXPECT_EQ(sprites.drawn[i].x, expected[i].x);
    EXPECT_EQ(sprites.drawn[i].y, expected[i].y);
    EXPECT_EQ(sprites.drawn[i].scaleX, expected[i].scale);
  }
  EXPECT_EQ(sprites.slots, (std::vector<int>{19, 19, 19, 19, 20}));
}

TEST_F(System2d, FlashDrawsEightFadingFramesAndGoesOnTheNinthMove) {
  new S(S::kFlash, 0, 0);
  for (int i = 0; i < 9; ++i) UpdateObjects();
  EXPECT_TRUE(gObjectListA.empty());
  std::vector<uint32_t> alphas;
  for (const zet::SpriteDrawBlock& b : sprites.drawn) {
    EXPECT_EQ(b.diffuse & 0xFFFFFFu, 0xFFFFFFu);
    alphas.push_back(b.diffuse >> 24);
  }
  EXPECT_EQ(alphas, (std::vector<uint32_t>{255, 223, 191, 159, 127, 95, 63, 31}));
}

TEST_F(System2d, AlphaRisesToItsLimitAndHoldsUntilTheFadeOut) {
  struct Case {
    int32_t kind, first;
    int32_t limit, step;
    int firstFrameAtLimit;  // frame counter value
    int holdsUntilFrame;    // last frame at the limit
    int gonePass;           // the pass in which it is removed
    uint32_t rgb;
  };
  const Case cases[] = {
      {S::kAreaTitleBase, 0, 128, 2, 64, 300, 309, 0x000000},
      {S::kBossBand, 0, 192, 4, 48, 120, 169, 0xFFFFFF},
      {S::kBossRing, 0, 64, 4, 16, 120, 137, 0xFFFFFF},
      {S::kBossNameShadow, 1, 64, 1, 64, 180, 189, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    DestroyAllObjects();
    auto* o = new S(c.kind, c.first, 0);
    std::vector<int32_t> alpha;  // by frame
    for (int pass = 1; pass <= 400 && Alive(o); ++pass) {
      UpdateObjects();
      if (!Alive(o)) {
        EXPECT_EQ(pass, c.gonePass);
        break;
      }
      alpha.push_back(o->Alpha());
      EXPECT_EQ(o->spriteBlock.diffuse, static_cast<uint32_t>(o->Alpha()) << 24 | c.rgb);
    }
    ASSERT_GT(alpha.size(), static_cast<size_t>(c.holdsUntilFrame + 1));
    EXPECT_EQ(alpha[0], 0);
    EXPECT_EQ(alpha[c.firstFrameAtLimit - 1], c.limit - c.step);
    for (int f = c.firstFrameAtLimit; f <= c.holdsUntilFrame; ++f) ASSERT_EQ(alpha[f], c.limit) << f;
    EXPECT_LT(alpha[c.holdsUntilFrame + 1], c.limit);
    EXPECT_EQ(*std::max_element(alpha.begin(), alpha.end()), c.limit);
  }
}

// ---- letterbox and side masks ----

TEST_F(System2d, BarsSlideOutAndMasksSlideInAtTheStartOfPlay) {
  MakeQuietShip();
  CreatePlayScreenObjects();
  const S* top = OfKind(S::kLetterboxTop)[0];
  const S* left = OfKind(S::kSideMaskLeft)[0];
  std::vector<float> topY, leftX;
  for (int pass = 0; pass < 22; ++pass) {
    UpdateObjects();
    topY.push_back(top->spriteBlock.y);
    leftX.push_back(left->spriteBlock.x);
  }
  EXPECT_EQ(topY[0], 32.0f) << "from 300 the clamp";
  EXPECT_EQ(topY[15], -28.0f);
  EXPECT_EQ(topY[16], -32.0f) << "out after 16 more frames";
  EXPECT_EQ(topY[21], -32.0f);
  EXPECT_EQ(leftX[0], -240.0f);
  EXPECT_EQ(leftX[20], -80.0f);
  EXPECT_EQ(left->spriteBlock.diffuse, 0x80000000u);
}

TEST_F(System2d, BarsAndMasksFollowTheSequenceUnlessTheCancelSettingHoldsThem) {
  struct Case {
    const char* what;
    int32_t gameMode;
    int plainCamera;  // -1: not playing back
    int32_t cancel;
    uint8_t sequence;
    float top, bottom, left, right;
  };
  constexpr float kOut = -32, kOutB = 632, kIn = 32, kInB = 568;
  const Case cases[] = {
      {"play", 0, -1, 0, 0, kOut, kOutB, -80, 880},
      {"play, sequence", 0, -1, 0, 1, kIn, kInB, -240, 1040},
      {"play, sequence, cancel", 0, -1, 1, 1, kOut, kOutB, -80, 880},
      {"playback plain, sequence, cancel", 1, 1, 1, 1, kOut, kOutB, -80, 880},
      {"playback plain, sequence", 1, 1, 0, 1, kIn, kInB, -240, 1040},
      {"playback plain", 1, 1, 0, 0, kOut, kOutB, -80, 880},
      {"playback shots, sequence, cancel", 1, 0, 1, 1, kIn, kInB, -240, 1040},
      {"playback shots, cancel", 1, 0, 1, 0, kOut, kOutB, -240, 1040},
      {"tutorial, sequence, cancel", 3, 1, 1, 1, kIn, kInB, -240, 1040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    Neutral();
    gGameMode = c.gameMode;
    if (c.plainCamera >= 0) {
      gReplayLog.playback = 1;
      gReplayLog.plainCamera = static_cast<uint8_t>(c.plainCamera);
    }
    SetSetting(c.cancel, SystemSetting::kDemoCameraCancel);
    MakeQuietShip();
    CreatePlayScreenObjects();
    for (int pass = 0; pass < 40; ++pass) {
      gCameraScriptRunning = c.sequence;
      UpdateObjects();
    }
    EXPECT_EQ(OfKind(S::kLetterboxTop)[0]->spriteBlock.y, c.top);
    EXPECT_EQ(OfKind(S::kLetterboxBottom)[0]->spriteBlock.y, c.bottom);
    EXPECT_EQ(OfKind(S::kSideMaskLeft)[0]->spriteBlock.x, c.left);
    EXPECT_EQ(OfKind(S::kSideMaskRight)[0]->spriteBlock.x, c.right);
  }
}

TEST_F(System2d, EachBarHoldsTheShipAndClearsBulletsEveryFrameOfASequence) {
  MakeQuietShip();
  CreatePlayScreenObjects();
  UpdateObjects();
  // The bars are in list A: a sphere they make has its first update in the
  // same pass.
  EXPECT_TRUE(LiveSpheres(1).empty());
  EXPECT_EQ(GetPlayerSequenceHold(), 0);

  gCameraScriptRunning = 1;
  for (int pass = 0; pass < 3; ++pass) {
    UpdateObjects();
    EXPECT_EQ(GetPlayerSequenceHold(), 1);
    const auto made = LiveSpheres(1);
    ASSERT_EQ(made.size(), 2u) << "one per bar per frame";
    for (const CEnemyPlayerEnemybulletBunishCheck* s : made) {
      EXPECT_EQ(s->kind, kSphereWholeField);
      const plat::Vector3 at = s->GetPosition();
      EXPECT_TRUE(at.x == 0.0f && at.y == 0.0f && at.z == 0.0f);
    }
  }

  // The first area's launch starts a sequence through the bars.
  gCameraScriptRunning = 0;
  SetPlayerSequenceHold(0);
  SetPlayerLaunchHold(1);
  UpdateObjects();
  EXPECT_EQ(gCameraScriptRunning, 1);
  EXPECT_EQ(LiveSpheres(1).size(), 2u);
  EXPECT_EQ(GetPlayerSequenceHold(), 1);
}

TEST_F(System2d, BarsAndTheReplayMarkEndWithThePlayer) {
  auto* player = MakeQuietShip();
  CreatePlayScreenObjects();
  auto* mark = new S(S::kReplayMark, 0, 0);
  for (int pass = 0; pass < 3; ++pass) UpdateObjects();
  KillObject(player);
  UpdateObjects();  // the player is deleted at the end of this pass
  EXPECT_EQ(gPlayer, nullptr);
  EXPECT_TRUE(Alive(mark));
  UpdateObjects();
  EXPECT_FALSE(Alive(mark));
  EXPECT_TRUE(OfKind(S::kLetterboxTop).empty());
  EXPECT_TRUE(OfKind(S::kLetterboxBottom).empty());
  EXPECT_EQ(OfKind(S::kSideMaskLeft).size(), 1u);
  EXPECT_EQ(OfKind(S::kSideMaskRight).size(), 1u);
  EXPECT_EQ(OfKind(S::kFastForwardCaption).size(), 1u);
}

// ---- replay captions ----

TEST_F(System2d, ReplayMarkShowsTheReturnShotHidesWithF3AndRunsWhilePaused) {
  MakeQuietShip();
  gGameState->returnShot = 1;
  auto* withReturn = new S(S::kReplayMark, 0, 0);
  gGameState->returnShot = 0;
  auto* without = new S(S::kReplayMark, 0, 0);
  EXPECT_EQ(withReturn->spriteBlock.patternCell, 4);
  EXPECT_EQ(without->spriteBlock.patternCell, 2);
  EXPECT_GT(without->spriteBlock.z, 0.00001f) << "under the fade mask";
  EXPECT_LT(without->spriteBlock.z, 0.0001f) << "over the bars";

  gPause = 1;
  gPauseMenuHidden = 1;
  UpdateObjects();
  EXPECT_EQ(without->spriteBlock.scaleX, 0.0f);
  gPauseMenuHidden = 0;
  UpdateObjects();
  EXPECT_EQ(without->spriteBlock.scaleY, 1.0f);
  gPause = 0;
}

TEST_F(System2d, ReplayCaptionIgnoresFighterDuringASetPiece) {
  Playback(false);
  auto* caption = new S(S::kReplayCaption, 0, 0);
  const uint32_t gameplay = gGameRandom.State();
  const uint32_t cosmetic = gCosmeticRandom.State();
  gCameraMode = kCameraScript;
  for (int32_t pad : {0, kFighter, 0, kFighter}) {
    gPadBits = pad;
    UpdateObjects();
  }
  EXPECT_EQ(gReplayLog.plainCamera, 0);
  EXPECT_EQ(caption->State(), 1);
  EXPECT_EQ(caption->Alpha(), 0);
  EXPECT_TRUE(gObjectListB.empty()) << "no shot started";
  EXPECT_EQ(gCosmeticRandom.State(), cosmetic);

  // Out of the set piece a fresh press switches: first to the plain camera,
  // then back to a shot picked by the cosmetic generator.
  gCameraMode = 0;
  gPadBits = 0;
  UpdateObjects();
  gPadBits = kFighter;
  UpdateObjects();
  EXPECT_EQ(gReplayLog.plainCamera, 1);
  EXPECT_EQ(caption->spriteBlock.patternCell, 1);
  EXPECT_EQ(caption->State(), 2);
  EXPECT_EQ(caption->spriteBlock.x, -150.0f) << "from -200, an eighth of the way back";
  EXPECT_EQ(caption->spriteBlock.diffuse, 0xFFFFFFFFu);
  EXPECT_TRUE(gObjectListB.empty());

  gPadBits = 0;
  UpdateObjects();
  gPadBits = kFighter;
  UpdateObjects();
  EXPECT_EQ(gReplayLog.plainCamera, 0);
  EXPECT_EQ(caption->spriteBlock.patternCell, 0);
  ASSERT_EQ(gObjectListB.size(), 1u);
  const int32_t shot = static_cast<CEnemyCamera*>(gObjectListB.front())->mode;
  EXPECT_GE(shot, 1001);
  EXPECT_LE(shot, 1007);
  EXPECT_NE(gCosmeticRandom.State(), cosmetic);
  EXPECT_EQ(gGameRandom.State(), gameplay);

  // Held 60 frames after the press, then gone in eight.
  gPadBits = 0;
  std::vector<int32_t> alpha;
  for (int pass = 1; pass <= 70; ++pass) {
    UpdateObjects();
    alpha.push_back(caption->Alpha());
  }
  EXPECT_EQ(alpha[58], 255);
  EXPECT_EQ(alpha[59], 223);
  EXPECT_EQ(alpha[65], 31);
  EXPECT_EQ(alpha[66], 0);
  EXPECT_EQ(caption->State(), 3);
}

TEST_F(System2d, ArmerFastForwardsThePlaybackUnlessCtrlIsHeld) {
  Playback(true);
  new S(S::kReplayCaption, 0, 0);
  struct Case {
    bool ctrl;
    int32_t pad;
    uint8_t before, after;
  };
  for (const Case& c :
       {Case{false, kArmer, 0, 1}, Case{false, 0, 1, 0}, Case{true, 0, 1, 1}, Case{true, kArmer, 0, 0}}) {
    plat::SetKeyStateForTest(static_cast<int>(plat::VK_CONTROL), c.ctrl);
    gPadBits = c.pad;
    gFastForward = c.before;
    UpdateObjects();
    EXPECT_EQ(gFastForward, c.after) << c.ctrl << " " << c.pad;
  }
}

TEST_F(System2d, FastForwardCaptionRisesDuringASequence) {
  auto* caption = new S(S::kFastForwardCaption, 0, 0);
  UpdateObjects();
  EXPECT_EQ(caption->spriteBlock.y, 632.0f);
  EXPECT_EQ(caption->Alpha(), 0);
  gCameraScriptRunning = 1;
  std::vector<float> y;
  for (int pass = 0; pass < 20; ++pass) {
    UpdateObjects();
    y.push_back(caption->spriteBlock.y);
  }
  EXPECT_EQ(y[0], 628.0f);
  EXPECT_EQ(y[15], 568.0f);
  EXPECT_EQ(caption->Alpha(), 4 * 5) << "in by 4 on each frame at the top";
  gCameraScriptRunning = 0;
  for (int pass = 0; pass < 17; ++pass) UpdateObjects();
  EXPECT_EQ(caption->spriteBlock.y, 632.0f);
  EXPECT_EQ(caption->Alpha(), 12) << "out by 4 on each frame at the bottom";
  EXPECT_EQ(caption->spriteBlock.diffuse, 0x0CFFFFFFu);
}

}  // namespace
}  // namespace core_test
