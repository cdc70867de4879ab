// The front end's road through the frame update, keys as the input sees
// them: the opening, the title and its difficulty page, a full game through
// area 1's launch and the areas' hand-overs, the ending and the after-game
// flow, and the title again; a replay watched from the title and back, and
// one played back to the final boss's end.
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/input/DxInput.h"
#include "engine/render/SceneLighting.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/app/GameApplication.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/camera/ScreenEffects.h"
#include "game/frontend/Achievements.h"
#include "game/frontend/AfterGame.h"
#include "game/frontend/ContinueScreen.h"
#include "game/frontend/Ending.h"
#include "game/frontend/Opening.h"
#include "game/frontend/RankingView.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/StartGame.h"
#include "game/frontend/TitleCtrl.h"
#include "game/frontend/TutorialBackdrop.h"
#include "game/frontend/TutorialPage.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/player/Player.h"
#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/Scenes.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/ProgramFolder.h"
#include "tests/game/save/SaveFields.h"
#include "tests/game/scenes/SceneWorld.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"
#include "tools/assetgen/MapWriter.h"

namespace flow_test {
namespace {

// The game's own loading without the pictures (there is no device here):
// the music slots and the enemy maps, so the areas play their maps. A scene
// that cannot be built fails the test instead of ending the process.
class LoadingWithoutPictures : public SceneLoading {
 public:
  int LoadSceneResources(int scene) override {
    LoadSceneMusic(scene);
    // Only area 1 has a map of the test's; the others play empty ones.
    if (scene == kSceneArea1) {
      EXPECT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
    }
    return 1;
  }
  void LoadSoundEffects() override {}
  void EndAfterLoadFailure() override { ADD_FAILURE() << "a scene failed to load"; }
};

class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    DestroyAllObjects();
    ResetSettings();
    BindSettingsToEngine();
    std::filesystem::create_directories(folder_.program() + "map");
    // Area 1: two craft that stay where they are made in the last row, a
    // weaving fighter in the row before.
    std::vector<uint8_t> map(131076, 0);
    const auto put = [&](int row, int column, int id) { map[4 + 2 * (row * 64 + column)] = static_cast<uint8_t>(id); };
    put(1023, 3, 8);
    put(1023, 20, 10);
    put(1022, 7, 2);
    testing_support::WriteBytes(folder_.program() + "map/enemy01.dat", map);
    savedHeader_ = gSaveHeader;
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    savedAnnounced_ = gAnnouncedHeader;
    gAnnouncedHeader = gSaveHeader;
    // Watching a replay moves the replay page's remembered slot, closing a
    // ranking the view's remembered table: put back when the test ends.
    savedReplayPosition_ = gReplayMenuPosition;
    savedRankingCategory_ = gRankingViewCategory;
    savedRankingArea_ = gRankingViewArea;
    gAnnounceGap = 0;
    gDebugMenuCreated = 0;
    gSceneRequest = 0;
    gCurrentScene = 0;
    gPause = gHitStop = 0;
    gGameMode = 0;
    gPauseRequest = 0;
    gTitleReturnShot = 0;
    app_.input.reset(new zet::CzetDxInput);
    zet::gApplication = &app_;
    previousLoading_ = SetSceneLoading(&loading_);
    game_ = std::make_unique<CzetUserApplication>();
  }
  void TearDown() override {
    game_.reset();
    SetSceneLoading(previousLoading_);
    zet::gApplication = nullptr;
    zet::ReleaseMusicSlots();
    zet::ReleaseSoundEffectSlots();
    for (SoundEffectRequest& r : gSoundEffectRequests) r = SoundEffectRequest{};
    ResetEnemyMap();
    gSaveHeader = savedHeader_;
    gAnnouncedHeader = savedAnnounced_;
    gAnnounceGap = 0;
    gReplayMenuPosition = savedReplayPosition_;
    gRankingViewCategory = savedRankingCategory_;
    gRankingViewArea = savedRankingArea_;
    gSceneRequest = -1;
    gCurrentScene = 0;
    gDebugMenuCreated = 0;
    gPause = 0;
    gPauseRequest = 0;
    gGameMode = 0;
    gReplayLog.Reset();
    ResetSettings();
  }

  // One frame with these keys of input set 0 held.
  void Frame(std::initializer_list<int*> held = {}) {
    zet::CzetDxInput& input = *app_.input;
    input.ClearStates();
    for (int* key : held) *key = 1;
    game_->Update(app_.input.get());
    ++frames_;
  }
  // Frames without keys until the condition holds; after the limit, a
  // failure that says what it waited for and where the game stood.
  testing::AssertionResult IdleUntil(const char* what, const std::function<bool()>& condition, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (condition()) return testing::AssertionSuccess();
      Frame();
    }
    if (condition()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << limit << " frames for " << what << "; " << Where();
  }
  testing::AssertionResult IdleUntilScene(int32_t scene, int limit) {
    const std::string what = std::string("the ") + SceneName(scene) + " scene (" + std::to_string(scene) + ")";
    return IdleUntil(what.c_str(), [&] { return InScene(scene); }, limit);
  }
  // From the game's start to its main menu as a player gets there: the
  // opening skipped, the logo's zoom and the press-start screen's guard of 30
  // frames waited out, decide pressed.
  testing::AssertionResult SkipTheOpeningToTheMainMenu() {
    if (auto reached = IdleUntilScene(kSceneOpening, 5); !reached) return reached;
    Frame();
    Frame({Z()});  // skips the opening
    if (auto reached = IdleUntilScene(kSceneTitle, 62); !reached) return reached;
    if (auto reached = IdleUntil(
            "the press-start screen",
            [&] { return Title() != nullptr && Title()->State() == CEnemyTitleCtrl::kPressStart; }, 70);
        !reached)
      return reached;
    if (auto reached = IdleUntil(
            "the press-start guard's end", [&] { return Title() != nullptr && Title()->Frame() > 30; }, 40);
        !reached)
      return reached;
    Tap(Z());
    if (Title() == nullptr || Title()->State() != CEnemyTitleCtrl::kMainMenu)
      return testing::AssertionFailure() << "decide after the press-start guard did not open the main menu; "
                                         << Where();
    return testing::AssertionSuccess();
  }
  static const char* SceneName(int32_t scene) {
    switch (scene) {
      case kSceneEnding:
        return "ending";
      case kSceneOpening:
        return "opening";
      case kSceneTitle:
        return "title";
      case kSceneAfterGame:
        return "after-game";
      default:
        if (IsAreaScene(scene)) return "area";
        if (scene >= kSceneTutorial1 && scene < kSceneTutorial1 + 3) return "tutorial";
        return "unnamed";
    }
  }
  // The scene, the pages and menus alive with their states, and the ship.
  std::string Where() {
    std::ostringstream out;
    out << "the game stood on frame " << frames_ << " of the test in the " << SceneName(gCurrentScene) << " scene ("
        << gCurrentScene << ", request " << gSceneRequest << "), game mode " << gGameMode << ", pause " << gPause
        << ", hit-stop " << gHitStop;
    if (CEnemyTitleCtrl* title = Title())
      out << "; title in state " << title->State() << " on its frame " << title->Frame() << ", cursor "
          << title->cursor;
    if (CReplayCtrl* menu = Menu())
      out << "; replay menu (mode " << menu->mode << ") in state " << menu->State() << " on slot " << menu->slot
          << " of page " << menu->page;
    if (auto* tutorial = One<CSelectTutorialCtrl>()) out << "; tutorial page in state " << tutorial->State();
    if (auto* ranking = One<CRankingCtrl>()) out << "; ranking view in state " << ranking->State();
    if (auto* opening = One<COpeningCtrl>()) out << "; opening in state " << opening->State();
    if (auto* ending = One<CEndingCtrl>()) out << "; ending in state " << ending->State();
    if (auto* after = One<CAfterGameOverCtrl>()) out << "; after-game flow in state " << after->State();
    if (gPlayer != nullptr)
      out << "; ship in state " << GetPlayerState() << " at (" << gPlayer->GetX() << ", " << gPlayer->GetZ()
          << "), launch hold " << GetPlayerLaunchHold();
    else
      out << "; no ship";
    return out.str();
  }
  // A press and its release.
  void Tap(int* key) {
    Frame({key});
    Frame();
  }
  int* Z() { return &app_.input->button[0][0]; }
  int* X() { return &app_.input->button[1][0]; }
  int* Down() { return &app_.input->down[0]; }
  int* Q() { return &app_.input->button[6][0]; }
  int* Space() { return &app_.input->button[8][0]; }

  template <class T>
  static T* One() {
    for (CEnemyGlobal* o : gObjectListA)
      if (auto* t = dynamic_cast<T*>(o); t != nullptr && !o->IsDead()) return t;
    return nullptr;
  }
  static CEnemyTitleCtrl* Title() { return One<CEnemyTitleCtrl>(); }
  template <class T>
  static size_t CountOf() {
    size_t n = 0;
    for (CEnemyGlobal* o : gObjectListA)
      if (dynamic_cast<T*>(o) != nullptr && !o->IsDead()) ++n;
    return n;
  }
  static CReplayCtrl* Menu() { return One<CReplayCtrl>(); }
  static size_t Count(int32_t kind) {
    size_t n = 0;
    for (CEnemyGlobal* o : gObjectListA) {
      if (auto* s = dynamic_cast<CSystem2dDrawObject*>(o); s != nullptr && s->kind == kind) ++n;
    }
    return n;
  }
  std::vector<float> EnemyColumns() {
    std::vector<float> xs;
    for (CEnemyGlobal* o : gObjectListA)
      if (dynamic_cast<GEnemyS001*>(o) != nullptr) xs.push_back(o->GetX());
    return xs;
  }
  std::vector<float> EnemyDepths() {
    std::vector<float> zs;
    for (CEnemyGlobal* o : gObjectListA)
      if (dynamic_cast<GEnemyS001*>(o) != nullptr) zs.push_back(o->GetZ());
    return zs;
  }
  bool InScene(int32_t scene) const { return gCurrentScene == scene; }

  testing_support::ScopedProgramFolder folder_;
  LoadingWithoutPictures loading_;
  SceneLoading* previousLoading_ = nullptr;
  zet::CzetApplication app_;
  std::unique_ptr<CzetUserApplication> game_;
  SaveHeader savedHeader_;
  SaveHeader savedAnnounced_;
  int32_t savedReplayPosition_ = 0, savedRankingCategory_ = 1, savedRankingArea_ = 0;
  int frames_ = 0;
};

TEST_F(Flow, OpeningTitleFullGameEndingAndBackToTheTitle) {
  ASSERT_TRUE(SkipTheOpeningToTheMainMenu());
  Tap(Z());  // Start
  ASSERT_EQ(Title()->State(), CEnemyTitleCtrl::kStartPageOpen);
  Frame();
  Tap(Z());  // NORMAL
  ASSERT_TRUE(IdleUntilScene(kSceneArea1, 40));
  EXPECT_EQ(gGameState->startArea, 0);
  EXPECT_EQ(gGameState->rankingCategory, 1);
  EXPECT_EQ(gSaveHeader.playCount[1], 1);
  EXPECT_EQ(gEnemySpawnerOn, 1);
  EXPECT_EQ(gMapScrollEnabled, 1);
  ASSERT_NE(zet::gMusic[0], nullptr) << "the area's track, silent without its file";
  EXPECT_EQ(CountOf<CBGArea001>(), 1u);
  EXPECT_EQ(Count(CSystem2dDrawObject::kLetterboxTop), 1u) << "the game start's furniture stays";
  EXPECT_EQ(Title(), nullptr);
  ASSERT_NE(gFog, nullptr);
  EXPECT_EQ(gFog->colour & 0xFFFFFFu, 0u) << "area 1 sets the black fog preset";
  EXPECT_EQ(gFog->end, 240.0f);
  // The first full game ever is announced.
  const auto banners = [] {
    std::vector<int32_t> numbers;
    for (CEnemyGlobal* o : gObjectListA)
      if (auto* b = dynamic_cast<CUnlockAchievement*>(o); b != nullptr && b->kind == CUnlockAchievement::kPlate)
        numbers.push_back(b->workInt[CUnlockAchievement::kNumber]);
    return numbers;
  };
  EXPECT_EQ(banners(), std::vector<int32_t>{kBannerFullGame});

  // The switch frame counts as the first: the last row arrives on the 17th.
  for (int frame = 2; frame <= 16; ++frame) Frame();
  EXPECT_TRUE(EnemyColumns().empty());
  Frame();
  EXPECT_EQ(EnemyColumns(), (std::vector<float>{-12.0f, 5.0f}));

  // A pause request (Esc) opens the pause menu, which holds the spawner and
  // the enemies; Z on resume lets the game go on 15 frames later.
  gPauseRequest = 1;
  Frame();
  ASSERT_EQ(gPause, 1);
  const std::vector<float> depths = EnemyDepths();
  for (int frame = 0; frame < 40; ++frame) Frame();
  EXPECT_EQ(gEnemyMapRow, 1023);
  EXPECT_EQ(EnemyDepths(), depths);
  Frame({Z()});
  for (int frame = 1; frame < 15; ++frame) {
    Frame();
    ASSERT_EQ(gPause, 1) << frame;
  }
  Frame();
  EXPECT_EQ(gPause, 0);
  for (int frame = 0; frame < 16; ++frame) Frame();
  EXPECT_EQ(EnemyColumns().size(), 3u) << "the next row 16 frames on";

  // The carrier holds the ship meanwhile: X does nothing yet.
  Frame({X()});
  Frame();
  EXPECT_EQ(GetPlayerForm(), kFormFighter);
  EXPECT_EQ(GetPlayerLaunchHold(), 1);
  // The launch: the area's title as the ship spins out, then play with the
  // displays sliding in.
  ASSERT_TRUE(IdleUntil("the area's title", [&] { return Count(CSystem2dDrawObject::kAreaTitle) == 1; }, 800));
  ASSERT_TRUE(IdleUntil("the ship in play, launched", [&] { return GetPlayerState() == kPlayerPlay && GetPlayerLaunchHold() == 0; }, 200));
  EXPECT_EQ(gGameState->statusDisplay, 1);
  EXPECT_EQ(gCurrentScene, 1);

  // Area 1 plays on to its clear (the whole-area runs take it there); the hand-over
  // it makes then: its objects leave with the scene.
  gSceneRequest = kSceneArea1 + 1;
  Frame();
  Frame();
  EXPECT_EQ(gCurrentScene, 2);
  EXPECT_EQ(CountOf<CBGArea001>(), 0u);
  EXPECT_EQ(CountOf<CEnemyFleetObjec>(), 0u);

  // Area 2 has its own stage too (the whole-area runs play it to its clear); the
  // hand-over it makes.
  EXPECT_EQ(CountOf<CBGArea002>(), 1u);
  gSceneRequest = kSceneArea1 + 2;
  Frame();
  Frame();
  EXPECT_EQ(gCurrentScene, 3);
  EXPECT_EQ(CountOf<CBGArea002>(), 0u);

  // And area 3 (the whole-area runs play it to its clear).
  EXPECT_EQ(CountOf<CBGArea003>(), 1u);
  gSceneRequest = kSceneArea1 + 3;
  Frame();
  Frame();
  EXPECT_EQ(gCurrentScene, 4);
  EXPECT_EQ(CountOf<CBGArea003>(), 0u);

  // And area 4, whose hand-over brings area 5's fog.
  EXPECT_EQ(CountOf<CBGArea004>(), 1u);
  gFog->SetColour(0xFFFFFFu);
  gSceneRequest = kSceneArea1 + 4;
  Frame();
  EXPECT_EQ(gCurrentScene, 5);
  EXPECT_NE(gFog->colour & 0xFFFFFFu, 0xFFFFFFu) << "each area sets its fog";
  Frame();
  EXPECT_EQ(CountOf<CBGArea004>(), 0u);
  // Area 5 has its own stage, and its final boss asks for the ending
  // (the whole-area runs play it there): the field cleared in one frame, the
  // ending asked for in the next.
  EXPECT_EQ(CountOf<CBGArea005>(), 1u);
  gClearAllObjects = 1;
  Frame();
  gSceneRequest = kSceneEnding;
  Frame();
  EXPECT_EQ(gCurrentScene, kSceneEnding);
  Frame();
  EXPECT_TRUE(EnemyColumns().empty()) << "the areas' objects were cleared";
  EXPECT_EQ(gSaveHeader.gameCleared, 1);
  EXPECT_EQ(gSaveHeader.clearCount[1], 1);
  EXPECT_EQ(gSaveHeader.oneCreditClear[1], 1);
  // A first clear cannot be skipped: the whole ending plays, then the
  // after-game flow.
  Frame({Z()});
  ASSERT_TRUE(IdleUntilScene(kSceneAfterGame, 4240));
  Frame();
  EXPECT_EQ(gSaveHeader.credits, 1) << "a full game earns a credit";
  // A score of 0 never ranks: no name entry, and the game's ranking shows
  // 31 + 31 frames on; Z closes it, and after its fade and the flow's the
  // full game hands over to the opening.
  ASSERT_TRUE(IdleUntil("the ranking view", [&] { return One<CRankingCtrl>() != nullptr; }, 70));
  ASSERT_TRUE(IdleUntil(
      "the ranking view browsing",
      [&] { return One<CRankingCtrl>() != nullptr && One<CRankingCtrl>()->State() == CRankingCtrl::kBrowse; }, 5));
  Tap(Z());
  ASSERT_TRUE(IdleUntilScene(kSceneOpening, 70));
  Frame();
  Frame({Z()});  // skips the opening
  ASSERT_TRUE(IdleUntilScene(kSceneTitle, 62));
  Frame();
  ASSERT_NE(Title(), nullptr);
  EXPECT_EQ(Title()->State(), CEnemyTitleCtrl::kLogoZooming) << "back from a full game the logo zooms in again";
}

TEST_F(Flow, AReplayChosenOnTheTitlePlaysBackAndTheTitleReturnsToTheReplayMenu) {
  for (const char* f : {"ORBAL VENTE\\", "ORBAL VENTE\\KORVANTH Second\\", "ORBAL VENTE\\KORVANTH Second\\replay",
                        "ORBAL VENTE\\KORVANTH Second\\replay\\ver103"})
    zet::CreateAppDataFolder(f);
  // HARD with the return shot, recorded with FIGHTER on button 3 (A).
  ReplayHeader h;
  std::strcpy(h.date, "2026/02/03");
  std::snprintf(h.name, sizeof h.name, "%16s", "WATCHED");
  h.score = 4200;
  h.areaReached = 1;
  h.difficulty = 2;
  h.returnShot = 1;
  const int32_t keys[kReplayKeyCount] = {1, 3, 1, 2, 0, 7};
  std::memcpy(h.keys, keys, sizeof keys);
  const std::vector<int32_t> words(400, kPadLeft | PadButton(3));
  testing_support::WriteBytes(folder_.appData() + "/ORBAL VENTE/KORVANTH Second/replay/ver103/replay03.dat",
                              EncodeReplayFile(h, words.data(), words.size()));

  ASSERT_TRUE(SkipTheOpeningToTheMainMenu());
  Tap(Down());
  Tap(Down());
  Tap(Z());  // Replay
  ASSERT_TRUE(IdleUntil("the replay menu choosing", [&] { return Menu() != nullptr && Menu()->State() == CReplayCtrl::kChoosing; }, 20));
  EXPECT_EQ(Menu()->mode, CReplayCtrl::kLoadMode);
  for (int i = 0; i < 3; ++i) Tap(Down());
  Tap(Z());
  ASSERT_TRUE(IdleUntilScene(kSceneArea1, 80));

  EXPECT_EQ(gGameMode, 1);
  EXPECT_EQ(gGameState->rankingCategory, 2);
  EXPECT_EQ(gGameState->returnShot, 1) << "the replay's setting while it plays";
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 3) << "the replay's keys while it plays";
  EXPECT_EQ(Count(CSystem2dDrawObject::kReplayMark), 1u);
  EXPECT_EQ(Count(CSystem2dDrawObject::kReplayCaption), 1u);
  ASSERT_TRUE(IdleUntil("the playback past its 100th word", [&] { return gReplayLog.playbackPosition > 100; }, 400)) << "the ship plays the words back";

  // Esc, then Quit with the replay's PAUSE button (W): back to the title.
  gPauseRequest = 1;
  Frame();
  ASSERT_EQ(gPause, 1);
  Tap(Down());
  Tap(&app_.input->button[7][0]);
  ASSERT_TRUE(IdleUntilScene(kSceneTitle, 80));
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 0) << "the player's own keys again";
  ASSERT_TRUE(IdleUntil("the replay menu", [&] { return Menu() != nullptr; }, 20)) << "the replay menu opens by itself";
  EXPECT_EQ(gGameState->returnShot, 0) << "the player's own return-shot choice again";
  EXPECT_EQ(gGameMode, 0);
  EXPECT_EQ(Menu()->slot, 3) << "on the replay just watched";
  EXPECT_EQ(gSaveHeader.playCount[5], 0) << "watching counts no game";
}

TEST_F(Flow, ATutorialSectionPlaysItsRecordingAndTheTitleReturnsToTheTutorialPage) {
  // A recording that takes the ship to the left edge, clear of the waves,
  // and the section's map as the generator writes it. (Without a device
  // nothing here computes the ship's world matrix, which its saber and
  // rifle take; what the generated recordings show is their own test's.)
  ReplayHeader h;
  h.difficulty = 1;
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::memcpy(h.keys, keys, sizeof keys);
  std::vector<int32_t> words(200, 0);
  for (int i = 0; i < 80; ++i) words[static_cast<size_t>(i)] = kPadLeft;
  std::filesystem::create_directories(folder_.program() + "replay/tutorial");
  testing_support::WriteBytes(folder_.program() + "replay/tutorial/section2.dat",
                              EncodeReplayFile(h, words.data(), words.size()));
  assetgen::EnemyMapGrid map;
  std::string error;
  ASSERT_TRUE(assetgen::TutorialEnemyMap(2, map, error)) << error;
  testing_support::WriteBytes(folder_.program() + "map/section2.dat", assetgen::EncodeEnemyMap(map));

  ASSERT_TRUE(SkipTheOpeningToTheMainMenu());
  for (int i = 0; i < 5; ++i) Tap(Down());
  Tap(Z());  // Tutorial
  ASSERT_TRUE(IdleUntil("the tutorial page", [&] { return One<CSelectTutorialCtrl>() != nullptr; }, 5));
  Frame();
  Tap(Down());
  Tap(Z());  // section 2
  ASSERT_TRUE(IdleUntil("the tutorial backdrop", [&] { return One<CBGTutoralCtrl>() != nullptr; }, 80));

  EXPECT_EQ(gGameMode, 3);
  EXPECT_EQ(gCurrentScene, kSceneArea1) << "on area 1's resources";
  EXPECT_EQ(ScreenEffects().afterimage, 3.0f);
  // An unlock set meanwhile waits for normal play.
  gSaveHeader.unlock[kUnlockSaberKill] = 1;
  ASSERT_TRUE(IdleUntil("the ship at the left edge", [&] { return gPlayer != nullptr && gPlayer->GetX() <= -9.5f; }, 400))
      << "the ship plays the recording back";
  int banners = 0, frames = 0;
  ASSERT_TRUE(IdleUntil(
      "the title scene",
      [&] {
        banners += One<CUnlockAchievement>() != nullptr ? 1 : 0;
        ++frames;
        return InScene(kSceneTitle);
      },
      3000));
  EXPECT_GT(frames, 2500) << "the whole section";
  EXPECT_EQ(banners, 0) << "no banner in the tutorial";
  EXPECT_EQ(ScreenEffects().afterimage, 0.0f) << "the title inherits no trails";
  ASSERT_TRUE(IdleUntil("the tutorial page", [&] { return One<CSelectTutorialCtrl>() != nullptr; }, 20)) << "the page opens by itself";
  EXPECT_EQ(gGameMode, 0);
  EXPECT_EQ(Title()->cursor, CEnemyTitleCtrl::kTutorial);
  // Back in normal play the banner the tutorial held back comes.
  ASSERT_TRUE(IdleUntil("an unlock banner", [&] { return One<CUnlockAchievement>() != nullptr; }, 5));
}

}  // namespace
}  // namespace flow_test

namespace replay_end_test {
namespace {

using testing_support::SameSaveFields;

// A full game played back to its end: the final boss, in a playback, shows
// the game-over caption instead of asking for the ending (its own test
// holds the choice), and the caption goes back to the title. Neither the
// ending nor the after-game flow comes, though the game's own makers stand
// ready for both, and the save is left as it was.
TEST(ReplayEnd, AFullGamePlayedBackToTheFinalBossesEndGoesToTheTitleAndRecordsNothing) {
  harness::GameHarness game({.area = 5,
                             .gameScenes = {kSceneEnding, kSceneAfterGame},
                             .draw = harness::DrawMode::kDrop});
  // As a playback starts (StartGame): a full game, its record played back,
  // which here is empty and gives the ship no input.
  gGameMode = kStartReplay;
  gGameState->startArea = 0;
  gReplayLog.Reset();
  gReplayLog.playbackPosition = 0;
  gReplayLog.playback = 1;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  // On area 5's stage, held pitched as the final boss finds it: its end
  // tells the stage, which ends the game.
  auto* stage = new CBGArea005;
  gStagePhase = CBGArea005::kPitched;
  MakeGSLastBoss(stage);
  game.Step();
  GSLastBoss* body = harness::FindObject<GSLastBoss>(GSLastBoss::kBody);
  ASSERT_NE(body, nullptr);
  // Straight to the last battle, which the kill ends.
  body->workInt[GSLastBoss::kState] = GSLastBoss::kFinalBattle;
  body->life = 0;
  const SaveHeader before = gSaveHeader;
  bool caption = false;
  for (int frame = 0; frame < 2000 && gSceneRequest < 0; ++frame) {
    game.Step();
    caption = caption || harness::CountObjects<CGameOverCtrl>() > 0;
  }
  EXPECT_TRUE(caption) << "the game-over caption";
  EXPECT_EQ(gSceneRequest, kSceneTitle) << "neither the ending nor the after-game flow";
  game.Step();
  EXPECT_EQ(gCurrentScene, kSceneTitle);
  EXPECT_EQ(harness::CountObjects<CEndingCtrl>(), 0u);
  EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, before) << "the playback changed the save";
}

}  // namespace
}  // namespace replay_end_test
