// The unlock banners: which flag is announced when, one at a time and 600
// frames apart, a group once, nothing already known at start-up and nothing
// outside normal play; and one banner's plate, text and badge on screen.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/frontend/Achievements.h"
#include "game/frontend/Ending.h"
#include "game/objects/ObjectRef.h"
#include "tests/game/frontend/FrontEndWorld.h"
#include "tests/game/save/SaveFields.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace core_test::unlock_banners_test {
namespace {

using U = CUnlockAchievement;
using testing_support::SameSaveFields;

class UnlockBanners : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    savedAnnounced_ = gAnnouncedHeader;
    gAnnouncedHeader = gSaveHeader;
    gAnnounceGap = 0;
  }
  void TearDown() override {
    gAnnouncedHeader = savedAnnounced_;
    gAnnounceGap = 0;
    FrontEndWorld::TearDown();
  }

  // The banners FindNewAchievement gives over some frames, by frame (0 first).
  static std::map<int, int32_t> Announced(int frames, int from = 0) {
    std::map<int, int32_t> shown;
    for (int frame = from; frame < from + frames; ++frame)
      if (const int32_t banner = FindNewAchievement(); banner != kBannerNone) shown[frame] = banner;
    return shown;
  }

  SaveHeader savedAnnounced_;
};

TEST_F(UnlockBanners, EveryNewFlagInTurnAndSixHundredFramesApart) {
  for (uint8_t& flag : gSaveHeader.unlock) flag = 1;
  gSaveHeader.oneCreditClear[0] = gSaveHeader.oneCreditClear[3] = gSaveHeader.oneCreditClear[7] = 1;
  // Byte 200 (the fifth area's boss) comes after the two clear unlocks.
  const std::map<int, int32_t> expected = {
      {0, kBannerFullGame},
      {600, kBannerSaberKill},
      {1200, kBannerLongChain},
      {1800, kBannerFortress},
      {2400, kBannerNormalClear},
      {3000, kBannerHardClear},
      {3600, kBannerArea5Boss},
      {4200, kBannerOneCredit},
      {4800, kBannerOneCreditAppendix},
      {5400, kBannerOneCreditReturnShot},
  };
  EXPECT_EQ(Announced(7000), expected);
  EXPECT_PRED_FORMAT2(SameSaveFields, gAnnouncedHeader, gSaveHeader) << "everything is known now";
}

TEST_F(UnlockBanners, AFlagSetDuringTheGapWaitsForItsEnd) {
  gSaveHeader.unlock[kUnlockSaberKill] = 1;
  EXPECT_EQ(Announced(100), (std::map<int, int32_t>{{0, kBannerSaberKill}}));
  gSaveHeader.unlock[kUnlockLongChain] = 1;
  EXPECT_EQ(Announced(1000, 100), (std::map<int, int32_t>{{600, kBannerLongChain}}));
  // Long after the gap, a new flag shows at once.
  EXPECT_TRUE(Announced(300, 1100).empty());
  gSaveHeader.unlock[kUnlockFortress] = 1;
  EXPECT_EQ(Announced(10, 1400), (std::map<int, int32_t>{{1400, kBannerFortress}}));
}

// Each one-credit clear flag alone (slot = difficulty + 3 x type + 6 x
// return shot) and the banner it brings, if any.
TEST_F(UnlockBanners, EachOneCreditClearAloneBringsItsGroupsBanner) {
  struct Case {
    const char* what;
    int slot;
    int32_t banner;
  };
  const Case cases[] = {
      {"ORIGINAL EASY", 0, kBannerOneCredit},
      {"ORIGINAL NORMAL", 1, kBannerOneCredit},
      {"ORIGINAL HARD", 2, kBannerOneCredit},
      {"APPENDIX EASY", 3, kBannerOneCreditAppendix},
      {"APPENDIX NORMAL", 4, kBannerOneCreditAppendix},
      {"APPENDIX HARD", 5, kBannerOneCreditAppendix},
      {"ORIGINAL EASY, return shot", 6, kBannerNone},
      {"ORIGINAL NORMAL, return shot", 7, kBannerOneCreditReturnShot},
      {"ORIGINAL HARD, return shot", 8, kBannerOneCreditReturnShot},
      {"APPENDIX EASY, return shot", 9, kBannerNone},
      {"APPENDIX NORMAL, return shot", 10, kBannerOneCreditReturnShot},
      {"APPENDIX HARD, return shot", 11, kBannerOneCreditReturnShot},
  };
  for (const Case& c : cases) {
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    gAnnouncedHeader = gSaveHeader;
    gAnnounceGap = 0;
    gSaveHeader.oneCreditClear[c.slot] = 1;
    const std::map<int, int32_t> expected =
        c.banner == kBannerNone ? std::map<int, int32_t>{} : std::map<int, int32_t>{{0, c.banner}};
    EXPECT_EQ(Announced(700), expected) << "a one-credit clear of " << c.what << " (slot " << c.slot << ") alone";
  }
}

TEST_F(UnlockBanners, AGroupIsAnnouncedOnceForItsFirstFlag) {
  struct Case {
    int first, later;  // one-credit slots of one group
    int32_t banner;
  };
  for (const Case& c : {Case{1, 2, kBannerOneCredit},
                        {5, 3, kBannerOneCreditAppendix},
                        {10, 7, kBannerOneCreditReturnShot},
                        {11, 8, kBannerOneCreditReturnShot}}) {
    SCOPED_TRACE("first one-credit slot " + std::to_string(c.first));
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    gAnnouncedHeader = gSaveHeader;
    gAnnounceGap = 0;
    gSaveHeader.oneCreditClear[c.first] = 1;
    EXPECT_EQ(Announced(700), (std::map<int, int32_t>{{0, c.banner}}));
    gSaveHeader.oneCreditClear[c.later] = 1;
    EXPECT_TRUE(Announced(2000).empty()) << "the group has had its banner in this run";
  }
  // The ORIGINAL return-shot EASY and APPENDIX return-shot EASY clears have none.
  std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
  gAnnouncedHeader = gSaveHeader;
  gAnnounceGap = 0;
  gSaveHeader.oneCreditClear[6] = gSaveHeader.oneCreditClear[9] = 1;
  EXPECT_TRUE(Announced(700).empty());
}

TEST_F(UnlockBanners, AFirstNormalClearShowsTheTypeUnlockThenTheOneCreditClear) {
  gGameState->rankingCategory = 1;  // ORIGINAL, NORMAL
  gGameState->returnShot = 0;
  gGameState->continued = 0;
  RecordGameClear();
  EXPECT_EQ(Announced(1300), (std::map<int, int32_t>{{0, kBannerNormalClear}, {600, kBannerOneCredit}}));
}

TEST_F(UnlockBanners, FlagsSetBeforeStartUpAreNeverAnnounced) {
  for (uint8_t& flag : gSaveHeader.unlock) flag = 1;
  for (uint8_t& flag : gSaveHeader.oneCreditClear) flag = 1;
  // The start-up copy, as the save data's loading and the game's reset make it.
  gAnnouncedHeader = gSaveHeader;
  EXPECT_TRUE(Announced(2000).empty());
}

TEST_F(UnlockBanners, APlateWaitsThenShowsItsTextAndBadgeAndFades) {
  const ObjectRef<U> plate(new U(kBannerLongChain, nullptr, U::kPlate));
  EXPECT_EQ(plate->spriteBlock.patternCell, 7);
  EXPECT_EQ(plate->spriteBlock.x, 600.0f);
  EXPECT_EQ(plate->spriteBlock.diffuse >> 24, 0u);
  // Runs over the pause menu too.
  gPause = 1;
  for (int frame = 1; frame <= 31; ++frame) {
    EXPECT_TRUE(Frame().empty()) << frame;
    ASSERT_EQ(All<U>().size(), 1u) << frame;
  }
  EXPECT_EQ(Frame(), std::vector<int>{kSeChime});
  const std::vector<U*> parts = All<U>();
  ASSERT_EQ(parts.size(), 3u);
  const ObjectRef<U> text(parts[1]), badge(parts[2]);
  EXPECT_EQ(text->kind, U::kText);
  EXPECT_EQ(text->spriteBlock.patternCell, 2) << "banner 7's text";
  EXPECT_EQ(text->spriteBlock.x, 610.0f);
  EXPECT_EQ(badge->kind, U::kBadge);
  EXPECT_EQ(badge->spriteBlock.patternCell, 12);
  EXPECT_EQ(badge->spriteBlock.x, 452.0f);

  // Frame 32 on: the plate brightens by 24 to 192, the text by 32 to 255,
  // the badge shrinks from 1.5 to 1 and blinks every 80 frames.
  std::vector<uint32_t> plateAlpha, textAlpha;
  std::vector<float> badgeScale;
  std::vector<uint32_t> badgeAlpha;
  int frame = 32;
  while (plate.Live() && frame < 400) {
    Frame();
    ++frame;
    if (!plate.Live()) break;
    plateAlpha.push_back(plate->spriteBlock.diffuse >> 24);
    if (text.Live()) textAlpha.push_back(text->spriteBlock.diffuse >> 24);
    if (badge.Live()) {
      badgeScale.push_back(badge->spriteBlock.scaleX);
      badgeAlpha.push_back(badge->spriteBlock.diffuse >> 24);
    }
  }
  EXPECT_EQ(frame, 282) << "31 frames waiting, one to show, 241 shown, 9 fading";
  EXPECT_FALSE(text.Live());
  EXPECT_FALSE(badge.Live());
  ASSERT_EQ(plateAlpha.size(), 249u);
  EXPECT_EQ(plateAlpha[0], 24u);
  EXPECT_EQ(plateAlpha[7], 192u);
  EXPECT_EQ(plateAlpha[240], 192u);
  EXPECT_EQ(plateAlpha[241], 168u) << "fading from frame 274";
  EXPECT_EQ(plateAlpha[248], 0u);
  EXPECT_EQ(textAlpha[7], 255u);
  EXPECT_EQ(textAlpha[239], 255u);
  EXPECT_EQ(textAlpha[240], 223u) << "the plate turned to fading earlier in the same pass";
  EXPECT_NEAR(badgeScale[0], 1.45f, 1e-5f);
  EXPECT_EQ(badgeScale[12], 1.0f);
  // The badge's blink: bright from its tenth frame, dark again by the 80th.
  EXPECT_EQ(badgeAlpha[9], 255u);
  EXPECT_EQ(badgeAlpha[78], 0u);
  EXPECT_EQ(badgeAlpha[89], 255u);
}

TEST(UnlockBannersInPlay, NoneDuringPlaybackOrTheTutorial) {
  harness::GameHarness game;
  gSaveHeader.unlock[kUnlockSaberKill] = 1;
  for (int32_t mode : {1, 3}) {
    SCOPED_TRACE("game mode " + std::to_string(mode));
    gGameMode = mode;
    game.Step(700);
    EXPECT_EQ(harness::CountObjects<U>(), 0u);
    EXPECT_EQ(gAnnouncedHeader.unlock[kUnlockSaberKill], 0) << "nothing is marked as announced";
  }
  gGameMode = 0;
  game.Step(1);
  EXPECT_EQ(harness::CountObjects<U>(), 1u);
  EXPECT_EQ(gAnnouncedHeader.unlock[kUnlockSaberKill], 1);
}

}  // namespace
}  // namespace core_test::unlock_banners_test
