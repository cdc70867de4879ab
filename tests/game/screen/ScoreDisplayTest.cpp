// The score and status display in a started game: the score's places and
// thousands marks, the gauge, multiplier, hits and spare-ship sprites, where
// the rows settle, and that it keeps up while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/player/Player.h"
#include "game/screen/ScoreDisplay.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using Status = CEnemyPlayerStatus;
using ScoreChar = CEnemyScore_C001;

class ScoreDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Step(2);
    ship_ = GetPlayerShip();
    ASSERT_NE(ship_, nullptr);
    // Paused, the ship stands still and the display alone runs on.
    gPause = 1;
  }

  // The score as the places show it from left to right: "_" a blank digit,
  // " " a blank mark.
  static std::string ScoreText() {
    std::map<float, char> shown;
    for (ScoreChar* c : FindObjects<ScoreChar>()) {
      const int32_t cell = c->spriteBlock.patternCell;
      char ch = '?';
      if (cell == ScoreChar::kBlankDigitCell) ch = '_';
      if (cell == ScoreChar::kBlankMarkCell) ch = ' ';
      if (cell == ScoreChar::kMarkCell) ch = ',';
      if (cell >= 112 && cell <= 121) ch = static_cast<char>('0' + cell - 112);
      shown[c->spriteBlock.x] = ch;
    }
    std::string text;
    for (const auto& [x, ch] : shown) text += ch;
    return text;
  }

  static Status* OfType(int32_t type) {
    for (Status* s : FindObjects<Status>())
      if (s->type == type) return s;
    return nullptr;
  }

  GameHarness game_;
  CEnemyPlayer* ship_ = nullptr;
};

TEST_F(ScoreDisplay, StartGameMakesThirteenPlacesAndSeventeenSprites) {
  // One sprite of each type 0 to 8 and eight spare-ship icons.
  EXPECT_EQ(CountObjects<CEnemyScore>(), 1u);
  EXPECT_EQ(CountObjects<ScoreChar>(), 13u);
  EXPECT_EQ(CountObjects<Status>(), 17u);
}

TEST_F(ScoreDisplay, ScoreIsRightAlignedWithThousandsMarks) {
  struct Case {
    int32_t score;
    const char* shown;
  } cases[] = {
      {0, "_ ___ ___ __0"},
      {1234, "_ ___ __1,234"},
      {999999, "_ ___ 999,999"},
      {1234567890, "1,234,567,890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    gGameState->score = c.score;
    game_.Step();
    EXPECT_EQ(ScoreText(), c.shown);
  }
  // The places stand where the marks leave room for them.
  std::vector<float> xs;
  for (ScoreChar* c : FindObjects<ScoreChar>()) xs.push_back(c->spriteBlock.x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{328, 344, 350, 366, 382, 398, 404, 420, 436, 452, 458, 474, 490}));
}

TEST_F(ScoreDisplay, GaugeBarAndPowerLevel) {
  struct Case {
    int32_t gauge;
    int32_t barCell;
    float barScale;
    int32_t levelCell;
  } cases[] = {
      {0, 6, 0.0f, 80}, {9999, 6, 0.9999f, 80}, {10000, 5, 0.0f, 68}, {25000, 4, 0.5f, 56}, {49999, 2, 0.9999f, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("gauge " + std::to_string(c.gauge));
    ship_->gauge = c.gauge;
    game_.Step();
    EXPECT_EQ(OfType(Status::kGaugeBar)->spriteBlock.patternCell, c.barCell);
    EXPECT_NEAR(OfType(Status::kGaugeBar)->spriteBlock.scaleX, c.barScale, 1e-6f);
    EXPECT_EQ(OfType(Status::kPowerLevel)->spriteBlock.patternCell, c.levelCell);
  }
}

TEST_F(ScoreDisplay, MultiplierNumberAndBar) {
  struct Case {
    float multiplier;
    int32_t numberCell;
    float barScale;
  } cases[] = {
      {2.0f, 113, 0.0f},
      {2.5f, 113, 0.5f},
      {16.9999f, 127, 0.9999f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier);
    ship_->multiplier = c.multiplier;
    game_.Step();
    EXPECT_EQ(OfType(Status::kMultiplierNumber)->spriteBlock.patternCell, c.numberCell);
    EXPECT_NEAR(OfType(Status::kMultiplierBar)->spriteBlock.scaleX, c.barScale, 1e-4f);
  }
}

TEST_F(ScoreDisplay, HitsLeftAndItsPulse) {
  for (int32_t hits : {2, 1, 0}) {
    SCOPED_TRACE("hits left " + std::to_string(hits));
    ship_->hitsLeft = hits;
    game_.Step();
    EXPECT_EQ(OfType(Status::kHitsLeft)->spriteBlock.patternCell, hits >= 2 ? 15 : 14);
    EXPECT_EQ(OfType(Status::kHitsGlow)->spriteBlock.patternCell, hits >= 2 ? 105 : 104);
  }
  // One pulse every 100 frames: dark at its ends, 224 at its height, an
  // opaque grey.
  Status* glow = OfType(Status::kHitsGlow);
  const auto grey = [&] {
    const uint32_t c = glow->spriteBlock.diffuse;
    EXPECT_EQ(c >> 24, 0xFFu) << "opaque";
    EXPECT_TRUE((c & 0xFF) == (c >> 8 & 0xFF) && (c & 0xFF) == (c >> 16 & 0xFF)) << "grey";
    return static_cast<int>(c & 0xFF);
  };
  glow->workFloat[Status::kPhase] = 0.49f;
  game_.Step();
  EXPECT_EQ(grey(), 224) << "the glow's level at the pulse's height";
  glow->workFloat[Status::kPhase] = 0.995f;
  game_.Step();
  EXPECT_EQ(grey(), 3) << "the glow's level, wrapped to the pulse's start";
  EXPECT_EQ(glow->spriteBlock.blendMode, zet::kBlendScreen);
  // The pulse starts again 100 frames apart: the last of its darkest frames
  // (a dark level held for a frame counts once).
  std::vector<int> levels;
  for (int frame = 0; frame < 320; ++frame) {
    game_.Step();
    levels.push_back(grey());
  }
  std::vector<int64_t> starts;
  for (size_t i = 1; i + 1 < levels.size(); ++i)
    if (levels[i] < 32 && levels[i] <= levels[i - 1] && levels[i + 1] > levels[i])
      starts.push_back(static_cast<int64_t>(i));
  EXPECT_EQ(starts.size(), 3u) << "pulses begun in 320 frames";
  EXPECT_EQ(harness::FrameGaps(starts), std::set<int64_t>{100}) << "frames between the glow's pulses";
}

TEST_F(ScoreDisplay, SpareShipIconsLeaveTheShipInPlayOut) {
  struct Case {
    int32_t ships;
    int shown;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {9, 8}, {40, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ships " + std::to_string(c.ships));
    gGameState->ships = c.ships;
    game_.Step();
    int shown = 0;
    for (Status* s : FindObjects<Status>()) {
      if (s->type != Status::kSpareShip) continue;
      const int32_t icon = s->workInt[Status::kIcon];
      EXPECT_EQ(s->spriteBlock.x, static_cast<float>((24 - icon) * 32));
      if (s->spriteBlock.scaleY == 1.0f) {
        ++shown;
        EXPECT_LT(icon, c.shown) << "the icons fill from the right";
      }
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(ScoreDisplay, RowsSlideInOverFortyFramesAndSettlePastTheirBounds) {
  struct Row {
    const char* what;
    int32_t type;  // -1 for a score place
    float hiddenY, shownY;
  } rows[] = {
      {"score place", -1, -83, 1},
      {"score frame", Status::kScoreFrame, -62, 22},
      {"gauge frame", Status::kGaugeFrame, 662, 578},
      {"gauge bar", Status::kGaugeBar, 642, 558},
      {"multiplier bar", Status::kMultiplierBar, -82, 2},
      {"multiplier number", Status::kMultiplierNumber, -66, 18},
      {"spare ship", Status::kSpareShip, -62, 22},
  };
  auto y = [](const Row& r) {
    return r.type < 0 ? FindObject<ScoreChar>()->spriteBlock.y : OfType(r.type)->spriteBlock.y;
  };
  // Hidden while the flag is clear, still updating.
  ASSERT_EQ(gGameState->statusDisplay, 0);
  gGameState->score = 77;
  game_.Step(3);
  EXPECT_EQ(ScoreText(), "_ ___ ___ _77");
  for (const Row& r : rows) EXPECT_EQ(y(r), r.hiddenY) << r.what;

  gGameState->statusDisplay = 1;
  game_.Step(40);
  EXPECT_EQ(OfType(Status::kScoreFrame)->spriteBlock.y, 20.0f) << "80 units in 40 frames";
  game_.Step();
  for (const Row& r : rows) EXPECT_EQ(y(r), r.shownY) << r.what;
  game_.Step(10);
  for (const Row& r : rows) EXPECT_EQ(y(r), r.shownY) << r.what << " stays";

  gGameState->statusDisplay = 0;
  game_.Step(45);
  for (const Row& r : rows) EXPECT_EQ(y(r), r.hiddenY) << r.what << " slid out";
}

TEST_F(ScoreDisplay, UpdatesWhilePausedAndGoesWithThePlayer) {
  ASSERT_EQ(gPause, 1);
  gGameState->score = 1000;
  ship_->gauge = 30000;
  game_.Step();
  EXPECT_EQ(ScoreText(), "_ ___ __1,000");
  EXPECT_EQ(OfType(Status::kPowerLevel)->spriteBlock.patternCell, 44);

  gPause = 0;
  KillObject(ship_);
  game_.Step();
  ASSERT_EQ(gPlayer, nullptr);
  game_.Step(2);
  EXPECT_EQ(CountObjects<CEnemyScore>(), 0u);
  EXPECT_EQ(CountObjects<ScoreChar>(), 0u);
  EXPECT_EQ(CountObjects<Status>(), 0u);
}

}  // namespace
