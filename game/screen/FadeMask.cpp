#include "game/screen/FadeMask.h"

#include "engine/render/DrawSink.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kFadeSpriteSlot = 10;  // "system\fade_mask.bmp", one 64 x 64 cell

enum : int { kCounter = 0, kFrameCount = 3, kAlpha = 30, kGrey = 31 };

}  // namespace

CFadeMask::CFadeMask(int32_t fadeKind, int32_t frameCount, float depth, uint8_t runsWhilePaused)
    : kind(fadeKind), scene(gCurrentScene) {
  const bool fromOpaque = kind == kFromBlack || kind == kFromWhite;
  const bool white = kind == kToWhite || kind == kFromWhite || kind == kToWhiteHeld;
  workInt[kCounter] = 0;
  workInt[kFrameCount] = frameCount;
  workInt[kAlpha] = fromOpaque ? 255 : 0;
  workInt[kGrey] = white ? 255 : 0;

  sprite = zet::GetDrawSink().SpriteSlot(kFadeSpriteSlot);
  spriteBlock.patternCell = 0;
  spriteBlock.x = 400.0f;
  spriteBlock.y = 300.0f;
  // 1280 x 896: more than the screen, wide layouts included.
  spriteBlock.scaleX = 20.0f;
  spriteBlock.scaleY = 14.0f;
  spriteBlock.blendMode = zet::kBlendAlpha;
  spriteBlock.textureIndex = 0;
  spriteBlock.z = depth + 0.00001f;
  // The grey level joins on the first Move.
  spriteBlock.diffuse = static_cast<uint32_t>(workInt[kAlpha]) << 24;
  runWhilePaused = runsWhilePaused;
}

void CFadeMask::Move() {
  switch (kind) {
    case kToBlack:
    case kToWhite:
    case kToWhiteHeld:
      MoveFadeIn();
      break;
    case kFromBlack:
    case kFromWhite:
      MoveFadeOut();
      break;
    default:
      break;
  }
}

namespace {

// Both directions share every step but the alpha formula.
template <typename AlphaOf>
void Step(CFadeMask& mask, AlphaOf alphaOf) {
  int32_t* w = mask.workInt;
  if (w[kFrameCount] == 0) w[kFrameCount] = 1;
  const float t = static_cast<float>(w[kCounter]) / static_cast<float>(w[kFrameCount]);
  if (mask.kind == CFadeMask::kToWhiteHeld) {
    if (gCurrentScene != mask.scene) {
      KillObject(&mask);
      return;
    }
  } else if (w[kCounter] > w[kFrameCount]) {
    // Drawn on frames 0 to frame count: frame count + 1 frames in all.
    KillObject(&mask);
    return;
  }
  // Clamped before the truncation, which gives the same value and keeps a
  // long-held mask's large t inside int range.
  const float value = alphaOf(t);
  const int32_t alpha = value <= 0.0f ? 0 : (value >= 255.0f ? 255 : static_cast<int32_t>(value));
  w[kAlpha] = alpha;
  mask.spriteBlock.diffuse = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(w[kGrey]) * 0x010101u;
  ++w[kCounter];
}

}  // namespace

void CFadeMask::MoveFadeIn() {
  Step(*this, [](float t) { return t * 255.0f; });
}

void CFadeMask::MoveFadeOut() {
  Step(*this, [](float t) { return 255.0f - t * 255.0f; });
}
