#include "game/screen/ScoreDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/DrawSink.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ShipFace.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

// Sprite slots of the shared scene: the 32 x 32 system font, and the cuts of
// "system\status01.png".
constexpr int kSystemFontSlot = 2;
constexpr int kStatusWideSlot = 3;    // 320 x 40
constexpr int kStatusSquareSlot = 4;  // 40 x 40
constexpr int kStatusPanelSlot = 5;   // 240 x 40
constexpr int kStatusSmallSlot = 6;   // 64 x 32

constexpr float kScoreDepth = 0.001f;
constexpr float kFrameDepth = 0.0011f;  // behind what is drawn over the frames

// A full slide of 80 units takes 40 frames.
constexpr float kSlideSpeed = 2.0f;
// Sprites above this line belong to the top row.
constexpr float kTopRowLimit = 300.0f;

// The score's digits from the left, one mark gap after the first, fourth
// and seventh; the marks in those gaps.
constexpr float kDigitX0 = 328.0f;
constexpr float kDigitStep = 16.0f;
constexpr float kMarkGap = 6.0f;
constexpr float kMarkX[3] = {344.0f, 398.0f, 452.0f};
// A mark shows once the score has this many digits.
constexpr size_t kMarkFromLength[3] = {10, 7, 4};
// The font's score row: a character code + 64 (a digit d in cell 112 + d).
constexpr int32_t kScoreRowOffset = 64;

struct StatusLook {
  int slot;
  float x;
  int32_t cell;  // first look; Move keeps it up to date
  float lowerY, upperY;
  float depth;
  int32_t blend;
  int32_t anchor;  // 1 centred, 0 from the top-left corner
  float scale;
};

constexpr int32_t kAlpha = zet::kBlendAlpha;
constexpr StatusLook kLooks[] = {
    {kStatusWideSlot, 400.0f, 0, -60.0f, 20.0f, kScoreDepth, kAlpha, 1, 1.0f},
    {kStatusWideSlot, 160.0f, 1, 580.0f, 660.0f, kFrameDepth, kAlpha, 1, 1.0f},
    {kStatusWideSlot, 20.0f, 6, 560.0f, 640.0f, kScoreDepth, kAlpha, 0, 1.0f},
    {kStatusSquareSlot, 260.0f, 80, 580.0f, 660.0f, kScoreDepth, kAlpha, 1, 1.0f},
    {kStatusPanelSlot, 720.0f, 14, 580.0f, 660.0f, kFrameDepth, kAlpha, 1, 1.0f},
    {kStatusPanelSlot, 80.0f, 16, -60.0f, 20.0f, kFrameDepth, kAlpha, 1, 1.0f},
    {kStatusPanelSlot, 10.0f, 17, -80.0f, 0.0f, kScoreDepth, kAlpha, 0, 1.0f},
    {kStatusSmallSlot, 186.0f, 111, -64.0f, 16.0f, kScoreDepth, kAlpha, 1, 1.0f},
    {kStatusSmallSlot, 628.0f, 104, 580.0f, 660.0f, kScoreDepth, zet::kBlendScreen, 1, 2.0f},
    {kStatusSmallSlot, 768.0f, 106, -60.0f, 20.0f, kScoreDepth, kAlpha, 1, 1.0f},
};

// Cells of the status picture by what they show.
constexpr int32_t kMultiplierNumberCell = 111;  // + the whole part
constexpr int32_t kGaugeBarCell = 6;            // - the power level
constexpr int32_t kPowerLevelCell = 80;         // - 12 x the power level
constexpr int32_t kOneHitCell = 14, kHitsGlowCell = 104;
constexpr int32_t kSpareShipCell = 106;
constexpr int32_t kHighestPowerLevel = 4;

// The glow pulses once every 100 frames.
constexpr float kGlowPhaseStep = 0.01f;
constexpr float kGlowLevel = 224.0f;

// 0 while the ship has one hit left or none, 1 with two or more.
int32_t HitsStep(const ShipFace& ship) { return std::clamp(ship.hitsLeft - 1, 0, 1); }

// The multiplier minus 1 until below 1; what is not a number shows as empty.
float FractionOf(float multiplier) {
  if (!std::isfinite(multiplier)) return 0.0f;
  return multiplier >= 1.0f ? multiplier - std::floor(multiplier) : multiplier;
}

// Truncated towards zero; the ship keeps it within 2 to 16.
int32_t WholePartOf(float multiplier) {
  if (!std::isfinite(multiplier)) return 0;
  return static_cast<int32_t>(std::clamp(multiplier, -1000.0f, 1000.0f));
}

}  // namespace

void SlideStatusSprite(CEnemyRender2D& sprite, float lowerY, float upperY) {
  const bool shown = gGameState->statusDisplay != 0;
  const bool topRow = sprite.spriteBlock.y < kTopRowLimit;
  sprite.velocity2DY = topRow == shown ? kSlideSpeed : -kSlideSpeed;
  sprite.spriteBlock.y = std::clamp(sprite.spriteBlock.y, lowerY, upperY);
}

// ---- owner ----

CEnemyScore::CEnemyScore() {
  runWhilePaused = 1;
  for (int32_t index = 0; index < CEnemyScore_C001::kDigitPlaces + 3; ++index) new CEnemyScore_C001(this, index);
  for (int32_t type = CEnemyPlayerStatus::kScoreFrame; type <= CEnemyPlayerStatus::kHitsGlow; ++type)
    new CEnemyPlayerStatus(type);
  for (int32_t icon = 0; icon < CEnemyPlayerStatus::kSpareShipIcons; ++icon)
    new CEnemyPlayerStatus(CEnemyPlayerStatus::kSpareShip, icon);
}

void CEnemyScore::Move() {
  if (gPlayer == nullptr) KillObject(this);
}

// ---- score characters ----

CEnemyScore_C001::CEnemyScore_C001(CEnemyGlobal* owner, int32_t index) {
  SetOwner(owner, this, 1);
  runWhilePaused = 1;
  workInt[kIndex] = index;
  sprite = zet::GetDrawSink().SpriteSlot(kSystemFontSlot);
  zet::SpriteDrawBlock& b = spriteBlock;
  b.x = 240.0f;
  b.y = lowerY;
  b.z = kScoreDepth;
  b.blendMode = zet::kBlendAlpha;
  b.anchor = 0;
  b.patternCell = index < kDigitPlaces ? kBlankDigitCell : kBlankMarkCell;
}

void CEnemyScore_C001::Move() {
  char text[16];
  std::snprintf(text, sizeof text, "%d", gGameState->score);
  const size_t length = std::strlen(text);
  const int32_t index = workInt[kIndex];
  zet::SpriteDrawBlock& b = spriteBlock;
  if (index < kDigitPlaces) {
    b.x = kDigitX0 + kDigitStep * static_cast<float>(index) +
          kMarkGap * static_cast<float>((index >= 1) + (index >= 4) + (index >= 7));
    // Right-aligned: the last character in the last place.
    const int32_t at = index + static_cast<int32_t>(length) - kDigitPlaces;
    b.patternCell = at < 0 ? kBlankDigitCell : static_cast<unsigned char>(text[at]) + kScoreRowOffset;
  } else {
    const int32_t mark = std::min(index - kDigitPlaces, 2);
    b.x = kMarkX[mark];
    b.patternCell = length >= kMarkFromLength[mark] ? kMarkCell : kBlankMarkCell;
  }
  SlideStatusSprite(*this, lowerY, upperY);
}

// ---- status sprites ----

CEnemyPlayerStatus::CEnemyPlayerStatus(int32_t statusType, int32_t icon) : type(statusType) {
  runWhilePaused = 1;
  const StatusLook& look = kLooks[std::clamp(type, 0, static_cast<int32_t>(kSpareShip))];
  lowerY = look.lowerY;
  upperY = look.upperY;
  workInt[kIcon] = icon;
  sprite = zet::GetDrawSink().SpriteSlot(look.slot);
  zet::SpriteDrawBlock& b = spriteBlock;
  b.x = type == kSpareShip ? static_cast<float>(24 - icon) * 32.0f : look.x;
  // Out of sight at first: above the screen for the top row, below it for the bottom.
  b.y = look.lowerY < kTopRowLimit ? look.lowerY : look.upperY;
  b.z = look.depth;
  b.patternCell = look.cell;
  b.blendMode = look.blend;
  b.anchor = look.anchor;
  b.scaleX = b.scaleY = look.scale;
}

void CEnemyPlayerStatus::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  zet::SpriteDrawBlock& b = spriteBlock;
  // The frames hold still; what shows the ship needs a ship.
  const ShipFace* ship = GetShipFace();
  switch (type) {
    case kScoreFrame:
    case kGaugeFrame:
    case kMultiplierFrame:
      b.patternCell = kLooks[type].cell;
      b.x = kLooks[type].x;
      break;
    case kMultiplierNumber:
      b.x = kLooks[type].x;
      if (ship != nullptr) b.patternCell = kMultiplierNumberCell + WholePartOf(ship->multiplier);
      break;
    case kGaugeBar:
      if (ship != nullptr) MoveGaugeBar();
      break;
    case kPowerLevel:
      if (ship != nullptr) MovePowerLevel();
      break;
    case kHitsLeft:
      if (ship != nullptr) MoveHitsLeft();
      break;
    case kMultiplierBar:
      if (ship != nullptr) MoveMultiplierBar();
      break;
    case kHitsGlow:
      if (ship != nullptr) MoveHitsGlow();
      break;
    case kSpareShip:
      MoveSpareShip();
      break;
    default:
      break;
  }
  SlideStatusSprite(*this, lowerY, upperY);
}

void CEnemyPlayerStatus::MoveGaugeBar() {
  const int32_t gauge = GetShipFace()->gauge;
  const int32_t level = std::min(gauge / kGaugePerPowerLevel, kHighestPowerLevel);
  spriteBlock.x = kLooks[type].x;
  spriteBlock.patternCell = std::clamp(kGaugeBarCell - level, 2, 6);
  spriteBlock.scaleX =
      static_cast<float>(gauge - level * kGaugePerPowerLevel) / static_cast<float>(kGaugePerPowerLevel);
}

void CEnemyPlayerStatus::MovePowerLevel() {
  spriteBlock.x = kLooks[type].x;
  spriteBlock.patternCell = std::clamp(kPowerLevelCell - 12 * (GetShipFace()->gauge / kGaugePerPowerLevel), 32, 80);
}

void CEnemyPlayerStatus::MoveHitsLeft() {
  spriteBlock.x = kLooks[type].x;
  spriteBlock.patternCell = kOneHitCell + HitsStep(*GetShipFace());
}

void CEnemyPlayerStatus::MoveMultiplierBar() {
  spriteBlock.x = kLooks[type].x;
  spriteBlock.patternCell = kLooks[type].cell;
  spriteBlock.scaleX = FractionOf(GetShipFace()->multiplier);
}

void CEnemyPlayerStatus::MoveHitsGlow() {
  float& phase = workFloat[kPhase];
  phase += kGlowPhaseStep;
  if (phase > 1.0f) phase -= 1.0f;
  const auto level =
      static_cast<uint32_t>(std::clamp(static_cast<int32_t>(std::sin(phase * kFloatPi) * kGlowLevel), 0, 255));
  spriteBlock.x = kLooks[type].x;
  spriteBlock.patternCell = kHitsGlowCell + HitsStep(*GetShipFace());
  spriteBlock.diffuse = 0xFF000000u | level << 16 | level << 8 | level;
}

void CEnemyPlayerStatus::MoveSpareShip() {
  const int32_t icon = workInt[kIcon];
  spriteBlock.x = static_cast<float>(24 - icon) * 32.0f;
  spriteBlock.patternCell = kSpareShipCell;
  // The ship in play is not counted.
  spriteBlock.scaleY = gGameState->ships >= icon + 2 ? 1.0f : 0.0f;
}
