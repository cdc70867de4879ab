// A ship's life: the entry flight and its blinking start, what counts as a
// hit, the absorbed first hit, and the death sequence through to the next
// ship or the end of the game.
#include <cmath>
#include <string>
#include <vector>

#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/PlayerParts.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

// The ship is taken as the harness starts it, without ShipInPlay, so that the test sees the real
// route into play: one step for the respawn set-up, 75 of entry, then play with 180 frames of
// invincibility.
TEST(PlayerLife, EntryFliesInOverSeventyFiveFramesClearingTheFieldThenBlinksOneEightyFrames) {
  GameHarness game;
  CEnemyPlayer* ship = GetPlayerShip();
  game.Step(1);
  ASSERT_EQ(ship->state, kPlayerEntry) << "the respawn set-up hands over at once";
  EXPECT_EQ(ship->gauge, kNewShipGauge);
  EXPECT_EQ(ship->hitsLeft, 2);
  int entryFrames = 0, clearsInEntry = 0;
  // The limit of 200 frames ends the loop even if the entry never hands over, so that such a
  // failure shows as a wrong count and not as a test that hangs.
  while (ship->state == kPlayerEntry && entryFrames < 200) {
    game.Step(1);
    ++entryFrames;
    clearsInEntry += SpheresMadeLastFrame();
  }
  EXPECT_EQ(entryFrames, 75);
  EXPECT_EQ(clearsInEntry, 75) << "one whole-field clear every frame of the flight";
  EXPECT_EQ(ship->GetX(), 0.0f);
  EXPECT_EQ(ship->modelBlock.y, 0.0f);
  EXPECT_EQ(ship->invincibility, 180);
  EXPECT_EQ(ship->enteredPlay, 1);

  // Play: the first 60 of the 180 frames clear the field too; the ship
  // blinks every other frame until the count runs out.
  std::vector<int> clears;
  // Created after the entry, so that character 0 of its string belongs to the first frame of play
  // and the positions below can be read as play frames.
  auto* watch = new FlashWatch;
  // The 182 steps are the 180 counted frames and two more, which must show the ship steady. Of the
  // clears, the first 60 entries are 1 and the other 122 are 0.
  for (int i = 0; i < 182; ++i) {
    game.Step(1);
    clears.push_back(SpheresMadeLastFrame());
  }
  const std::string& blink = watch->frames;
  EXPECT_EQ(std::vector<int>(clears.begin(), clears.begin() + 60), std::vector<int>(60, 1));
  EXPECT_EQ(std::vector<int>(clears.begin() + 60, clears.end()), std::vector<int>(122, 0));
  EXPECT_EQ(blink.substr(0, 6), "#.#.#.");
  // Characters 176 to 181: the last flash is at 178, 179 is the dark half of that blink, and 180
  // and 181 would be "#." if the blinking went on past the count.
  EXPECT_EQ(blink.substr(176), "#.#...");
  EXPECT_EQ(ship->invincibility, 0);
}

// What a hazard touching the ship does, by the ship's and the hazard's words.
TEST(PlayerLife, OnlyAHarmfulLivingTouchInOpenPlayCountsAndOnlyOncePerFrame) {
  // ShipInPlay gives a ship with two hits left, so hitsLeftAfter is 1 where the touch counted and
  // 2 where it was ignored.
  struct Case {
    const char* what;
    int32_t harm;
    int32_t life;
    int32_t invincibility;
    uint8_t sequenceHold, launchHold;
    int hazards;
    bool inEntry;
    int32_t hitsLeftAfter;
  };
  // Each row after the first changes one thing from it, so a failing row names the condition that
  // broke. The row with harm 3 shows that the word is matched by value: being nonzero is not
  // enough.
  const Case cases[] = {
      {"an attack", kHarmAttack, 1, 0, 0, 0, 1, false, 1},
      {"a body", kHarmBody, 1, 0, 0, 0, 1, false, 1},
      {"harmless", 0, 1, 0, 0, 0, 1, false, 2},
      {"harm group 3", 3, 1, 0, 0, 0, 1, false, 2},
      {"dead already", kHarmAttack, 0, 0, 0, 0, 1, false, 2},
      {"invincible for one more frame", kHarmAttack, 1, 1, 0, 0, 1, false, 2},
      {"a scripted sequence holds it", kHarmAttack, 1, 0, 1, 0, 1, false, 2},
      {"the launch carries it", kHarmAttack, 1, 0, 0, 1, 1, false, 2},
      {"still flying in", kHarmAttack, 1, 0, 0, 0, 1, true, 2},
      {"three at once: one hit", kHarmAttack, 1, 0, 0, 0, 3, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.settings = {{"EFFECT_SIMPLE", 0}}});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f, c.invincibility);
    ship->sequenceHold = c.sequenceHold;
    ship->launchHold = c.launchHold;
    // Set after ShipInPlay, which would otherwise leave the ship in play.
    if (c.inEntry) ship->state = kPlayerEntry;
    // Three hazards stand at x 0, 0.2 and 0.4, all nearer than the 0.6 at which a hazard touches
    // the ship, so they really do touch in the same frame. If each counted, hitsLeft would fall
    // below 1.
    for (int i = 0; i < c.hazards; ++i) (new Hazard(0.2f * static_cast<float>(i), 0.0f, c.harm))->life = c.life;
    game.Step(1);
    EXPECT_EQ(ship->hitsLeft, c.hitsLeftAfter);
    // The sound must match the hit: once when it counts, even with three hazards, and not at all
    // when the touch is ignored.
    EXPECT_EQ(game.SoundCount(kSePlayerDamage), c.hitsLeftAfter == 1 ? 1 : 0);
  }
}

// The ship's box reaches a tenth of a unit from its centre on every axis: a
// hazard of half a unit touches it when their centres are less than 0.6
// apart on each.
TEST(PlayerLife, TheShipsBoxIsATenthOfAUnitEachWay) {
  struct Case {
    float dx, dy, dz;
    bool hit;
  };
  // The limit is 0.1 + 0.5 = 0.6, and the rows lie 0.02 to either side of it. In the last row the
  // centres are about 1.0 apart in a straight line, yet it hits, because each axis is judged by
  // itself: a test by distance would fail here.
  const Case cases[] = {
      {0.58f, 0.0f, 0.0f, true},   {0.62f, 0.0f, 0.0f, false}, {-0.58f, 0.0f, 0.0f, true},  {0.0f, 0.58f, 0.0f, true},
      {0.0f, -0.62f, 0.0f, false}, {0.0f, 0.0f, 0.58f, true},  {0.0f, 0.0f, -0.62f, false}, {0.58f, 0.58f, 0.58f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    GameHarness game;
    // Away from the origin, so that a box fixed at the world's centre and not at the ship would be
    // noticed.
    CEnemyPlayer* ship = harness::ShipInPlay(1.0f, -1.0f);
    auto* hazard = new Hazard(ship->GetX() + c.dx, ship->GetZ() + c.dz);
    hazard->modelBlock.y = ship->modelBlock.y + c.dy;
    game.Step(1);
    EXPECT_EQ(ship->hitsLeft, c.hit ? 1 : 2);
  }
}

// The hazard's root owner decides: a harmful part of a harmless owner, or
// of one that has no life left, does nothing.
TEST(PlayerLife, HarmIsJudgedOnTheRootOwner) {
  struct Case {
    const char* what;
    int32_t ownerHarm, ownerLife;
    int32_t hitsLeftAfter;
  };
  const Case cases[] = {
      {"owner harmful", kHarmBody, 1, 1},
      {"owner harmless", 0, 1, 2},
      {"owner without life", kHarmAttack, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    // The owner stands far from the ship, so the part alone touches it. The part is harmful in
    // each row, which leaves the owner's words to decide the result.
    auto* owner = new Hazard(8.0f, 5.0f, c.ownerHarm);
    owner->life = c.ownerLife;
    auto* part = new Hazard(0.0f, 0.0f, kHarmAttack);
    SetOwner(owner, part, 0);
    game.Step(1);
    EXPECT_EQ(ship->hitsLeft, c.hitsLeftAfter);
  }
}

TEST(PlayerLife, FirstHitIsAbsorbedWithRingSparksSoundClearAndSixtyFramesOfBlinking) {
  GameHarness game({.settings = {{"EFFECT_SIMPLE", 0}}});
  CEnemyPlayer* ship = harness::ShipInPlay(2.0f, -1.0f);
  auto* hazard = new Hazard(2.0f, -1.0f);
  game.Step(1);
  ASSERT_EQ(ship->hitsLeft, 1);
  EXPECT_EQ(ship->state, kPlayerPlay);
  // An absorbed hit does not freeze the game, unlike the fatal one at the end of this test.
  EXPECT_EQ(gHitStop, 0);
  EXPECT_EQ(game.SoundCount(kSePlayerDamage), 1);
  EXPECT_EQ(SpheresMadeLastFrame(), 1) << "the field is cleared";
  EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectStreakInHitStop), 32u) << "a ring of sparks";
  EXPECT_EQ(CountObjects<CEnemyEffectCommonParent>(kHolderRingDim), 2u) << "the double shock-wave ring";
  // The hit's 60 frames: the ship is left alone, blinking, though the
  // hazard stays on it.
  auto* watch = new FlashWatch;
  // These 59 frames and the frame of the hit make up the 60. The hazard is left in place on
  // purpose: the step after them must hit again with no new object.
  game.Step(59);
  EXPECT_EQ(ship->hitsLeft, 1);
  // 29 pairs and a last dot give 59 characters, one for each step since the watch was made. The
  // string starts dark because the watch missed the frame of the hit itself.
  std::string blinking;
  for (int i = 0; i < 29; ++i) blinking += ".#";
  EXPECT_EQ(watch->frames, blinking + ".");
  // The second touch is the end.
  game.Step(1);
  EXPECT_EQ(ship->hitsLeft, 0);
  EXPECT_EQ(ship->state, kPlayerDeath);
  EXPECT_EQ(gHitStop, 11) << "12 frozen frames, the first of them this one";
  KillObject(hazard);
}

// The count runs in the four form routines only: through the six frames of
// each transformation it holds and the ship shows steady.
TEST(PlayerLife, InvincibilityHoldsAndTheShipStopsBlinkingWhileItTransforms) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->invincibility = 100;
  auto* watch = new FlashWatch;
  game.HoldPad(Armer());
  game.Step(1);  // the fighter's routine takes the press: the turn starts
  ASSERT_EQ(ship->form, kFormToArmer);
  EXPECT_EQ(ship->invincibility, 99);
  game.HoldPad(0);
  game.Step(6);
  ASSERT_EQ(ship->form, kFormArmer);
  // Still 99 after six steps: the turn neither counts down nor resets the protection.
  EXPECT_EQ(ship->invincibility, 99);
  game.Step(2);
  EXPECT_EQ(ship->invincibility, 97) << "the armer counts on";
  game.HoldPad(Fighter());
  game.Step(1);
  ASSERT_EQ(ship->form, kFormToFighter);
  game.HoldPad(0);
  game.Step(6);
  ASSERT_EQ(ship->form, kFormFighter);
  EXPECT_EQ(ship->invincibility, 96);
  // Sixteen steps, sixteen characters. The flashes are on the steps that left the count at 99 and
  // 97; those that left 98 and 96 are dark, and so are both turns of six frames.
  EXPECT_EQ(watch->frames, "#.......#.......");
}

// Records the explosions the dying ship leaves.
class ExplosionLog : public DeathSpawns {
 public:
  struct Made {
    int32_t kind;
    plat::Vector3 at;
    float vx, vz;
  };
  // Position and velocity are copied during the call, because the ship's velocity is set to 0 by
  // the time the test reads the log.
  void Explosion(int32_t kind, const CEnemyRender3D& dying) override {
    made.push_back({kind, dying.GetPosition(), dying.velocityX, dying.velocityZ});
  }
  std::vector<Made> made;
};

TEST(PlayerLife, DeathFreezesTwelveFramesExplodesLosesTheShipSixtyFramesLaterAndFliesTheNextIn) {
  ExplosionLog log;
  GameHarness game;
  // The log is a local declared before the harness, so it is destroyed after it. The former
  // handler is kept to be put back at the end.
  DeathSpawns* previous = SetDeathSpawns(&log);
  CEnemyPlayer* ship = harness::ShipInPlay(3.0f, 1.0f);
  ship->hitsLeft = 1;
  // Far from a new ship's 20000, so that a gauge carried over to the next ship would show.
  ship->gauge = 45000;
  // Held so that the ship is moving at 0.16 when it is hit: the explosions must take over that
  // speed.
  game.HoldPad(kPadRight);
  game.Step(1);
  const int32_t ships = gGameState->ships;
  // Placed only now, at the x the ship has reached after its first step to the right.
  auto* hazard = new Hazard(ship->GetX(), 1.0f);
  game.Step(1);
  KillObject(hazard);
  ASSERT_EQ(ship->state, kPlayerDeath);
  const int64_t hitFrame = game.Frame();
  while (log.made.empty() && game.Frame() < hitFrame + 50) game.Step(1);
  EXPECT_EQ(game.Frame() - hitFrame, 12);
  ASSERT_EQ(log.made.size(), 4u);
  const int32_t kinds[4] = {13, 12, 12, 12};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log.made[i].kind, kinds[i]);
    EXPECT_EQ(log.made[i].at.x, ship->GetX());
    EXPECT_EQ(log.made[i].vx, 0.16f) << "carried on with the ship's motion";
  }
  EXPECT_EQ(ship->modelBlock.scale, 0.0f) << "the ship is gone from sight";
  EXPECT_EQ(ship->velocityX, 0.0f);

  // One frame short of the 60 after the explosion. The following single steps pin the order: the
  // ship is lost, then the respawn state is set, then the set-up hands over to the entry.
  game.Step(59);
  EXPECT_EQ(gGameState->ships, ships);
  game.Step(1);
  EXPECT_EQ(gGameState->ships, ships - 1);
  game.Step(1);
  EXPECT_EQ(ship->state, kPlayerRespawn);
  game.Step(1);
  EXPECT_EQ(ship->state, kPlayerEntry);
  EXPECT_EQ(ship->hitsLeft, 2);
  EXPECT_EQ(ship->gauge, kNewShipGauge) << "a new ship starts at 20000 whatever the last had";
  // The set-up puts the ship at x -4 and the same frame already adds one step of the flight.
  EXPECT_EQ(ship->GetX(), -4.0f + ship->velocityX) << "from the lower left again";
  SetDeathSpawns(previous);
}

TEST(PlayerLife, LosingTheLastShipEndsOnTheGameOverCaption) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  gGameState->ships = 1;
  ship->hitsLeft = 1;
  auto* hazard = new Hazard(0.0f, 0.0f);
  game.Step(1);
  KillObject(hazard);
  ASSERT_EQ(ship->state, kPlayerDeath);
  // The same 12, 60 and 1 frames that bring a ship in reserve to kPlayerRespawn in the test before
  // this one, so staying in kPlayerDeath here is a real difference.
  game.Step(12 + 60 + 1);
  EXPECT_EQ(gGameState->ships, 0);
  EXPECT_EQ(ship->state, kPlayerDeath) << "no new ship";
  EXPECT_EQ(ship->workInt[kPlayerDeathStep], 3);
  game.Step(30);
  EXPECT_EQ(ship->state, kPlayerDeath) << "the ship waits on in its last step";
}

TEST(PlayerLife, ResetStateStopsAndHidesTheShip) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(1.0f, 1.0f);
  // Starting as an armer makes the return to the fighter form visible.
  ship->form = kFormArmer;
  ship->transformBlend = 1.0f;
  ship->state = kPlayerReset;
  // Up is held to show that the stick is ignored: in play, three frames at the fighter's 0.16
  // would take z from 1 to 1.48.
  game.HoldPad(kPadUp);
  game.Step(3);
  EXPECT_EQ(ship->form, kFormFighter);
  EXPECT_EQ(ship->modelBlock.scale, 0.0f);
  EXPECT_EQ(ship->GetZ(), 1.0f);
}

TEST(PlayerLife, GPlayerNeverOutlivesTheShip) {
  GameHarness game;
  CEnemyPlayer* ship = GetPlayerShip();
  ASSERT_NE(ship, nullptr);
  // Only the ship is killed. The cleared pointer, the state kPlayerNone and the end of the parts
  // must all follow from that.
  KillObject(ship);
  game.Step(1);
  EXPECT_EQ(gPlayer, nullptr);
  EXPECT_EQ(GetPlayerState(), kPlayerNone);
  EXPECT_EQ(CountObjects<CEnemyPlayerParts>(), 0u) << "the parts go with it";
}

}  // namespace
}  // namespace player_test
