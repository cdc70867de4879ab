// Where the pages' words stand, from the draw requests of a whole frame (the
// headless harness): small lines over the scene sit on their dark plates,
// and headings and labels keep clear of the logo and the pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/frontend/AreaSelectPage.h"
#include "game/frontend/DifficultyPage.h"
#include "game/frontend/TitleCtrl.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/ProgramFolder.h"
#include "tests/harness/GameHarness.h"

namespace page_layout_test {

namespace {

using harness::DrawKind;
using harness::DrawRecord;
using harness::FindObject;
using harness::GameHarness;
using harness::HarnessOptions;
using T = CEnemyTitleCtrl;

struct Box {
  float left, top, right, bottom;
};

// The cell of each sheet the pages draw from, in pixels.
Box BoxOf(const DrawRecord& d) {
  float width = 0.0f, height = 0.0f;
  switch (d.slot) {
    case 2:  // the system font
      width = height = 32.0f;
      break;
    case 10:  // the fade mask: the plates
      width = height = 64.0f;
      break;
    case 103:  // the title's menu words
      width = 256.0f, height = 32.0f;
      break;
    case 105:  // the title's decoration: the logo
      width = 1024.0f, height = 128.0f;
      break;
    case 107:  // the area pictures
      width = 512.0f, height = 256.0f;
      break;
    default:
      ADD_FAILURE() << "no cell size for sprite slot " << d.slot;
  }
  const float halfWidth = width * d.scaleX / 2.0f, halfHeight = height * d.scaleY / 2.0f;
  return {d.position.x - halfWidth, d.position.y - halfHeight, d.position.x + halfWidth, d.position.y + halfHeight};
}

bool Intersect(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Box& in, const Box& out) {
  return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
}

struct Pick {
  std::string what;
  std::function<bool(const DrawRecord&)> is;
};
Pick Letters(const char* what, float y) {
  // Cell 0 is the blank.
  return {what, [y](const DrawRecord& d) { return d.slot == 2 && d.position.y == y && d.cell != 0; }};
}
const Pick kLogo = {"the logo", [](const DrawRecord& d) { return d.slot == 105 && (d.cell == 3 || d.cell == 4); }};
const Pick kAreaName = {"the area's name", [](const DrawRecord& d) { return d.slot == 103 && d.cell >= 48; }};
const Pick kAreaPicture = {"the area's picture", [](const DrawRecord& d) { return d.slot == 107; }};
// A line's plate, not a fade over the whole screen.
const Pick kPlate = {"a plate", [](const DrawRecord& d) { return d.slot == 10 && d.scaleY < 1.0f; }};

std::vector<DrawRecord> Sprites(const GameHarness& game, const Pick& pick) {
  std::vector<DrawRecord> found;
  for (const DrawRecord& d : game.Draws())
    if (d.kind == DrawKind::kSprite && pick.is(d)) found.push_back(d);
  return found;
}

// The title with its logo, rules and backdrop up (past the press-start
// screen), sent to one of its pages.
void FromTheTitle(GameHarness& game, int32_t pageState) {
  auto* title = new T;
  title->State() = T::kBackdrop;
  game.Step();
  title->State() = pageState;
}

// Frames, up to a limit, until the condition holds.
bool StepUntil(GameHarness& game, const std::function<bool()>& done, int limit = 120) {
  for (int i = 0; i < limit && !done(); ++i) game.Step();
  return done();
}

struct Page {
  const char* name;
  HarnessOptions options;
  std::function<void(GameHarness&)> open;
  std::vector<Pick> onPlates;                 // lines of letters, each on a plate behind it
  std::vector<std::pair<Pick, Pick>> apart;  // no sprite of the one overlaps one of the other
};

TEST(PageLayout, SmallLinesSitOnTheirPlatesAndHeadingsKeepClear) {
  testing_support::ScopedProgramFolder folder;  // no settings, no replays
  const Page pages[] = {
      {"the pause menu",
       {},
       [](GameHarness& game) {
         game.Step(2);
         gPauseRequest = 1;
         game.Step(3);
         ASSERT_EQ(gPause, 1);
       },
       {Letters("the high-score line", 448.0f), Letters("the credits line", 480.0f)},
       {}},
      {"the replay menu",
       {.startGame = false},
       [](GameHarness& game) {
         FromTheTitle(game, T::kOpenReplay);
         game.Step(30);
       },
       {Letters("the Exit line", 544.0f)},
       {{Letters("the heading", 64.0f), kLogo}}},
      {"the ranking",
       {.startGame = false},
       [](GameHarness& game) {
         FromTheTitle(game, T::kOpenRanking);
         game.Step(40);
       },
       {},
       {{Letters("the heading", 64.0f), kLogo}}},
      {"the area select",
       {.startGame = false},
       [](GameHarness& game) {
         FromTheTitle(game, T::kOpenAreaSelect);
         ASSERT_TRUE(StepUntil(game, [] {
           const auto* page = FindObject<CSelectDifficultCtrl>();
           return page != nullptr && page->workInt[kMenuState] == CSelectDifficultCtrl::kChoosing;
         }));
         game.HoldPad(PadButton(0));
         game.Step();
         game.HoldPad(0);
         ASSERT_TRUE(StepUntil(game, [] { return FindObject<CSelectAreaCtrl>() != nullptr; }));
         game.Step(60);  // the name and the picture have slid in
       },
       {},
       {{kAreaName, kAreaPicture}, {kAreaName, kLogo}}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    GameHarness game(page.options);
    page.open(game);
    if (testing::Test::HasFatalFailure()) return;
    const std::vector<DrawRecord> plates = Sprites(game, kPlate);
    for (const Pick& line : page.onPlates) {
      const std::vector<DrawRecord> letters = Sprites(game, line);
      EXPECT_FALSE(letters.empty()) << line.what << " is drawn";
      for (const DrawRecord& letter : letters) {
        bool backed = false;
        for (const DrawRecord& plate : plates)
          backed = backed || (Inside(BoxOf(letter), BoxOf(plate)) && plate.position.z > letter.position.z);
        EXPECT_TRUE(backed) << line.what << ": the letter at x " << letter.position.x << " has no plate behind it";
      }
    }
    for (const auto& [one, other] : page.apart) {
      const std::vector<DrawRecord> ones = Sprites(game, one), others = Sprites(game, other);
      EXPECT_FALSE(ones.empty()) << one.what << " is drawn";
      EXPECT_FALSE(others.empty()) << other.what << " is drawn";
      for (const DrawRecord& a : ones)
        for (const DrawRecord& b : others)
          EXPECT_FALSE(Intersect(BoxOf(a), BoxOf(b)))
              << one.what << " at (" << a.position.x << ", " << a.position.y << ") runs over " << other.what;
    }
  }
}

}  // namespace

}  // namespace page_layout_test
