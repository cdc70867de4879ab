// The kits areas build from: a construction row's figures, links and boxes;
// a factory of rows; a boss's music, gauges and stage signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/FactoryTable.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"

namespace construction_kit_test {

namespace {

using StageStandIn = harness::StillStage;

using harness::GameHarness;

// Its Move does nothing, so what a test reads from a Piece was put there by its constructor or by
// the kit call under test.
class Piece final : public CEnemyRender3D {
 public:
  Piece() : CEnemyRender3D(0) {}
  void Move() override {}
};

// The part of a row that one kind of piece adds for itself. ConstructionRowOf carries it under
// `own`, and a row that leaves it out gets a laserSpeed of 0.
struct Own {
  float laserSpeed = 0.0f;
};

// The second box has a different number on each axis, so a mix-up of x, y and z shows; its offsets
// and halves also differ from the first's, so a swapped order shows too.
constexpr HitBoxRow kBoxes[] = {{{0.0f, 0.0f, -0.5f}, Cube(0.25f)}, {{0.3f, 0.1f, 0.5f}, {0.2f, 0.4f, 0.6f}}};

// The first row names only its kind and so stands for the defaults. The second has kind 3 but sits
// at index 1, which keeps a search by kind distinct from plain indexing.
constexpr ConstructionRowOf<Own> kRows[] = {
    {.kind = 0},
    {.kind = 3,
     .model = kModelPlaceholder,
     .scale = 2.5f,
     .life = 6000,
     .points = 15000,
     .hit = kHitTakesDamage,
     .harm = kHarmAttack,
     .destruction = kDestroyLivesOn,
     .half = Cube(1.0f),
     .homingTarget = 1,
     .saberTarget = 1,
     .bladeStop = 1,
     .beamStop = 1,
     .at = {1.0f, 2.0f, 3.0f},
     .link = RowLink::kParentAndOwner,
     .boxes = BoxList(kBoxes),
     .own = {.laserSpeed = 0.4f}},
};

TEST(ConstructionKit, RowsAreFoundByKind) {
  EXPECT_EQ(FindRow(kRows, 0), &kRows[0]);
  EXPECT_EQ(FindRow(kRows, 3), &kRows[1]);
  // 1 is a valid index into kRows, but no row has that kind, so the answer must be null.
  EXPECT_EQ(FindRow(kRows, 1), nullptr);
  EXPECT_EQ(FindRow(kRows, 3)->own.laserSpeed, 0.4f);
  // Holds the lookup to being usable at compile time: if FindRow stopped being constexpr, this
  // file would no longer build.
  static_assert(FindRow(kRows, 3) == &kRows[1]);
}

TEST(ConstructionKit, ADefaultRowLeavesTheFiguresOfABareObject) {
  GameHarness game({.startGame = false});
  // Both pieces are constructed alike and only `built` gets the row. Comparing the two, instead of
  // writing the defaults out here, keeps the test true when the constructor's own figures change.
  const Piece& bare = *new Piece;
  Piece& built = *new Piece;
  ApplyFigures(built, kRows[0]);
  EXPECT_EQ(built.model, bare.model);
  EXPECT_EQ(built.modelBlock.scale, bare.modelBlock.scale);
  EXPECT_EQ(built.life, bare.life);
  EXPECT_EQ(built.points, bare.points);
  EXPECT_EQ(built.hitFlags.shotHit, bare.hitFlags.shotHit);
  EXPECT_EQ(built.hitFlags.blastHit, bare.hitFlags.blastHit);
  EXPECT_EQ(built.hitFlags.playerHarm, bare.hitFlags.playerHarm);
  EXPECT_EQ(built.destructionClass, bare.destructionClass);
  EXPECT_EQ(built.halfExtentX, bare.halfExtentX);
  EXPECT_EQ(built.halfExtentY, bare.halfExtentY);
  EXPECT_EQ(built.halfExtentZ, bare.halfExtentZ);
  EXPECT_EQ(built.homingTarget, bare.homingTarget);
  EXPECT_EQ(built.saberTarget, bare.saberTarget);
  EXPECT_EQ(built.bladeStop, bare.bladeStop);
  EXPECT_EQ(built.beamStop, bare.beamStop);
}

TEST(ConstructionKit, ARowWritesEveryFigureAndLeavesPlaceLinksAndBoxesToTheirSteps) {
  GameHarness game({.startGame = false});
  Piece* piece = new Piece;
  const ConstructionRowOf<Own>& row = kRows[1];
  ApplyFigures(*piece, row);
  EXPECT_NE(piece->model, nullptr);
  EXPECT_EQ(piece->modelBlock.scale, 2.5f);
  EXPECT_EQ(piece->life, 6000);
  EXPECT_EQ(piece->points, 15000);
  EXPECT_EQ(piece->hitFlags.shotHit, kHitTakesDamage);
  // The row has a single `hit` figure, and ApplyFigures must write it to both shotHit and
  // blastHit.
  EXPECT_EQ(piece->hitFlags.blastHit, kHitTakesDamage);
  EXPECT_EQ(piece->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(piece->destructionClass, kDestroyLivesOn);
  EXPECT_EQ(piece->halfExtentX, 1.0f);
  EXPECT_EQ(piece->halfExtentY, 1.0f);
  EXPECT_EQ(piece->halfExtentZ, 1.0f);
  EXPECT_EQ(piece->homingTarget, 1);
  EXPECT_EQ(piece->saberTarget, 1);
  EXPECT_EQ(piece->bladeStop, 1);
  EXPECT_EQ(piece->beamStop, 1);
  EXPECT_EQ(piece->GetPosition().x, 0.0f) << "where `at` goes is the class's to say";
  // The row asks for a parent and an owner and lists two boxes, yet neither may exist after
  // ApplyFigures alone: LinkToCreator and MakeHitBoxes are separate calls.
  EXPECT_EQ(GetParent(piece), nullptr);
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 0u);
}

TEST(ConstructionKit, PiecesHangOnTheirCreatorAsTheirLinkSays) {
  GameHarness game({.startGame = false});
  Piece* creator = new Piece;
  struct Case {
    RowLink link;
    bool parent, owner;
  };
  for (const Case c : {Case{RowLink::kNone, false, false}, Case{RowLink::kParent, true, false},
                       Case{RowLink::kParentAndOwner, true, true}, Case{RowLink::kOwner, false, true}}) {
    // A fresh piece for each link, so that a parent or owner set by an earlier case can't satisfy
    // a later one.
    Piece* piece = new Piece;
    LinkToCreator(*piece, creator, c.link);
    EXPECT_EQ(GetParent(piece), c.parent ? creator : nullptr);
    EXPECT_EQ(GetOwner(piece), c.owner ? creator : nullptr);
    // The update mode goes with the owner, not the parent: kParent alone leaves it at 2, while
    // kOwner and kParentAndOwner both give 1.
    EXPECT_EQ(piece->updateMode, c.owner ? 1 : 2);
    LinkToCreator(*piece, nullptr, c.link);  // a null creator changes nothing
    EXPECT_EQ(GetParent(piece), c.parent ? creator : nullptr);
    EXPECT_EQ(GetOwner(piece), c.owner ? creator : nullptr);
  }
}

TEST(ConstructionKit, BoxesAreMadeInRowOrderOnTheObject) {
  GameHarness game({.startGame = false});
  Piece* piece = new Piece;
  MakeHitBoxes(piece, kRows[1].boxes);
  MakeHitBoxes(piece, kRows[0].boxes);  // none
  const std::vector<CEnemyDamageObject*> boxes = harness::FindObjects<CEnemyDamageObject>();
  // Must stop the test on a mismatch, since the loop below uses the number of boxes found to index
  // kBoxes, which has two entries. It also shows that the empty list of the first row added
  // nothing.
  ASSERT_EQ(boxes.size(), 2u);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(GetParent(boxes[i]), piece);
    // The box keeps its offset in work floats 11 to 13.
    EXPECT_EQ(boxes[i]->workFloat[11], kBoxes[i].offset.x);
    EXPECT_EQ(boxes[i]->workFloat[12], kBoxes[i].offset.y);
    EXPECT_EQ(boxes[i]->workFloat[13], kBoxes[i].offset.z);
    EXPECT_EQ(boxes[i]->halfExtentX, kBoxes[i].half.x);
    EXPECT_EQ(boxes[i]->halfExtentY, kBoxes[i].half.y);
    EXPECT_EQ(boxes[i]->halfExtentZ, kBoxes[i].half.z);
  }
}

// What a factory row's maker was asked for.
struct Made {
  std::string what;
  // The variant comes from the factory row, the column from whoever calls CreateEnemy.
  int32_t variant, column;
};
// The makers are plain functions held in a constexpr table and can't carry state of their own, so
// they share this one log. It lives as long as the program, so a test must clear it before
// counting.
std::vector<Made>& MadeLog() {
  static std::vector<Made> log;
  return log;
}
CEnemyGlobal* MakeSmall(int32_t variant, int32_t column) {
  MadeLog().push_back({"small", variant, column});
  return new Piece;
}
CEnemyGlobal* MakeLarge(int32_t variant, int32_t column) {
  MadeLog().push_back({"large", variant, column});
  return new Piece;
}

// The rows marked true belong to the extra waves. Id 51 has a row but no maker, to tell a row that
// makes nothing from an id without a row.
constexpr FactoryRow kFactory[] = {
    {1, &MakeSmall, 4},
    {2, &MakeLarge, 0},
    {50, &MakeSmall, 7, true},
    {51, nullptr, 0, true},
};

TEST(FactoryTable, AnIdMakesItsRowsClassAndVariantAndTheExtraWavesOnlyWhileItIsOn) {
  EXPECT_EQ(FindFactoryRow(kFactory, 1, false), &kFactory[0]);
  EXPECT_EQ(FindFactoryRow(kFactory, 50, false), nullptr);
  EXPECT_EQ(FindFactoryRow(kFactory, 50, true), &kFactory[2]);
  EXPECT_EQ(FindFactoryRow(kFactory, 3, true), nullptr);

  GameHarness game({.startGame = false});
  CTableFactory factory(kFactory);
  MadeLog().clear();
  struct Case {
    uint8_t extraWave;
    int32_t id;
    bool made;
  };
  // Id 50 is tried with the flag at 0, 1 and 2, and only 1 makes it: the factory doesn't take just
  // any nonzero value as on. The last four cases give null for a missing maker or an id no row
  // has.
  for (const Case c : {Case{0, 1, true}, Case{0, 2, true}, Case{0, 50, false}, Case{1, 50, true}, Case{2, 50, false},
                       Case{1, 51, false}, Case{1, 0, false}, Case{1, -1, false}, Case{1, 32767, false}}) {
    gExtraWave = c.extraWave;
    EXPECT_EQ(factory.CreateEnemy(c.id, 9) != nullptr, c.made) << "id " << c.id << " wave " << int{c.extraWave};
  }
  // The flag is a global, so it is put back before the checks; otherwise a failing ASSERT would
  // leave the extra waves on for later tests.
  gExtraWave = 0;
  // Ids 1, 2 and 50 (with the flag at 1) are the three that reach a maker; the refused requests
  // must leave no entry.
  ASSERT_EQ(MadeLog().size(), 3u);
  EXPECT_EQ(MadeLog()[0].what, "small");
  EXPECT_EQ(MadeLog()[0].variant, 4);
  EXPECT_EQ(MadeLog()[0].column, 9);
  EXPECT_EQ(MadeLog()[1].what, "large");
  EXPECT_EQ(MadeLog()[2].variant, 7);
}

TEST(BossKit, TheBossTrackTakesOverFromTheAreasAndEmptySlotsAreLeftAlone) {
  GameHarness game({.startGame = false});
  std::vector<std::string> events;
  {
    harness::MusicLog music(game);
    // Emptied after the log is set up, so that PlayTrack below meets a null slot. The calls with
    // -1 and kMusicSlots try the numbers just outside either end of the slots.
    zet::gMusic[kThirdTrack] = nullptr;
    StartBossTrack();
    SetTrackVolume(kAreaTrack, 0.5);
    PlayTrack(kThirdTrack);
    StopTrack(-1);
    PlayTrack(zet::kMusicSlots);
    // Moves the frame from 0 to 1, which separates the stop below from the calls above in the log.
    game.Step();
    // Fills the slot while the log is still alive; the check after the block shows that the log,
    // as it goes, doesn't overwrite it.
    zet::gMusic[kThirdTrack] = &zet::gSilentMusic;
    StopTrack(kBossTrack);
    EXPECT_EQ(music.On(1), std::vector<std::string>{"slot 1 stop"}) << music.Text();
    // Copied out because the log ends with this block.
    events = music.On(0);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"slot 0 stop", "slot 1 play", "slot 0 volume 0.50"}));
  EXPECT_EQ(zet::gMusic[kThirdTrack], &zet::gSilentMusic) << "a slot another hand filled is left to it";
  // The slots are global, so the one filled here is emptied again for the tests that follow.
  zet::gMusic[kThirdTrack] = nullptr;
}

// A cue table compares the cues' text: a volume reads to two decimals only
// where that is exact to a millionth, so a fade stepped in floats still
// reads its round figures, but one that stops at 0.004 fails a table that
// wants silence (as a cross fade left at 0.004 no longer reads as at rest).
TEST(BossKit, AFadeThatStopsShortOfSilenceFailsACueTableThatWantsIt) {
  GameHarness game({.startGame = false});
  float drifted = 1.0f;  // 99 hundredths off, as a fade steps it: 0.0100006703
  for (int step = 0; step < 99; ++step) drifted = std::max(drifted - 0.01f, 0.0f);
  // Two frames marked 1 and 2: the fade's last steps, and a cross fade.
  const auto cuesOf = [&](double last, float crossFade) {
    // Each call has a log of its own, so the cues of the silent run don't show up in the run that
    // stops short.
    cues::Log log(game);
    log.StepWith(
        [&] {
          game.Step();
          SetTrackVolume(kAreaTrack, drifted);
        },
        1);
    log.StepWith(
        [&] {
          game.Step();
          SetTrackVolume(kAreaTrack, last);
          ScreenEffects().crossFade = crossFade;
        },
        2);
    return log.Marked({"slot 0", "cross fade"});
  };
  // No cross fade row is listed, so one resting at 0.0 must give no cue. The drifted volume is
  // under a millionth off 0.01 and so reads as 0.01.
  const cues::Rows silence = {{1, "slot 0 volume 0.01"}, {2, "slot 0 volume 0.00"}};
  EXPECT_TRUE(cues::RowsAre(cuesOf(0.0, 0.0f), silence));
  const testing::AssertionResult shortOfIt = cues::RowsAre(cuesOf(0.004, 0.004f), silence);
  // With 0.004 the comparison fails three ways, each named in the message: two cues that came
  // unasked, and the wanted volume of 0.00 that never did.
  EXPECT_FALSE(shortOfIt);
  const std::string message = shortOfIt.message();
  EXPECT_NE(message.find("came on 2: slot 0 volume 0.004,"), std::string::npos) << message;
  EXPECT_NE(message.find("came on 2: cross fade 0.004,"), std::string::npos) << message;
  EXPECT_NE(message.find("did not come on 2: slot 0 volume 0.00"), std::string::npos) << message;
}

TEST(BossKit, GaugesStackByRowAndTheStageHearsOnlyWhileItLives) {
  GameHarness game({.startGame = false});
  Piece* boss = new Piece;
  boss->life = 900;
  const CEnemyLifeGauge* gauge = ShowLifeGauge(boss, 1);
  EXPECT_EQ(GetParent(gauge), boss);
  EXPECT_EQ(gauge->kind, kGaugeFrame);
  EXPECT_EQ(gauge->row, 1);

  auto* stage = new StageStandIn;
  ObjectRef<CStageController> ref(stage);
  SignalStage(ref, StageSignal::kBossDown);
  EXPECT_EQ(stage->SubState(), 1);
  // KillObject only marks the stage dead, and no frame runs afterwards to delete it, so its
  // SubState can still be read below. The reference still names it, but the second signal must
  // leave it at 1.
  KillObject(stage);
  SignalStage(ref, StageSignal::kBossDown);
  EXPECT_EQ(stage->SubState(), 1);
  SignalStage(ObjectRef<CStageController>(), StageSignal::kBossDown);  // no stage: nobody to tell
}

}  // namespace

}  // namespace construction_kit_test
