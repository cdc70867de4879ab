/*
 * Shows a score pop-up in two layers. The pop-up object holds a point in the world, the numbers
 * and a lifetime, and on its first Move it creates its glyphs. Each glyph reads the shown value
 * and the position back from its parent every frame, so it cannot outlive it. The glyphs run their
 * own open, hold and close states, which take about 132 frames and so finish before the parent's
 * 180.
 */
#include "game/player/EnemyBonus.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/objects/CombatSlots.h"
#include "game/player/PlayerSlots.h"

namespace {

// Work words of the pop-up.
constexpr int kFrame = 0;
// Index 0 again, but among the float words: MoveChain uses it and the frame counter side by side.
constexpr int kRateZ = 0;  // floats: the chain picture's growth per frame, height ...
constexpr int kRateX = 1;  // ... and width

constexpr int32_t kChainClose = 40;  // the chain billboard flattens from here
constexpr float kChainHeightMax = 2.0f;

// Work words of a glyph.
constexpr int kState = 1;
constexpr int kDigit = 2;
constexpr int kOffsetX = 11;  // floats
constexpr int kOffsetY = 12;
constexpr int kGrowth = 29;
constexpr int kHeight = 30;

enum GlyphState : int32_t { kGlyphStart = 0, kGlyphOpen = 1, kGlyphClosing = 2 };

constexpr int32_t kGlyphHeld = 120;  // frames open before it closes
constexpr float kGrowthStep = 0.1f;
constexpr float kDrift = 0.01f;  // pixels upwards per frame
// Every glyph starts at the same depth and gains this much per frame, so an older glyph has a
// slightly larger z than a newer one.
constexpr float kDepthStep = 0.0000001f;
constexpr uint32_t kBright = 0xFFFFFFFFu;
constexpr uint32_t kDim = 0xFFC0C0C0u;

}  // namespace

CEnemyBonus::CEnemyBonus(int32_t bonusKind, int32_t shownValue, float x, float y, float z, int32_t points)
    : CEnemyRenderBB(0), kind(bonusKind) {
  // The glyphs look these words up through their parent, so they must be set before the first Move
  // creates any.
  workInt[kBonusShownValue] = shownValue;
  workInt[kBonusPoints] = points;
  hitFlags = HitFlags{};
  billboardKind = 0;
  pattern = zet::GetDrawSink().PatternSlot(kPatternDummy);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  b.fog = 0;
  b.blendMode = zet::kBlendScreen;
  b.patternCell = 0;
}

void CEnemyBonus::Move() {
  if (kind == kBonusChain) {
    MoveChain();
  } else if (kind == kBonusMultiplier) {
    MoveMultiplier();
  }
}

// Opens to 2 x 2 in ten frames, holds, then from frame 40 flattens to
// nothing in seven frames while it widens.
void CEnemyBonus::MoveChain() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    workFloat[kRateZ] = 0.2f;
    workFloat[kRateX] = 0.0f;
    b.scaleY = 0.0f;
    b.scaleX = 2.0f;
    new CBonusFontObject(this, kGlyphChain, 0, 0);
  }
  // The height goes from 2.0 to 0 at 0.3 a frame and the clamp then holds it there. The width goes
  // on growing to the end, unseen.
  if (frame == kChainClose) {
    workFloat[kRateZ] = -0.3f;
    workFloat[kRateX] = 0.3f;
  }
  if (frame == kLifetime) KillObject(this);
  b.scaleY = std::clamp(b.scaleY + workFloat[kRateZ], 0.0f, kChainHeightMax);
  b.scaleX += workFloat[kRateX];
  ++frame;
}

// The points digit by digit, centred on the point, with the multiplier sign
// to their right.
void CEnemyBonus::MoveMultiplier() {
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    char text[16];
    // The count of characters sets the layout below. Sixteen bytes hold any 32-bit number with its
    // sign.
    const int n = std::snprintf(text, sizeof text, "%d", workInt[kBonusPoints]);
    // Digits stand 20 pixels apart: three of them sit at -30, -10 and 10, and the sign follows at
    // 34. Subtracting 47 turns the character 0 into 1 and 9 into 10, the range Cell expects.
    for (int i = 0; i < n; ++i) new CBonusFontObject(this, kGlyphDigit, 20 * i - 10 * n, text[i] - 47);
    new CBonusFontObject(this, kGlyphMultiplier, 10 * n + 4, 0);
  }
  if (frame == kLifetime) KillObject(this);
  ++frame;
}

CBonusFontObject::CBonusFontObject(CEnemyGlobal* parent, int32_t glyphKind, int32_t offset, int32_t digitValue)
    : kind(glyphKind) {
  SetParent(this, parent);
  workFloat[kOffsetX] = static_cast<float>(offset);
  workFloat[kOffsetY] = 0.0f;
  workInt[kDigit] = digitValue;
  workFloat[kHeight] = kind == kGlyphChain ? 1.2f : 1.0f;
  const int slot = kind == kGlyphChain        ? kSpriteBonusChain
                   : kind == kGlyphMultiplier ? kSpriteBonusMultiplier
                                              : kSpriteBonusDigits;
  sprite = zet::GetDrawSink().SpriteSlot(slot);
  zet::SpriteDrawBlock& s = spriteBlock;
  s.anchor = 1;
  s.patternCell = 0;
  s.scaleX = kind == kGlyphChain ? 1.2f : 1.0f;
  // No height yet; MoveGlyph opens it.
  s.scaleY = 0.0f;
  s.z = 0.001f;
  s.blendMode = zet::kBlendAlpha;
  s.textureIndex = 0;
}

// Chain step 1 gives cell 4 and step 8 gives 32. Multiplier 2 gives 10 and 16 gives 122. Digit
// value 1 gives 6 and 10 gives 150.
int32_t CBonusFontObject::Cell(int32_t glyphKind, int32_t shownValue, int32_t digitValue) {
  switch (glyphKind) {
    case kGlyphChain:
      return shownValue * 4;
    case kGlyphMultiplier:
      return shownValue * 8 - 6;
    default:
      return digitValue * 16 - 10;
  }
}

void CBonusFontObject::Move() {
  if (kind >= kGlyphChain && kind <= kGlyphDigit) MoveGlyph();
}

// Opens over ten frames, stays 120, closes over ten; the drawn height runs
// a tenth over while it is held, as the growth is clamped only afterwards.
void CBonusFontObject::MoveGlyph() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  workInt[kBonusShownValue] = parent->workInt[kBonusShownValue];
  zet::SpriteDrawBlock& s = spriteBlock;
  s.patternCell = Cell(kind, workInt[kBonusShownValue], workInt[kDigit]);
  int32_t& frame = workInt[0];
  float& growth = workFloat[kGrowth];
  switch (workInt[kState]) {
    // Takes one frame at zero height before the opening starts.
    case kGlyphStart:
      workInt[kState] = kGlyphOpen;
      frame = 0;
      break;
    case kGlyphOpen:
      ++frame;
      growth += kGrowthStep;
      s.scaleY = growth * workFloat[kHeight];
      // The count passes 120 on the 121st open frame, and that time includes the ten frames of
      // opening.
      if (frame > kGlyphHeld) {
        workInt[kState] = kGlyphClosing;
        frame = 0;
      }
      break;
    case kGlyphClosing:
      ++frame;
      growth -= kGrowthStep;
      s.scaleY = growth * workFloat[kHeight];
      if (growth <= 0.0f) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  // Without this the growth would keep rising through the hold to about 12, and closing would take
  // as many frames as the hold did.
  growth = std::clamp(growth, 0.0f, 1.0f);

  int x = 0, y = 0;
  zet::ProjectToVirtualScreen(parent->GetPosition(), &x, &y);
  s.x = static_cast<float>(x) + workFloat[kOffsetX];
  s.y = static_cast<float>(y) + workFloat[kOffsetY];
  // Screen y runs downwards, so a falling offset moves the glyph up, by little more than one pixel
  // in its whole life.
  workFloat[kOffsetY] -= kDrift;
  // Two frames bright, two frames dim.
  s.diffuse = frame % 4 < 2 ? kBright : kDim;
  s.z += kDepthStep;
}
