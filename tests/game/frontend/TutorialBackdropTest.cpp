// The tutorial backdrop: each section's fade and return to the title, its
// explanation lines four at a time, the lattice and its lines, and the
// trails that never outlive a section, not even one that ends in game over.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/camera/ScreenEffects.h"
#include "game/frontend/ContinueScreen.h"
#include "game/frontend/TutorialBackdrop.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/Random.h"
#include "game/screen/FadeMask.h"
#include "tests/game/frontend/FrontEndWorld.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace core_test::tutorial_backdrop_test {
namespace {

using T3 = CBGTutoral3DObject;
using Line = CBGTutoral2DObject;

// Holds a lattice line at the origin with an identity frame.
class Frame3D : public CEnemyRender3D {
 public:
  Frame3D() : CEnemyRender3D(0) {}
  void Move() override {}
};

class TutorialBackdrop : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    gCurrentScene = kSceneArea1;
    ScreenEffects().afterimage = 0.0f;
  }
  void TearDown() override {
    ScreenEffects().afterimage = 0.0f;
    FrontEndWorld::TearDown();
  }
  static size_t CountKind(int32_t kind) {
    size_t n = 0;
    for (T3* o : All<T3>()) n += o->kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(TutorialBackdrop, EachSectionFadesAtItsFrameAndReturnsToTheTitleSixtyLater) {
  struct Case {
    int32_t section;
    int fade;           // frame of the running state
    size_t linesShown;  // lines ever on the screen
  };
  for (const Case& c : {Case{0, 5760, 32}, {1, 2880, 17}, {2, 5040, 29}}) {
    SCOPED_TRACE("section index " + std::to_string(c.section));
    DestroyAllObjects();
    gSceneRequest = -1;
    new CBGTutoralCtrl(c.section);
    EXPECT_EQ(ScreenEffects().afterimage, 3.0f) << "trails for the whole section";
    Frame();  // the set-up
    EXPECT_EQ(CountKind(T3::kStarDome), 1u);
    EXPECT_EQ(CountKind(T3::kLatticeCentre), 1u);

    std::set<int32_t> lines;
    std::map<int32_t, std::pair<int, float>> firstSeen;  // line: frame, y
    int fadeAt = -1;
    int frame = 0;  // of the running state
    for (; frame <= c.fade + 60; ++frame) {
      Frame();
      if (gSceneRequest != -1) break;
      if (fadeAt < 0 && !All<CFadeMask>().empty()) fadeAt = frame;
      for (Line* l : All<Line>()) {
        const int32_t number = l->spriteBlock.patternCell;
        if (lines.insert(number).second) firstSeen[number] = {frame, l->spriteBlock.y};
      }
    }
    EXPECT_EQ(frame, c.fade + 60);
    EXPECT_EQ(fadeAt, c.fade);
    EXPECT_EQ(gSceneRequest, kSceneTitle);
    EXPECT_EQ(ScreenEffects().afterimage, 0.0f);
    EXPECT_EQ(gPause, 0);
    EXPECT_TRUE(gObjectListA.empty()) << "everything is cleared for the title";

    EXPECT_EQ(lines.size(), c.linesShown);
    EXPECT_EQ(*lines.rbegin(), static_cast<int32_t>(c.linesShown) - 1);
    // Four lines one second apart, then the next four 720 frames on, from
    // the top row again.
    EXPECT_EQ(firstSeen[0], (std::pair<int, float>{0, 64.0f}));
    EXPECT_EQ(firstSeen[3], (std::pair<int, float>{180, 160.0f}));
    EXPECT_EQ(firstSeen[4], (std::pair<int, float>{720, 64.0f}));
    EXPECT_EQ(firstSeen[5], (std::pair<int, float>{780, 96.0f}));
  }
}

TEST_F(TutorialBackdrop, ALineFadesInStaysAndFadesOut) {
  auto* tutorial = new Frame3D;
  const ObjectRef<Line> line(new Line(tutorial, 1, 400.0f, 96.0f, 5));
  EXPECT_EQ(line->spriteBlock.patternCell, 5);
  EXPECT_EQ(line->spriteBlock.y, 96.0f);
  std::vector<uint32_t> alpha;
  while (line.Live() && alpha.size() < 1000) {
    Frame();
    if (line.Live()) alpha.push_back(line->spriteBlock.diffuse >> 24);
  }
  // 8 frames in, 480 held, 8 out (the last one goes).
  ASSERT_EQ(alpha.size(), 8u + 480u + 7u);
  EXPECT_EQ(alpha[0], 32u);
  EXPECT_EQ(alpha[7], 255u);
  EXPECT_EQ(alpha[487], 255u);
  EXPECT_EQ(alpha[488], 223u);
  EXPECT_EQ(alpha.back(), 31u);

  const ObjectRef<Line> pastTheSheet(new Line(tutorial, 0, 400.0f, 64.0f, 32));
  EXPECT_FALSE(pastTheSheet.Live()) << "the sheet has 32 lines";
}

TEST_F(TutorialBackdrop, TheLatticeGrowsInAndTurns) {
  auto* holder = new Frame3D;
  const ObjectRef<T3> centre(new T3(holder, T3::kLatticeCentre, 0.0f, 0.0f, 0.0f));
  Frame();
  EXPECT_EQ(CountKind(T3::kLineAlongZ), 49u);
  EXPECT_EQ(CountKind(T3::kLineAlongX), 49u);
  EXPECT_EQ(CountKind(T3::kLineAlongY), 49u);
  EXPECT_EQ(centre->modelBlock.scale, 0.0f);
  EXPECT_FLOAT_EQ(centre->modelBlock.yaw, 0.005f);
  Idle(111);
  EXPECT_LT(centre->modelBlock.scale, 0.875f);
  Frame();
  EXPECT_EQ(centre->modelBlock.scale, 0.875f) << "by 1/128 a frame";
  Frame();
  EXPECT_EQ(centre->modelBlock.scale, 0.875f);
  EXPECT_NEAR(centre->modelBlock.roll, 0.005f * 114, 1e-4f);
  KillObject(holder);
  Frame();
  Frame();
  EXPECT_TRUE(All<T3>().empty()) << "the lattice goes with its parent";
}

TEST_F(TutorialBackdrop, ALinePastTheEdgeComesBackWithANewSpeedWhileItsDriftWraps) {
  auto* holder = new Frame3D;
  gGameRandom = LcgRandom(77);
  const ObjectRef<T3> line(new T3(holder, T3::kLineAlongZ, 10.0f, 29.9f, 29.7f));
  float* local = &line->workFloat[T3::kLocalX];
  float* velocity = &line->workFloat[T3::kVelocityX];
  LcgRandom dice(77);
  const float first = static_cast<float>(dice.Next() % 5) / 10.0f + 0.2f;
  Frame();  // picks its speed
  EXPECT_EQ(velocity[2], first + 0.2f);
  EXPECT_EQ(velocity[1], 0.2f);
  EXPECT_EQ(velocity[0], 0.0f);
  EXPECT_EQ(line->State(), 1);
  Frame();  // past 30 on both y and z
  EXPECT_FLOAT_EQ(local[2], 29.7f + first + 0.2f - 60.0f);
  EXPECT_FLOAT_EQ(local[1], 30.1f - 60.0f);
  EXPECT_EQ(line->State(), 0) << "a new speed next frame";
  const float second = static_cast<float>(dice.Next() % 5) / 10.0f + 0.2f;
  Frame();
  EXPECT_EQ(velocity[2], second + 0.2f);
  EXPECT_EQ(velocity[1], 0.2f) << "the drift keeps its speed";
  EXPECT_EQ(local[0], 10.0f);

  // Brightness: 1500 over the distance from the origin, at most full.
  const float d = std::sqrt(local[0] * local[0] + local[1] * local[1] + local[2] * local[2]);
  EXPECT_FLOAT_EQ(line->modelBlock.red, std::min(1500.0f / d, 255.0f) / 255.0f);
  const ObjectRef<T3> nearby(new T3(holder, T3::kLineAlongX, 1.0f, 2.0f, 2.0f));
  Frame();
  EXPECT_EQ(nearby->modelBlock.alpha, 1.0f);
}

// The recording's ship loses its last life: the game over goes back to the
// title, and the section's trails go with it.
TEST(TutorialGameOver, EndsTheTrailsAsTheSectionsEndDoes) {
  harness::GameHarness game;
  game.Step(2);
  gGameMode = 3;
  gReplayLog.playback = 1;
  gReplayLog.plainCamera = 1;
  new CBGTutoralCtrl(1);
  game.Step(10);
  ASSERT_EQ(ScreenEffects().afterimage, 3.0f);

  gGameState->ships = 1;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->hitsLeft = 1;
  auto* hazard = new player_test::Hazard(0.0f, 0.0f);
  hazard->life = 1;
  ship->TakeHit(hazard);
  KillObject(hazard);
  for (int frame = 0; frame < 1000 && gCurrentScene != kSceneTitle; ++frame) game.Step();
  EXPECT_EQ(gCurrentScene, kSceneTitle);
  EXPECT_EQ(harness::CountObjects<CBGTutoralCtrl>(), 0u);
  EXPECT_EQ(ScreenEffects().afterimage, 0.0f);
  gGameMode = 0;
}

}  // namespace
}  // namespace core_test::tutorial_backdrop_test
