// The headless harness itself: a game started as the title starts one, the
// scripted pad reaching the objects, what the frame records, the settings
// and seams it takes and gives back, and the digests of a recorded run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/render/DrawSink.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyItem.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/save/Settings.h"
#include "game/screen/FadeMask.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/TempDir.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace harness {
namespace {

// Sets (or, given null, removes) an environment variable for its lifetime;
// the old value comes back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) had_ = true, old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

// A 3D object whose Move runs the test's lambda.
class Probe : public CEnemyRender3D {
 public:
  explicit Probe(std::function<void(Probe&)> move) : CEnemyRender3D(0), onMove(std::move(move)) {}
  void Move() override {
    if (onMove) onMove(*this);
  }
  std::function<void(Probe&)> onMove;
};

TEST(GameHarness, StartsAGameInPlayWithAFixedCamera) {
  int controllers = 0;
  static int* made = nullptr;
  made = &controllers;
  GameHarness game({.area = 3, .playScene = [](int32_t scene) { *made += scene; }, .gameRandom = 77});

  EXPECT_EQ(game.Frame(), 0);
  EXPECT_EQ(gCurrentScene, 3);
  EXPECT_EQ(gGameState->currentArea, 3);
  EXPECT_EQ(gGameState->startArea, 3);
  EXPECT_EQ(controllers, 3) << "the test's controller, made once for the area";
  EXPECT_EQ(game.SceneLog(), (std::vector<std::string>{"resources 0", "sound effects", "resources 3"}));
  EXPECT_EQ(gGameRandom.State(), 77u);
  ASSERT_NE(gPlayer, nullptr);
  EXPECT_NE(GetPlayerShip(), nullptr);
  // The furniture of play as StartGame leaves it, without its camera.
  EXPECT_EQ(CountObjects<CFadeMask>(), 1u);
  EXPECT_EQ(CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kFlash), 1u);
  EXPECT_EQ(CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kSideMaskLeft), 1u);
  EXPECT_EQ(CountObjects<CEnemyCamera>(), 0u);
  EXPECT_EQ(FindObject<CSystem2dDrawObject>(CSystem2dDrawObject::kLetterboxBottom)->kind,
            CSystem2dDrawObject::kLetterboxBottom);

  game.Step(200);
  const zet::CameraView& view = CurrentCameraView();
  EXPECT_EQ(view.eye.x, 0.0f);
  EXPECT_EQ(view.eye.y, 18.0f);
  EXPECT_EQ(view.eye.z, -2.0f);
  EXPECT_EQ(gFrameCounter, 200);
  EXPECT_EQ(CountObjects<CFadeMask>(), 0u) << "the fade in from black is over";
}

TEST(GameHarness, EmptyWorldWithoutAGame) {
  GameHarness game({.startGame = false});
  EXPECT_EQ(gCurrentScene, kSceneShared);
  EXPECT_EQ(gPlayer, nullptr);
  EXPECT_TRUE(FindObjects().empty());
  EXPECT_NE(gEnemySystemInstance, nullptr);
  game.Step(3);
  EXPECT_TRUE(FindObjects().empty()) << "no scene starter, no opening";
}

// A second harness made while one stands would take over its seams and
// leave its game system to nobody: it is refused, and once the first has
// gone another may stand.
TEST(GameHarness, OneStandsAtATime) {
  {
    GameHarness first({.startGame = false});
    EXPECT_THROW(GameHarness({.startGame = false}), std::logic_error);
    EXPECT_EQ(gCurrentScene, kSceneShared) << "the refused one took nothing from the first";
  }
  GameHarness next({.startGame = false});
  EXPECT_NE(gEnemySystemInstance, nullptr);
}

// A harness refused for its options, or one whose game throws while it
// stands up (here its area's controller maker), takes nothing with it: the
// next one stands.
TEST(GameHarness, OneThatThrowsLeavesTheNextStanding) {
  zet::DrawSink* sinkBefore = &zet::GetDrawSink();
  EXPECT_THROW(GameHarness({.settings = {{"EFFECT_SIMPLE", 1}, {"NO_SUCH_KEY", 1}}}), std::invalid_argument);
  EXPECT_EQ(GetSetting(SystemSetting::kEffectSimple), 0) << "not even the keys before it are set";
  EXPECT_THROW(GameHarness({.playScene = [](int32_t) { throw std::runtime_error("the maker fails"); }}),
               std::runtime_error);
  EXPECT_EQ(&zet::GetDrawSink(), sinkBefore);
  EXPECT_TRUE(FindObjects(Dead::kInclude).empty()) << "its game's objects went with it";
  EXPECT_EQ(gEnemySystem, nullptr);
  GameHarness next({.settings = {{"EFFECT_SIMPLE", 1}}});
  EXPECT_EQ(GetSetting(SystemSetting::kEffectSimple), 1);
  EXPECT_NE(gPlayer, nullptr);
}

TEST(GameHarness, PadScriptReachesEveryFrameAndRecordsDrawsAndSounds) {
  GameHarness game({.startGame = false});
  std::vector<int32_t> pads;
  auto* probe = new Probe([&](Probe& self) {
    pads.push_back(gPadBits);
    // Twice in one frame: one playback, with the second pan.
    if (pads.size() == 2) {
      PlaySoundEffect(kSeExplode3, 300);
      PlaySoundEffect(kSeExplode3, -300);
    }
    self.modelBlock.x += 1.0f;
  });
  SetModel(probe, 202);
  game.SetPadScript(PadScript().At(2, kPadUp).At(3, kPadRight | PadButton(0)));
  game.Step(2);
  game.HoldPad(PadButton(8));
  game.Step(2);
  EXPECT_EQ(pads, (std::vector<int32_t>{0, kPadUp, PadButton(8), PadButton(8)}));
  EXPECT_EQ(game.Sounds(), (std::vector<SoundRecord>{{2, kSeExplode3, -300}}));
  EXPECT_EQ(game.SoundCount(kSeExplode3), 1);

  ASSERT_EQ(game.Draws().size(), 1u) << "the last frame only";
  const DrawRecord& draw = game.Draws()[0];
  EXPECT_EQ(draw.kind, DrawKind::kModel);
  EXPECT_EQ(draw.slot, 202);
  EXPECT_EQ(draw.position.x, 4.0f);
  EXPECT_EQ(game.TotalDraws(), 4);
}

TEST(GameHarness, SettingsByKeyAndSeamsArePutBack) {
  zet::DrawSink* sinkBefore = &zet::GetDrawSink();
  const SceneControllerMaker titleBefore = GetSceneMakers().controller[kSceneTitle];
  {
    GameHarness game({.settings = {{"EFFECT_SIMPLE", 1}, {"FIGHTER", 4}}});
    EXPECT_EQ(GetSetting(SystemSetting::kEffectSimple), 1);
    EXPECT_EQ(GameHarness::MappedButton("FIGHTER"), PadButton(4));
    game.SetSetting("BLADE_MOTION_STOP", 0);
    EXPECT_EQ(GetSetting(kKeyBladeMotionStop), 0);
    EXPECT_THROW(game.SetSetting("NO_SUCH_KEY", 1), std::invalid_argument);
    EXPECT_THROW(GameHarness::MappedButton("SCREEN_WIDTH"), std::invalid_argument);
    EXPECT_NE(&zet::GetDrawSink(), sinkBefore);
  }
  EXPECT_EQ(GetSetting(SystemSetting::kEffectSimple), 0);
  EXPECT_EQ(GetSetting(kKeyFighter), 0);
  EXPECT_EQ(GetSetting(kKeyBladeMotionStop), 1);
  EXPECT_EQ(&zet::GetDrawSink(), sinkBefore);
  EXPECT_EQ(GetSceneMakers().controller[kSceneTitle], titleBefore);
  EXPECT_TRUE(FindObjects(Dead::kInclude).empty());
  EXPECT_EQ(gEnemySystem, nullptr);
}

TEST(GameHarness, DigestLineOfAStartedGame) {
  GameHarness game({.gameRandom = 0x1234});
  gGameState->score = 1200;
  game.Step(20);
  EXPECT_EQ(game.Digest().Line(),
            "frame 20 score 1200 ships 3 gauge 20000 random 0x00001234 player -2.18817782 8.7527113 1.15000367 "
            "motion 0xbe67c741ec8f23a6 run 0x0687326e6f2dc5de | "
            "CEnemyEffectCommon 9, CEnemyEffectPlayer 128, CEnemyPlayer 1, CEnemyPlayerEnemybulletBunishCheck 1, "
            "CEnemyPlayerParts 10, "
            "CEnemyPlayerStatus 17, CEnemyScore 1, CEnemyScore_C001 13, CPauseMenuCtrl 1, CSystem2dDrawObject 5 | "
            "given 1200 | items none | sounds none | destroyed none | "
            "paths CEnemyEffectCommon a3810fd0, CEnemyEffectPlayer c6455b11, CEnemyPlayer dceab551, "
            "CEnemyPlayerEnemybulletBunishCheck 62210634, CEnemyPlayerParts 6c43a33c, CEnemyPlayerStatus 98874bdb, "
            "CEnemyScore d4ab43e5, CEnemyScore_C001 5f40eadb, CFadeMask 5dd97936, CPauseMenuCtrl d4ab43e5, "
            "CSystem2dDrawObject 5c1bb20a");
}

// The run's totals keep what came and went between two digests: the
// score's rises (a continue's fall to 0 takes nothing off), the items made
// by kind, gone or not, the sounds by slot, and by class the objects the
// pass deletes at life 0; not those that go with life left (out of the
// field, a time-out) nor a hit-box child at life 0, which lives on until
// its parent goes.
TEST(GameHarness, TotalsKeepWhatCameAndWentBetweenDigests) {
  GameHarness game({.startGame = false});
  new Probe([](Probe& self) {
    switch (++self.workInt[0]) {
      case 1:
        AddScore(500);
        PlaySoundEffect(kSeExplode3, 0);
        PlaySoundEffect(kSeExplode3, 0);  // once a slot a frame
        break;
      case 2:
        gGameState->score = 0;  // as a continue leaves it
        PlaySoundEffect(kSeExplode3, 0);
        PlaySoundEffect(kSeExplode2, 0);
        break;
      case 3:
        AddScore(70);
        break;
    }
  });
  (new Probe({}))->life = 0;
  KillObject(new Probe({}));
  auto* livesOn = new Probe({});
  livesOn->life = 0;
  livesOn->destructionClass = kDestroyLivesOn;
  new CEnemyItem(kItemGauge, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  KillObject(new CEnemyItem(kItemGauge, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
  new CEnemyItem(kItemGaugeSmall, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  game.Step(2);
  KillObject(livesOn);
  game.Step(2);

  const StateDigest d = game.Digest();
  EXPECT_EQ(d.score, 70);
  EXPECT_EQ(d.totals.scoreGiven, 570);
  EXPECT_EQ(d.totals.items, (std::map<int32_t, int64_t>{{kItemGauge, 2}, {kItemGaugeSmall, 1}}));
  EXPECT_EQ(d.totals.sounds, (std::map<int32_t, int64_t>{{kSeExplode2, 1}, {kSeExplode3, 2}}));
  EXPECT_EQ(d.totals.destroyed, (std::map<std::string, int64_t>{{"harness::(anonymous namespace)::Probe", 1}}));
  StateDigest back;
  ASSERT_TRUE(ParseDigestLine(d.Line(), back)) << d.Line();
  EXPECT_EQ(back.Line(), d.Line()) << "a class name with spaces reads back";
}

// Any object that drifts shows, even in the last bit of a velocity and with
// every count, score and the ship as they were.
TEST(GameHarness, DigestShowsADriftInAnyObject) {
  const auto line = [](float nudge) {
    GameHarness game({.gameRandom = 0x1234});
    game.Step(20);
    const std::vector<CEnemyEffectPlayer*> effects = FindObjects<CEnemyEffectPlayer>();
    effects.back()->velocityX = std::nextafter(effects.back()->velocityX, nudge);
    return game.Digest().Line();
  };
  const std::string still = line(0.0f);
  EXPECT_EQ(line(0.0f), still);
  const std::string drifted = line(1.0f);
  EXPECT_NE(drifted, still);
  const auto objects = [](const std::string& l) { return l.substr(l.find(" |"), l.find(" | paths") - l.find(" |")); };
  EXPECT_EQ(objects(drifted), objects(still)) << "the same objects";
}

// A drift of one kind of object moves its class's path and no other's, also
// where none of that class is left at the checkpoint, and a class that had
// objects once keeps its path after they went.
TEST(GameHarness, PathsNameTheClassThatDrifted) {
  const auto digest = [](float drift) {
    GameHarness game({.gameRandom = 0x1234});
    auto* probe = new Probe([drift](Probe& self) { self.velocityX = 0.5f + drift; });
    game.Step(10);
    KillObject(probe);
    game.Step(10);
    return game.Digest();
  };
  const StateDigest clean = digest(0.0f), drifted = digest(0.125f);
  EXPECT_EQ(clean.motion, drifted.motion) << "no probe is left at the checkpoint";
  std::vector<std::string> moved;
  for (const std::string& field : DigestDifferences(clean, drifted))
    moved.push_back(field.substr(0, field.find(": expected")));
  EXPECT_EQ(moved, (std::vector<std::string>{"run", "path of harness::(anonymous namespace)::Probe"}));
}

// A difference that comes and goes between two checkpoints (here a state
// word and a velocity held for a while, then put back) leaves every count and
// place as it was at the checkpoint, but not the run word.
TEST(GameHarness, RunWordKeepsADifferenceThatHealedBeforeTheCheckpoint) {
  const auto line = [](bool fault) {
    GameHarness game({.gameRandom = 0x1234});
    new Probe([fault](Probe& self) {
      const int32_t frame = ++self.workInt[0];
      const bool inFault = fault && frame >= 10 && frame < 40;
      self.workInt[5] = inFault ? 1 : 0;
      self.velocityX = inFault ? 0.25f : 0.0f;
      self.modelBlock.x = 0.0f;  // where the velocity would have taken it
    });
    game.Step(60);
    return game.Digest();
  };
  const StateDigest clean = line(false);
  const StateDigest healed = line(true);
  EXPECT_EQ(healed.motion, clean.motion);
  EXPECT_EQ(healed.objects, clean.objects);
  EXPECT_NE(healed.running, clean.running);
  EXPECT_EQ(line(true).running, healed.running) << "and the same run gives the same word";
}

// An object whose class keeps a phase of its own in a typed member, held
// wrong for a while and then put back.
class PhasedProbe final : public CEnemyRender3D {
 public:
  PhasedProbe(bool fault, int wordsAdded) : CEnemyRender3D(0), fault_(fault), wordsAdded_(wordsAdded) {}
  void Move() override {
    ++frame_;
    phase_ = fault_ && frame_ >= 10 && frame_ < 40 ? 1 : 0;
  }
  void AddOwnState(OwnStateWords& words) const override {
    for (int i = 0; i < wordsAdded_; ++i) words.Add(phase_);
  }

 private:
  bool fault_;
  int wordsAdded_;
  int32_t frame_ = 0;
  int32_t phase_ = 0;
};

// The typed state a class adds (AddOwnState) is part of the run word: the
// phase's difference shows though nothing of the common record moved. The
// replays' fields (kMotion) leave it out, and a class that adds more words
// than the record holds stops the run.
TEST(GameHarness, RunWordKeepsAnObjectsOwnTypedState) {
  const auto run = [](bool fault, RunningHash::Fields fields) {
    GameHarness game({.gameRandom = 0x1234});
    game.SetRunningHashFilter({}, fields);
    new PhasedProbe(fault, 1);
    game.Step(60);
    return game.Digest().running;
  };
  EXPECT_NE(run(true, RunningHash::Fields::kAll), run(false, RunningHash::Fields::kAll));
  EXPECT_EQ(run(true, RunningHash::Fields::kAll), run(true, RunningHash::Fields::kAll));
  EXPECT_EQ(run(true, RunningHash::Fields::kMotion), run(false, RunningHash::Fields::kMotion));

  GameHarness game;
  new PhasedProbe(false, OwnStateWords::kCapacity + 1);
  EXPECT_THROW(game.Step(), std::logic_error);
}

// The same input gives the same digests; a shake draws from the gameplay
// generator, so another start state shows at the next checkpoint.
TEST(GameHarness, RecordedRunsRepeatAndADifferenceIsReported) {
  const PadScript script = PadScript::Parse(
      "# frame  pad\n"
      "1   UP+B0     # held\n"
      "40  0x0\n");
  const auto run = [&](uint32_t seed) {
    GameHarness game({.gameRandom = seed});
    new Probe([](Probe& self) {
      if (++self.workInt[0] == 30) gCameraShake = 20;
    });
    return RecordDigests(game, script, 90, 30);
  };
  const std::vector<std::string> first = run(5);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(run(5), first);
  EXPECT_NE(run(6)[1], first[1]);

  testing_support::TempDir dir;
  const std::string path = dir.file("run.digest");
  const ScopedEnvironment noUpdate("KORVANTH_UPDATE_DIGESTS", nullptr), noCi("CI", nullptr);
  EXPECT_NE(CompareWithDigestFile(first, path).find("cannot read"), std::string::npos);
  {
    const ScopedEnvironment update("KORVANTH_UPDATE_DIGESTS", "1");
    testing::internal::CaptureStdout();
    EXPECT_EQ(CompareWithDigestFile(first, path), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "KORVANTH_UPDATE_DIGESTS: rewrote " + path + "\n");
  }
  EXPECT_EQ(CompareWithDigestFile(first, path), "");
  std::vector<std::string> changed = first;
  changed[2] += " x";
  const std::string report = CompareWithDigestFile(changed, path);
  EXPECT_NE(report.find("line 3 differs"), std::string::npos) << report;
  changed.pop_back();
  EXPECT_NE(CompareWithDigestFile(changed, path).find("actual:   (no line)"), std::string::npos);
}

// A rewrite on CI would let every run pass: there the request fails the run
// and the file stays as it is.
TEST(GameHarness, DigestRewritesAreRefusedWhereCiIsSet) {
  testing_support::TempDir dir;
  const std::string path = dir.file("run.digest");
  testing_support::WriteBytes(path, {'o', 'l', 'd', '\n'});
  const ScopedEnvironment update("KORVANTH_UPDATE_DIGESTS", "1"), ci("CI", "true");
  testing::internal::CaptureStdout();
  const std::string result = CompareWithDigestFile({"new"}, path);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(result.find("refused where CI is set"), std::string::npos) << result;
  EXPECT_EQ(testing_support::ReadText(path), "old\n");
}

// A kept digest line and a run's, written by hand: what the comparison
// names of each difference, and that a line reads back as it was written.
TEST(StateDigest, DifferencesNameEachFieldThatMovedWithBothValues) {
  const std::string kept =
      "frame 600 score 1200 ships 3 gauge 24800 random 0x2f8a1c3b player 0 0 -6.5 motion 0x00000000000005d1 "
      "run 0x00000000000093c0 | CEnemyItem 2, CEnemyPlayer 1 | given 1200 | items 0:3 | sounds 2:14 6:40 | "
      "destroyed GEnemyS001 4";
  const auto moved = [&](const std::string& from, const std::string& to) {
    std::string line = kept;
    return line.replace(line.find(from), from.size(), to);
  };
  struct Case {
    const char* what;
    std::string expected, actual;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"identical lines", kept, kept, {}},
      {"one field", kept, moved("score 1200", "score 1210"), {"score: expected 1200, actual 1210"}},
      {"the ship's place in its last bit",
       kept,
       moved("-6.5 motion", "-6.49999952 motion"),
       {"player z: expected -6.5, actual -6.49999952"}},
      {"a class's count", kept, moved("CEnemyItem 2", "CEnemyItem 3"), {"live CEnemyItem: expected 2, actual 3"}},
      {"a class on one side only", kept, moved("CEnemyItem 2, ", ""), {"live CEnemyItem: expected 2, actual none"}},
      {"the hashes",
       kept,
       moved("0x00000000000093c0", "0x00000000000093c1"),
       {"run: expected 0x00000000000093c0, actual 0x00000000000093c1"}},
      {"totals by slot",
       kept,
       moved("6:40", "6:41 9:1"),
       {"sounds of slot 6: expected 40, actual 41", "sounds of slot 9: expected none, actual 1"}},
      {"a class destroyed on one side only",
       kept,
       moved("GEnemyS001 4", "GEnemyS001 4, GEnemyS002 1"),
       {"destroyed GEnemyS002: expected none, actual 1"}},
      {"no ship", kept, moved("0 0 -6.5", "none"), {"player: expected 0 0 -6.5, actual none"}},
      {"a line kept before the totals, the same in what it has", kept.substr(0, kept.find(" | given")), kept, {}},
      {"a class's path",
       kept + " | paths CEnemyItem 0000002a, CEnemyPlayer 5c1e07a2",
       kept + " | paths CEnemyItem 0000002b, CEnemyPlayer 5c1e07a2",
       {"path of CEnemyItem: expected 0x0000002a, actual 0x0000002b"}},
      {"a class's path on one side only",
       kept + " | paths CEnemyPlayer 5c1e07a2",
       kept + " | paths CEnemyItem 0000002a, CEnemyPlayer 5c1e07a2",
       {"path of CEnemyItem: expected none, actual 0x0000002a"}},
      {"a line kept before the paths, the same in what it has", kept, kept + " | paths CEnemyItem 0000002a", {}},
  };
  for (const Case& c : cases) {
    StateDigest expected, actual;
    ASSERT_TRUE(ParseDigestLine(c.expected, expected)) << c.what << ": " << c.expected;
    ASSERT_TRUE(ParseDigestLine(c.actual, actual)) << c.what << ": " << c.actual;
    EXPECT_EQ(DigestDifferences(expected, actual), c.named) << c.what;
    EXPECT_EQ(actual.Line(), c.actual) << c.what << ": it reads back as it was written";
  }
  StateDigest digest;
  EXPECT_FALSE(ParseDigestLine("frame 12  phase 2  sub-state 4", digest)) << "a timeline's line";
  EXPECT_FALSE(ParseDigestLine(moved("ships 3", "ships three"), digest));
  EXPECT_FALSE(ParseDigestLine(kept + " | paths CEnemyItem 2x", digest)) << "a path that is no hexadecimal word";
  EXPECT_FALSE(ParseDigestLine(kept + " | routes CEnemyItem 2a", digest)) << "another section";

  // In a file: the file, the line, its frame and each field; then the
  // later lines that differ, by the fields that moved.
  const std::string report = CompareDigestLines(
      {kept, moved("gauge 24800", "gauge 24900"), moved("6:40", "5:1 6:41 9:1"),
       moved("0x00000000000005d1", "0x00000000000005d2") + " | paths CEnemyItem 00000001", "cut short"},
      {kept, kept, kept, kept + " | paths CEnemyItem 00000002", kept}, "runs/area9_whole_fire.digest");
  EXPECT_EQ(report,
            "runs/area9_whole_fire.digest line 2 (frame 600) differs:\n"
            "  gauge: expected 24800, actual 24900\n"
            "later lines that differ:\n"
            "  line 3 (frame 600): sounds of slot (5, 6, 9)\n"
            "  line 4 (frame 600): motion, path of (CEnemyItem)\n"
            "  line 5");
}

TEST(PadScript, ParsesChangesAndRefusesBadLines) {
  const PadScript script = PadScript::Parse(
      "  # comment only\n"
      "5 LEFT+B3\n"
      "\n"
      "2 17\n"
      "9 0x0  # release\n"
      "5 DOWN\n");
  EXPECT_EQ(script.Changes(), (std::vector<PadScript::Change>{{2, 17}, {5, kPadDown}, {9, 0}}));
  EXPECT_EQ(script.WordAt(1), 0);
  EXPECT_EQ(script.WordAt(4), 17);
  EXPECT_EQ(script.WordAt(8), kPadDown);
  EXPECT_EQ(script.WordAt(1000), 0);
  EXPECT_EQ(PadScript::Parse("1 LEFT+B3").WordAt(1), kPadLeft | PadButton(3));

  for (const char* bad : {"0 UP", "x UP", "3", "3 UP 4", "3 UP+B9", "3 up", "3 -1", "3 UP+"}) {
    SCOPED_TRACE(bad);
    try {
      PadScript::Parse(std::string("1 UP\n") + bad + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(PadScript::Load("/nonexistent/run.pad"), std::runtime_error);
}

}  // namespace
}  // namespace harness
