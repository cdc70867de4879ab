#include "game/frontend/NameEntryGraphics.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DrawSink.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"

char gEntryName[17] = "                ";

namespace {

constexpr int kSystemFontSlot = 2;    // "system\system_font.png", 32 x 32 cells from the space on
constexpr int kFlashSlot = 11;        // "common\system_font_flush.bmp", one 64 x 64 cell
constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int32_t kGridCursorCell = 2;
// The font's bright twins sit 128 cells after their characters.
constexpr int32_t kBrightCells = 128;

constexpr float kCursorDepth = 0.0101f;
constexpr float kFlashDepth = 0.0001f;
constexpr float kNameCursorY = 240.0f;
constexpr float kFlashScale = 1.5f;
constexpr size_t kMostGlyphs = 36;

constexpr uint32_t kUnlitLetter = 0xFFA0A0A0u;
constexpr uint32_t kCursorColour = 0xC0FFFFFFu;

uint32_t WhiteAt(int32_t alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu; }
// Opaque grey of the level: added, it fades out as the level falls.
uint32_t GreyAt(int32_t level) {
  const auto g = static_cast<uint32_t>(std::clamp(level, 0, 255));
  return 0xFF000000u | g << 16 | g << 8 | g;
}

// Control characters have no cell; they show as blanks.
int32_t CellOf(char character) { return std::max(static_cast<unsigned char>(character) - 32, 0); }

}  // namespace

CNameEntry2DGraphics::CNameEntry2DGraphics(CEnemyGlobal* parent, int32_t glyphKind, float x, float y, char character)
    : kind(glyphKind) {
  SetOwner(parent, this, 1);
  SetParent(this, parent);
  runWhilePaused = 1;
  workFloat[kScaleX] = 1.0f;
  workFloat[kScaleY] = 1.0f;
  zet::SpriteDrawBlock& b = spriteBlock;
  zet::DrawSink& sink = zet::GetDrawSink();
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  switch (kind) {
    case kGlyph:
      sprite = sink.SpriteSlot(kSystemFontSlot);
      b.patternCell = CellOf(character);
      b.z = kGlyphDepth;
      b.x = x;
      b.y = y;
      break;
    case kGridCursor:
    case kNameCursor:
      sprite = sink.SpriteSlot(kTitleCursorSlot);
      b.patternCell = kGridCursorCell;
      b.z = kCursorDepth;
      if (kind == kNameCursor) b.y = kNameCursorY;
      break;
    case kFlash:
      sprite = sink.SpriteSlot(kFlashSlot);
      b.blendMode = zet::kBlendAdd;
      b.x = x;
      b.y = y;
      b.scaleX = b.scaleY = kFlashScale;
      workInt[kAlpha] = 255;
      break;
    default:
      break;
  }
}

void CNameEntry2DGraphics::Move() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kGlyph:
      MoveGlyph(*parent);
      break;
    case kGridCursor:
    case kNameCursor:
      MoveCursor(*parent);
      break;
    case kFlash:
      MoveFlash();
      break;
    default:
      break;
  }
}

void CNameEntry2DGraphics::MoveGlyph(const CEnemyGlobal& parent) {
  int32_t& alpha = workInt[kAlpha];
  if (workInt[kState] == 0) {
    workInt[kState] = 1;
    alpha = 255;
    workInt[kCursorSeen] = parent.workInt[10];
    const bool bright = workInt[kMode] == kBright || workInt[kMode] == kBrightFade;
    if (bright && spriteBlock.patternCell < kBrightCells) spriteBlock.patternCell += kBrightCells;
  }
  zet::SpriteDrawBlock& b = spriteBlock;
  b.scaleX = workFloat[kScaleX];
  b.scaleY = workFloat[kScaleY];
  switch (workInt[kMode]) {
    case kGridLetter: {
      const bool lit =
          parent.workInt[kParentColumn] == workInt[kGridColumn] && parent.workInt[kParentRow] == workInt[kGridRow];
      b.diffuse = lit ? WhiteAt(255) : kUnlitLetter;
      break;
    }
    case kBright:
      b.diffuse = WhiteAt(255);
      break;
    case kBrightFade:
      b.blendMode = zet::kBlendAdd;
      alpha -= 16;
      b.diffuse = GreyAt(alpha);
      if (alpha <= 0) KillObject(this);
      break;
    case kNameLetter: {
      const int32_t index = std::clamp(workInt[kNameIndex], 0, 15);
      b.patternCell = CellOf(gEntryName[index]);
      b.diffuse = WhiteAt(alpha);
      break;
    }
    default:  // plain: white at its alpha
      b.diffuse = WhiteAt(alpha);
      break;
  }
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

void CNameEntry2DGraphics::MoveCursor(const CEnemyGlobal& parent) {
  if (parent.workInt[1] != kParentChoosing) {
    KillObject(this);
    return;
  }
  zet::SpriteDrawBlock& b = spriteBlock;
  b.diffuse = kCursorColour;
  // The first frame is spent where it was made; then it glides, halving the
  // distance every frame.
  if (workInt[kState] == 0) {
    workInt[kState] = 1;
    return;
  }
  if (kind == kGridCursor) {
    velocity2DX = (GridCellX(parent.workInt[kParentColumn]) - b.x) * 0.5f;
    velocity2DY = (GridCellY(parent.workInt[kParentRow]) - b.y) * 0.5f;
  } else {
    velocity2DX = (NameLetterX(parent.workInt[kParentPosition]) - b.x) * 0.5f;
  }
}

void CNameEntry2DGraphics::MoveFlash() {
  int32_t& alpha = workInt[kAlpha];
  spriteBlock.z = kFlashDepth;
  alpha -= 16;
  spriteBlock.diffuse = GreyAt(alpha);
  if (alpha <= 0) KillObject(this);
}

void MakeGlyphLine(CEnemyGlobal* parent, const char* line, float x, float y, float step, float scale,
                   int32_t removalRule, float depth) {
  const size_t length = std::min(std::strlen(line), kMostGlyphs);
  for (size_t i = 0; i < length; ++i) {
    auto* glyph =
        new CNameEntry2DGraphics(parent, CNameEntry2DGraphics::kGlyph, x + step * static_cast<float>(i), y, line[i]);
    glyph->workFloat[CNameEntry2DGraphics::kScaleX] = scale;
    glyph->workFloat[CNameEntry2DGraphics::kScaleY] = scale;
    glyph->workInt[CNameEntry2DGraphics::kMode] = CNameEntry2DGraphics::kPlain;
    glyph->workInt[CNameEntry2DGraphics::kRemoval] = removalRule;
    glyph->spriteBlock.z = depth;
  }
}
