/*
 * Compares the unlock flags in gSaveHeader with those in gAnnouncedHeader and shows a banner for a
 * difference. The search marks what it finds as announced and starts the gap, so it changes state
 * each time it succeeds. A banner begins as a plate, which later makes a text and a badge with
 * itself as parent. These two follow the plate by reading its state through the parent link, and
 * the plate never has to reach them.
 */
#include "game/frontend/Achievements.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/save/SaveData.h"

namespace {

// "system\ulkAch.png", loaded for every scene in two cuts.
constexpr int kBannerSmallCells = 25;  // 256 x 64: texts in cells 0-9, the badge in 12
constexpr int kBannerWideCells = 26;   // 512 x 64: the plate in cell 7
constexpr int32_t kPlateCell = 7;
constexpr int32_t kBadgeCell = 12;

constexpr int32_t kPlateMostAlpha = 192;
constexpr int32_t kPlateAlphaStep = 24;
constexpr int32_t kPartAlphaStep = 32;
constexpr float kBadgeStartScale = 1.5f;
constexpr float kBadgeShrink = 0.05f;
constexpr int32_t kBlinkPeriod = 80;  // the badge brightens on counts 0-9, dims on 71-79

struct SpriteRow {
  int slot;
  float x, y;
  float depth;
};
// Indexed by the sprite's kind, so the rows must stay in the order of CUnlockAchievement::Kind.
constexpr SpriteRow kRows[] = {
    {kBannerWideCells, 600.0f, 96.0f, 0.0003f},   // plate
    {kBannerSmallCells, 610.0f, 96.0f, 0.0002f},  // text
    {kBannerSmallCells, 452.0f, 94.0f, 0.0001f},  // badge
};

// Banners of one flag each, in the order they are looked for.
struct FlagBanner {
  int32_t banner;
  int flag;  // SaveUnlockFlag
};
// When several flags are new at once, the earliest row wins and the others wait for later gaps.
constexpr FlagBanner kFlagBanners[] = {
    {kBannerFullGame, kUnlockFullGameStarted}, {kBannerSaberKill, kUnlockSaberKill},
    {kBannerLongChain, kUnlockLongChain},      {kBannerFortress, kUnlockFortress},
    {kBannerNormalClear, kUnlockNormalClear},  {kBannerHardClear, kUnlockHardClear},
    {kBannerArea5Boss, kUnlockArea5Boss},
};

// Banners of a group of one-credit clear flags (slot = category + 6 x
// return shot): shown once, for the first of the group.
struct GroupBanner {
  int32_t banner;
  // Only this many slots are read. A row of three has a zero in its fourth place, which would
  // otherwise count as slot 0.
  int count;
  int slots[4];
};
constexpr GroupBanner kGroupBanners[] = {
    {kBannerOneCredit, 3, {0, 1, 2}},
    {kBannerOneCreditAppendix, 3, {3, 4, 5}},
    {kBannerOneCreditReturnShot, 4, {7, 8, 10, 11}},  // NORMAL and HARD of both types
};

int32_t Announce(int32_t banner) {
  gAnnounceGap = kAnnounceGapFrames;
  return banner;
}

}  // namespace

// The gap counts down once per call. Set to 600, it blocks 599 calls, and the 600th brings it to
// zero and searches at once.
int32_t FindNewAchievement() {
  if (gAnnounceGap > 0) {
    --gAnnounceGap;
    if (gAnnounceGap > 0) return kBannerNone;
  }
  for (const FlagBanner& b : kFlagBanners) {
    if (gSaveHeader.unlock[b.flag] != 0 && gAnnouncedHeader.unlock[b.flag] == 0) {
      // Without this mark the same banner would come back after every gap.
      gAnnouncedHeader.unlock[b.flag] = 1;
      return Announce(b.banner);
    }
  }
  for (const GroupBanner& g : kGroupBanners) {
    const int* first = g.slots;
    const int* last = g.slots + g.count;
    const auto known = [](int slot) { return gAnnouncedHeader.oneCreditClear[slot] != 0; };
    const auto set = [](int slot) { return gSaveHeader.oneCreditClear[slot] != 0; };
    // One slot already announced silences the whole group. If slot 0 was announced, a later clear
    // in slot 1 brings no banner.
    if (std::none_of(first, last, known) && std::any_of(first, last, set)) {
      for (const int* slot = first; slot != last; ++slot)
        gAnnouncedHeader.oneCreditClear[*slot] = gSaveHeader.oneCreditClear[*slot];
      return Announce(g.banner);
    }
  }
  return kBannerNone;
}

void AnnounceAchievements() {
  const int32_t banner = FindNewAchievement();
  if (banner != kBannerNone) new CUnlockAchievement(banner, nullptr, CUnlockAchievement::kPlate);
}

// ---- the banner ----

CUnlockAchievement::CUnlockAchievement(int32_t number, CEnemyGlobal* plate, int32_t spriteKind) : kind(spriteKind) {
  runWhilePaused = 1;
  workInt[kNumber] = number;
  // Only the text and badge have a parent; PlateState() depends on this link.
  if (plate != nullptr) SetParent(this, plate);
  const SpriteRow& row = kRows[std::clamp(kind, 0, 2)];
  sprite = zet::GetDrawSink().SpriteSlot(row.slot);
  zet::SpriteDrawBlock& b = spriteBlock;
  b.x = row.x;
  b.y = row.y;
  b.z = row.depth;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  // The top byte is the alpha, so the sprite starts invisible and Move brings it in.
  b.diffuse = 0x00FFFFFFu;
  switch (kind) {
    case kPlate:
      b.patternCell = kPlateCell;
      break;
    case kText:
      // Banner 12, for example, uses text cell 12 - 5 = 7.
      b.patternCell = number - kBannerFullGame;
      break;
    default:
      b.patternCell = kBadgeCell;
      b.scaleX = b.scaleY = kBadgeStartScale;
      break;
  }
}

void CUnlockAchievement::Move() {
  if (kind == kPlate) {
    MovePlate();
  } else {
    MovePart();
  }
}

// The -1 lies outside the State values, so a missing plate can't be taken for a waiting one.
int32_t CUnlockAchievement::PlateState() const {
  const CEnemyGlobal* plate = GetParent(this);
  return plate != nullptr ? plate->workInt[kState] : -1;
}

// Expects an alpha already clamped to 0 to 255; 192 gives 0xC0FFFFFF.
void CUnlockAchievement::ShowAlpha() { spriteBlock.diffuse = static_cast<uint32_t>(workInt[kAlpha]) << 24 | 0xFFFFFFu; }

void CUnlockAchievement::MovePlate() {
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  switch (state) {
    case kWaiting:
      if (++frame > kWaitFrames) {
        PlaySoundEffect(kSeChime, 0);
        new CUnlockAchievement(workInt[kNumber], this, kText);
        new CUnlockAchievement(workInt[kNumber], this, kBadge);
        state = kShowing;
        // The showing stage counts in the same slot, so it has to start again from zero.
        frame = 0;
      }
      break;
    case kShowing:
      alpha += kPlateAlphaStep;
      if (++frame > kShowFrames) state = kFading;
      break;
    default:
      alpha -= kPlateAlphaStep;
      // Tested before the clamp below, which would hide the negative value and keep the plate
      // alive. From 192 the ninth step gives -24 and ends it.
      if (alpha < 0) {
        KillObject(this);
        return;
      }
      break;
  }
  alpha = std::clamp(alpha, 0, kPlateMostAlpha);
  ShowAlpha();
}

// The text and the badge come in with their plate, fade out with it and go
// with it; in between the text stays and the badge shrinks to its size and
// blinks.
void CUnlockAchievement::MovePart() {
  const int32_t plate = PlateState();
  if (plate < 0) {
    KillObject(this);
    return;
  }
  int32_t& alpha = workInt[kAlpha];
  // A part uses its own state only to tell its first move, which leaves it invisible.
  if (workInt[kState] == kWaiting) {
    workInt[kState] = kShowing;
  } else if (plate == kFading) {
    alpha -= kPartAlphaStep;
    // From 255 the eighth step gives -1, so a fully bright part is gone one step before its plate.
    if (alpha < 0) {
      KillObject(this);
      return;
    }
  } else if (kind != kText) {
    int32_t& frame = workInt[kFrame];
    // Shrinks from 1.5 to 1.0 in about ten moves.
    spriteBlock.scaleX = spriteBlock.scaleY = std::max(spriteBlock.scaleX - kBadgeShrink, 1.0f);
    if (frame < 10) alpha += kPartAlphaStep;
    // Nine steps of 32 take 255 down to zero, so the badge goes out completely before the count
    // wraps and it brightens again.
    if (frame > kBlinkPeriod - 10) alpha -= kPartAlphaStep;
    frame = (frame + 1) % kBlinkPeriod;
  } else {
    alpha += kPartAlphaStep;
  }
  alpha = std::clamp(alpha, 0, 255);
  ShowAlpha();
}
