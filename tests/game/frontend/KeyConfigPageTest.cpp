// The title's key-configuration page: its rows, the values they change, the
// buttons they take, and Exit with and without writing the settings file.
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/frontend/KeyConfigPage.h"
#include "game/frontend/TitleGraphics.h"
#include "platform/os/Profile.h"
#include "support/DataTree.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::key_config_page_test {
namespace {

using T = CEnemyTitleCtrl;
using G = CEnemyTitle2DGraphics;

class KeyConfigPage : public FrontEndWorld {
 protected:
  // The title with the page open, from the main menu's Key Config item.
  T* Open() {
    auto* title = new T;
    title->State() = T::kOpenKeyConfig;
    title->cursor = T::kKeyConfig;
    Frame();
    EXPECT_EQ(title->State(), T::kKeyConfigPage);
    EXPECT_EQ(title->cursor, kRowBladeMotion);
    return title;
  }
  static std::vector<int32_t> KeyMapping() { return {gKeyMapping, gKeyMapping + kKeyMappingCount}; }
  std::string Folder() const { return folder_.appData() + "/ORBAL VENTE/KORVANTH Second"; }
  std::string SettingsFile() const { return Folder() + "/KorvanthSecond.ini"; }
  std::string Written(const char* key) const {
    return plat::GetPrivateProfileString("KEY_MAPPING", key, "none", 16, SettingsFile());
  }
  std::string Log() const { return testing_support::ReadText(folder_.program() + "zetlog.txt"); }
  static G* Explanation() {
    for (G* sprite : All<G>())
      if (sprite->kind == G::kExplanation) return sprite;
    return nullptr;
  }
};

constexpr int32_t B(int number) { return PadButton(number); }

TEST_F(KeyConfigPage, RowsValuesAndButtons) {
  // Mapping in key order: FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE, BLADE_MOTION_STOP.
  using Values = std::vector<int32_t>;
  const Values defaults = {0, 1, 2, 0, 7, 1};
  struct Case {
    const char* what;
    std::vector<std::pair<int, int32_t>> before;  // settings changed before the page opens
    std::vector<Press> keys;
    // Expected:
    int32_t cursor;
    Values mapping;
  };
  const int32_t D = kPadDown, U = kPadUp, R = kPadRight, L = kPadLeft;
  const Case cases[] = {
      {"down from the top skips the heading", {}, {D}, kRowFighter, defaults},
      {"and so does up", {}, {D, U}, kRowBladeMotion, defaults},
      {"up from the top wraps to Exit", {}, {U}, kRowExit, defaults},
      {"down from Exit wraps to the top", {}, {U, D}, kRowBladeMotion, defaults},
      {"blade motion toggles", {}, {L}, kRowBladeMotion, {0, 1, 2, 0, 7, 0}},
      {"and back", {}, {R, R}, kRowBladeMotion, defaults},
      {"a button on FIGHTER", {}, {D, B(5)}, kRowFighter, {5, 1, 2, 0, 7, 1}},
      {"two buttons at once: the lower", {}, {D, D, B(6) | B(3)}, kRowArmer, {0, 3, 2, 0, 7, 1}},
      {"decide on a button row takes that button too", {}, {D, D, D, D, D, B(0)}, kRowPause, {0, 1, 2, 0, 0, 1}},
      {"SP_ATK 8 steps right to 0", {{kKeySpecialAttack, 8}}, {D, D, D, R}, kRowSpecialAttack, {0, 1, 0, 0, 7, 1}},
      {"SP_ATK 0 steps left to 8", {{kKeySpecialAttack, 0}}, {D, D, D, L}, kRowSpecialAttack, {0, 1, 8, 0, 7, 1}},
      {"a button on SP_ATK", {}, {D, D, D, B(8)}, kRowSpecialAttack, {0, 1, 8, 0, 7, 1}},
      {"ARMER steps left", {}, {D, D, L}, kRowArmer, {0, 0, 2, 0, 7, 1}},
      {"FIGHTER steps right", {}, {D, R}, kRowFighter, {1, 1, 2, 0, 7, 1}},
      {"PAUSE 7 steps right to 8", {}, {U, U, R}, kRowPause, {0, 1, 2, 0, 8, 1}},
      {"SP_SYNC toggles; buttons give it nothing", {}, {D, D, D, D, R, B(4)}, kRowSpecialSync, {0, 1, 2, 1, 7, 1}},
      {"buttons give Exit and the top row nothing", {}, {B(4), U, B(4)}, kRowExit, defaults},
      {"a value from the file outside the range", {{kKeyFighter, -3}}, {D, R}, kRowFighter, {7, 1, 2, 0, 7, 1}},
      {"cancel does nothing", {}, {B(1)}, kRowBladeMotion, defaults},
      {"down held from the top passes the heading as it repeats", {}, {Held(D)}, kRowSpecialAttack, defaults},
      {"right held on FIGHTER steps it as it repeats", {}, {D, Held(R)}, kRowFighter, {3, 1, 2, 0, 7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    ResetSettings();
    T* title = Open();
    for (const auto& [index, value] : c.before) SetSetting(value, "KEY_MAPPING", index);
    Keys(c.keys);
    EXPECT_EQ(title->State(), T::kKeyConfigPage);
    EXPECT_EQ(title->cursor, c.cursor) << "the row the cursor landed on";
    EXPECT_EQ(KeyMapping(), c.mapping) << "the key mapping (FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE, BLADE_MOTION_STOP)";
  }
}

// A held button assigns on its first frame, then again only once the pad's
// repeat counter is above 30 (held 32 frames), every frame from there. Held
// on FIGHTER with a lower button added from its second frame: the row keeps
// the first button until the counter passes 30.
TEST_F(KeyConfigPage, AHeldButtonAssignsAgainOnlyPastThirtyFrames) {
  T* title = Open();
  Keys({kPadDown});
  ASSERT_EQ(title->cursor, kRowFighter);
  std::vector<int> assigned;  // the hold's frames (its repeat counter) that assigned
  int firstLower = -1;        // the first frame FIGHTER held the lower button
  for (int frame = 0; frame < 34; ++frame) {
    const std::vector<int> sounds = Frame(frame == 0 ? B(6) : B(6) | B(2));
    if (!sounds.empty()) assigned.push_back(frame);
    if (firstLower < 0 && GetSetting(kKeyFighter) == 2) firstLower = frame;
  }
  EXPECT_EQ(firstLower, 31) << "the held pair gave FIGHTER its lower button on this frame of the hold (the repeat "
                               "counter's value): assigned while the counter was not above 30";
  EXPECT_EQ(assigned, (std::vector<int>{0, 31, 32, 33}))
      << "the frames of the hold (the repeat counter's values) that assigned with a sound: the first, then above 30";
  EXPECT_EQ(title->State(), T::kKeyConfigPage);
}

TEST_F(KeyConfigPage, EveryChangeSoundsAndTheValuesShowAtOnce) {
  T* title = Open();
  Idle(40);
  EXPECT_EQ(Keys({kPadDown, PadButton(5), kPadRight}), (std::vector<int>{kSeCursorMove, kSeCursorMove, kSeCursorMove}));
  EXPECT_EQ(title->cursor, kRowFighter);
  Frame();
  int values = 0;
  for (G* sprite : All<G>()) {
    if (sprite->kind != G::kKeyValue) continue;
    ++values;
    const int32_t row = sprite->workInt[CMenuSprite::kRow];
    if (row == kRowFighter) {
      EXPECT_EQ(sprite->spriteBlock.patternCell, 21 + 2 * 6) << "button 6";
    } else if (row == kRowBladeMotion) {
      EXPECT_EQ(sprite->spriteBlock.patternCell, 41) << "BLADE_MOTION_STOP on: motion off";
    }
    EXPECT_EQ(sprite->spriteBlock.diffuse, row == kRowFighter ? 0xFFFFFFFFu : 0xFF808080u);
  }
  EXPECT_EQ(values, 6);
  // The heading of the buttons lights with them.
  for (G* sprite : All<G>()) {
    if (sprite->kind == G::kKeyLabel && sprite->workInt[CMenuSprite::kRow] == kRowButtons) {
      EXPECT_EQ(sprite->spriteBlock.diffuse, 0xFFFFFFFFu);
    }
  }
}

// The sounds of the page's keys: every arrow plays a step's sound (slot
// 30), right on Exit too as it leaves without writing; a button sounds only
// where it assigns.
TEST_F(KeyConfigPage, EveryArrowSoundsAButtonOnlyWhereItAssigns) {
  const int32_t D = kPadDown, U = kPadUp, R = kPadRight, L = kPadLeft;
  struct Case {
    const char* what;
    std::vector<Press> keys;
    // Expected:
    std::vector<int> sounds;
    bool leaves;
  };
  const Case cases[] = {
      {"up", {U}, {30}, false},
      {"left", {L}, {30}, false},
      {"right on Exit", {U, R}, {30, 30}, true},
      {"a button on the top row", {B(4)}, {}, false},
      {"a button on SP_SYNC", {D, D, D, D, B(4)}, {30, 30, 30, 30}, false},
      {"a button on Exit", {U, B(4)}, {30}, false},
  };
  std::filesystem::create_directories(Folder());
  for (const Case& c : cases) {
    DestroyAllObjects();
    ResetSettings();
    T* title = Open();
    EXPECT_EQ(Keys(c.keys), c.sounds) << c.what << ": the sounds";
    EXPECT_EQ(title->State(), c.leaves ? T::kMainMenu : T::kKeyConfigPage)
        << c.what << (c.leaves ? ": the page stayed" : ": the page was left");
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << c.what << ": the settings file was written";
  }
}

TEST_F(KeyConfigPage, ExitWithDecideWritesTheFileAndWithLeftOrRightDoesNot) {
  std::filesystem::create_directories(Folder());
  T* title = Open();
  Keys({kPadDown, PadButton(5), kPadUp, kPadUp});
  ASSERT_EQ(title->cursor, kRowExit);
  // Left on Exit leaves, and nothing is written.
  Keys({kPadLeft});
  EXPECT_EQ(title->State(), T::kMainMenu);
  EXPECT_EQ(title->cursor, T::kKeyConfig);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_EQ(GetSetting(kKeyFighter), 5) << "still in force";

  // Again, with decide: Z is no longer FIGHTER, the PAUSE button still decides.
  Idle(40);
  DestroyAllObjects();
  title = Open();
  EXPECT_EQ(GetSetting(kKeyFighter), 0) << "the title read the file again: nothing saved";
  Keys({kPadDown, PadButton(5), kPadUp, kPadUp, kZ});
  EXPECT_EQ(title->State(), T::kKeyConfigPage) << "Z does not decide any more";
  EXPECT_EQ(Keys({PadButton(7)}), std::vector<int>{}) << "Exit plays no sound";
  EXPECT_EQ(title->State(), T::kMainMenu);
  EXPECT_EQ(title->cursor, T::kKeyConfig);
  EXPECT_EQ(Written("FIGHTER"), "5");
  EXPECT_EQ(Written("PAUSE"), "7");
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "SCREEN_WIDTH", "none", 16, SettingsFile()), "800")
      << "every setting is written";
}

TEST_F(KeyConfigPage, AFailedWriteIsLoggedShownAndKeptUntilTheEnd) {
  // A folder where the file should be: nothing can write it.
  std::filesystem::create_directories(SettingsFile());
  T* title = Open();
  Keys({kPadDown, PadButton(5), kPadUp, kPadUp, PadButton(7)});
  EXPECT_EQ(title->State(), T::kKeyConfigPage) << "the page stays";
  // One failure, one line: the file's path and the reason.
  std::vector<std::string> failures;
  std::istringstream lines(Log());
  for (std::string line; std::getline(lines, line);)
    if (line.find("Failed") != std::string::npos && line.find("KorvanthSecond.ini") != std::string::npos)
      failures.push_back(line);
  ASSERT_EQ(failures.size(), 1u) << Log();
  EXPECT_EQ(failures[0], "Write Settings\tFailed;\tFILENAME: " + SettingsFile() + " (rename: Is a directory)");
  Idle(2);
  ASSERT_NE(Explanation(), nullptr);
  EXPECT_EQ(Explanation()->spriteBlock.patternCell, 18) << "the page says so";
  // Left on Exit leaves; the new mapping stays in force, also when the title
  // reads the settings again.
  Keys({kPadLeft});
  EXPECT_EQ(title->State(), T::kMainMenu);
  DestroyAllObjects();
  Open();
  EXPECT_EQ(GetSetting(kKeyFighter), 5);

  // Once a write succeeds the file is the player's own again.
  std::filesystem::remove(SettingsFile());
  DestroyAllObjects();
  T* again = Open();
  Keys({kPadUp, PadButton(7)});
  EXPECT_EQ(again->State(), T::kMainMenu);
  EXPECT_EQ(Written("FIGHTER"), "5");
  plat::WritePrivateProfileString("KEY_MAPPING", "FIGHTER", "2", SettingsFile());
  DestroyAllObjects();
  Open();
  EXPECT_EQ(GetSetting(kKeyFighter), 2);
}

}  // namespace
}  // namespace core_test::key_config_page_test
