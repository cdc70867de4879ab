#pragma once
// Unlock banners. Play events set unlock flags in the save header; during
// normal play each flag that became set in this run is announced once, by a
// banner in the upper right of the screen, one banner at a time and at
// least 600 frames apart. What was already set when the save file was
// loaded (gAnnouncedHeader) is never announced.
#include <cstdint>

#include "game/objects/EnemyRender.h"

// Banner numbers: the text cell of "system\ulkAch.png" is the number - 5.
enum UnlockBanner : int32_t {
  kBannerNone = 0,
  kBannerFullGame = 5,              // byte 196: a full game was started
  kBannerSaberKill = 6,             // 197
  kBannerLongChain = 7,             // 198
  kBannerFortress = 8,              // 199
  kBannerNormalClear = 9,           // 201: the APPENDIX type
  kBannerHardClear = 10,            // 202: the return-shot option
  kBannerArea5Boss = 11,            // 200
  kBannerOneCredit = 12,            // one-credit clears, ORIGINAL without return shot
  kBannerOneCreditAppendix = 13,    // APPENDIX without return shot
  kBannerOneCreditReturnShot = 14,  // with return shot, NORMAL and HARD
};

// Frames between two banners.
inline constexpr int32_t kAnnounceGapFrames = 600;

// The next banner to show, marked as announced, or kBannerNone while the
// gap runs or nothing new is set.
int32_t FindNewAchievement();

// Once per frame in normal play: a banner for each new unlock.
void AnnounceAchievements();

// One banner: the plate (kind 0) waits 31 frames, then brings its text and
// badge and shows for 241 frames before it fades. Runs while the game is
// paused.
class CUnlockAchievement : public CEnemyRender2D {
 public:
  enum Kind : int32_t { kPlate = 0, kText = 1, kBadge = 2 };
  enum State : int32_t { kWaiting = 0, kShowing = 1, kFading = 2 };
  // Work ints.
  static constexpr int kFrame = 0, kState = 1, kNumber = 2, kAlpha = 30;
  static constexpr int32_t kWaitFrames = 31;
  static constexpr int32_t kShowFrames = 240;

  // A text or badge hangs on its plate as parent.
  CUnlockAchievement(int32_t number, CEnemyGlobal* plate, int32_t kind);
  void Move() override;

  int32_t kind;

 private:
  void MovePlate();
  void MovePart();
  // The plate's state, or -1 when it is gone.
  int32_t PlateState() const;
  void ShowAlpha();
};
