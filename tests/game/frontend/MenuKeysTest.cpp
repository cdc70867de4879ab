// How every menu page reads the pad: the key repeat and the button edges.
#include <string>
#include <vector>

#include "game/frontend/DifficultyPage.h"
#include "game/frontend/MenuPage.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::menu_keys_test {
namespace {

// The frames of a 45-frame hold on which down acts.
std::vector<int> DownSteps(MenuKeys& keys, int32_t held) {
  std::vector<int> steps;
  for (int frame = 0; frame < 45; ++frame) {
    keys.Read(held);
    if (keys.Step() == kPadDown) steps.push_back(frame);
    keys.EndFrame(held);
  }
  return steps;
}

TEST(MenuKeys, ADirectionActsOnItsFirstFrameThenAfterThirtyOneFramesEveryFourth) {
  struct Case {
    const char* what;
    bool idleFirst;  // a frame with nothing held before the hold
    int32_t held;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"pressed on the open page", true, kPadDown, {0, 31, 35, 39, 43}},
      {"held since the page opened", false, kPadDown, {30, 34, 38, 42}},
      {"with a second direction", true, kPadDown | kPadLeft, {}},
      {"with a button", true, kPadDown | kZ, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuKeys keys;
    if (c.idleFirst) {
      keys.Read(0);
      keys.EndFrame(0);
    }
    EXPECT_EQ(DownSteps(keys, c.held), c.steps);
  }
  // A button held alone keeps the counter running, so a direction joining it
  // waits like a held one.
  MenuKeys keys;
  for (int frame = 0; frame < 10; ++frame) {
    keys.Read(kZ);
    keys.EndFrame(kZ);
  }
  keys.Read(kPadDown);
  EXPECT_FALSE(keys.Repeat());
}

class PageButtons : public FrontEndWorld {};

TEST_F(PageButtons, AButtonHeldWhenThePageOpensCountsOnlyAfterItsRelease) {
  auto* title = new Probe("title");
  title->workInt[kMenuState] = 13;
  // Z is still down from the title's own decide.
  Frame(kZ);
  new CSelectDifficultCtrl(title);
  for (int frame = 0; frame < 40; ++frame) Frame(kZ);
  EXPECT_EQ(title->workInt[kMenuState], 13) << "the held press chose nothing";
  Frame();
  const std::vector<int> sounds = Tap(kZ);
  Frame();  // the page reports on the first frame of its way out
  EXPECT_EQ(title->workInt[kMenuState], 14);
  EXPECT_EQ(title->workInt[kMenuResult], CSelectDifficultCtrl::kNormal);
  EXPECT_EQ(sounds, std::vector<int>{kSeDecide});

  // The same for cancel.
  DestroyAllObjects();
  title = new Probe("title");
  title->workInt[kMenuState] = 13;
  Frame(kX);
  new CSelectDifficultCtrl(title);
  Frame(kX);
  Frame(kX);
  EXPECT_EQ(title->workInt[kMenuState], 13);
  Frame();
  Tap(kX);
  Frame();
  EXPECT_EQ(title->workInt[kMenuState], 14);
  EXPECT_EQ(title->workInt[kMenuResult], CSelectDifficultCtrl::kBack);
}

}  // namespace
}  // namespace core_test::menu_keys_test
