#include "game/frontend/NameEntryGraphics.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DrawSink.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kSystemFontSlot = 2;  // "system\system_font.png", 32 x 32 cells from the space on
constexpr float kGlyphDepth = 0.01f;
constexpr size_t kMostGlyphs = 36;

}  // namespace

CNameEntry2DGraphics::CNameEntry2DGraphics(CEnemyGlobal* parent, int32_t glyphKind, float x, float y, char character)
    : kind(glyphKind) {
  SetOwner(parent, this, 1);
  SetParent(this, parent);
  runWhilePaused = 1;
  workFloat[kScaleX] = 1.0f;
  workFloat[kScaleY] = 1.0f;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  if (kind == kGlyph) {
    sprite = zet::GetDrawSink().SpriteSlot(kSystemFontSlot);
    // Control characters have no cell; they show as blanks.
    b.patternCell = std::max(static_cast<unsigned char>(character) - 32, 0);
    b.z = kGlyphDepth;
    b.x = x;
    b.y = y;
  }
}

void CNameEntry2DGraphics::Move() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  if (kind == kGlyph) MoveGlyph(*parent);
}

void CNameEntry2DGraphics::MoveGlyph(const CEnemyGlobal& parent) {
  if (workInt[kState] == 0) {
    workInt[kState] = 1;
    workInt[kAlpha] = 255;
    workInt[kCursorSeen] = parent.workInt[10];
  }
  zet::SpriteDrawBlock& b = spriteBlock;
  b.scaleX = workFloat[kScaleX];
  b.scaleY = workFloat[kScaleY];
  // Plain: white at its alpha.
  b.diffuse = static_cast<uint32_t>(std::clamp(workInt[kAlpha], 0, 255)) << 24 | 0xFFFFFFu;
  switch (workInt[kRemoval]) {
    case kWhenCursorMoves:
      if (parent.workInt[10] != workInt[kCursorSeen]) KillObject(this);
      break;
    case kWhenResuming:
      if (parent.workInt[1] == kResumingState) KillObject(this);
      if (gPauseMenuHidden != 0) b.scaleX = 0.0f;
      break;
    default:
      break;
  }
}

void MakeGlyphLine(CEnemyGlobal* parent, const char* line, float x, float y, float step, float scale,
                   int32_t removalRule) {
  const size_t length = std::min(std::strlen(line), kMostGlyphs);
  for (size_t i = 0; i < length; ++i) {
    auto* glyph =
        new CNameEntry2DGraphics(parent, CNameEntry2DGraphics::kGlyph, x + step * static_cast<float>(i), y, line[i]);
    glyph->workFloat[CNameEntry2DGraphics::kScaleX] = scale;
    glyph->workFloat[CNameEntry2DGraphics::kScaleY] = scale;
    glyph->workInt[CNameEntry2DGraphics::kMode] = CNameEntry2DGraphics::kPlain;
    glyph->workInt[CNameEntry2DGraphics::kRemoval] = removalRule;
  }
}
