#include "game/frontend/AppendixPage.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/DrawSink.h"
#include "game/objects/ObjectLink.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kSystemFontSlot = 2;  // "system\system_font.png", 32 x 32 cells from the space on
constexpr int kAppendixSlot = 108;  // "title\appendix.png", 512 x 32 cells

// The sheet's row for an item still locked.
constexpr int32_t kLockedCell = 15;
constexpr uint32_t kLockedColour = 0x80808080u;  // half bright, half clear

constexpr float kDepth = 0.0001f;
constexpr float kRowX = 400.0f;
// The headings sit closer together than the unlock rows below them.
float RowY(int32_t item) {
  constexpr float kGap[5] = {0.0f, 8.0f, 0.0f, 0.0f, 0.0f};
  return 108.0f + 28.0f * static_cast<float>(item) + (item < 5 ? kGap[item] : 16.0f);
}

// Counter glyphs: half width, 11.6 apart.
constexpr float kGlyphStep = 11.6f;
constexpr size_t kMostGlyphs = 40;
constexpr float kCreditsX = 480.0f, kCreditsY = 108.0f;
constexpr float kCountersX = 250.0f, kOriginalY = 192.0f, kAppendixY = 216.0f;

bool AnyOneCreditClear(std::initializer_list<int> slots) {
  return std::any_of(slots.begin(), slots.end(), [](int slot) { return gSaveHeader.oneCreditClear[slot] != 0; });
}

}  // namespace

bool AppendixItemUnlocked(int32_t item) {
  const uint8_t* unlock = gSaveHeader.unlock;
  switch (item) {
    case 5:
      return unlock[kUnlockFullGameStarted] != 0;
    case 6:
      return unlock[kUnlockSaberKill] != 0;
    case 7:
      return unlock[kUnlockLongChain] != 0;
    case 8:
      return unlock[kUnlockFortress] != 0;
    case 9:
      return unlock[kUnlockNormalClear] != 0;  // the APPENDIX type
    case 10:
      return unlock[kUnlockHardClear] != 0;  // the return-shot option
    case 11:
      return unlock[kUnlockArea5Boss] != 0;
    case 12:
      return AnyOneCreditClear({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    case 13:  // any APPENDIX category
      return AnyOneCreditClear({3, 4, 5, 9, 10, 11});
    case 14:  // NORMAL or HARD with the return shot
      return AnyOneCreditClear({7, 8, 10, 11});
    default:
      return item >= 0 && item < 5;
  }
}

std::string AppendixCreditsLine() {
  char line[48];
  // A damaged save can hold a negative count; none is the fewest there are.
  std::snprintf(line, sizeof line, "%8d", std::max(gSaveHeader.credits, 0));
  return line;
}

std::string AppendixCounterLine(int32_t type, uint8_t returnShot) {
  const int first = 3 * type + (returnShot != 0 ? 6 : 0);
  const int32_t* plays = gSaveHeader.playCount + first;
  const int32_t* clears = gSaveHeader.clearCount + first;
  char line[96];
  std::snprintf(line, sizeof line, "%5d %5d %5d %5d %5d %5d", plays[0], plays[1], plays[2], clears[0], clears[1],
                clears[2]);
  return line;
}

CAppendixCtrl::CAppendixCtrl(CEnemyGlobal* title) : CMenuPageCtrl(title) {}

void CAppendixCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      Frame() = 0;
      State() = kBuild;
      break;
    case kBuild:
      Build();
      State() = kShowing;
      break;
    case kShowing:
      if (keys.Decide() || keys.Cancel()) {
        Frame() = 0;
        State() = kClose;
      }
      break;
    case kClose:
      Frame() = 0;
      State() = kLeaving;
      break;
    case kLeaving:
      Linger(kLingerFrames);
      break;
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  // No direction moves anything here.
  workInt[kMenuCursor] = 0;
}

void CAppendixCtrl::Build() {
  const auto belongs = [](CAppendix2DGraphics* sprite) { sprite->workInt[CMenuSprite::kBelongsTo] = kShowing; };
  for (int32_t item = 0; item < kItemCount; ++item) {
    auto* row = new CAppendix2DGraphics(this, CAppendix2DGraphics::kItemRow, kRowX, RowY(item), ' ');
    row->workInt[CMenuSprite::kRow] = item;
    belongs(row);
  }
  const auto glyphs = [&](const std::string& line, float x, float y) {
    for (size_t c = 0; c < std::min(line.size(), kMostGlyphs); ++c)
      belongs(new CAppendix2DGraphics(this, CAppendix2DGraphics::kGlyph, x + kGlyphStep * static_cast<float>(c), y,
                                      line[c]));
  };
  const uint8_t returnShot = gGameState->returnShot;
  glyphs(AppendixCreditsLine(), kCreditsX, kCreditsY);
  glyphs(AppendixCounterLine(0, returnShot), kCountersX, kOriginalY);
  glyphs(AppendixCounterLine(1, returnShot), kCountersX, kAppendixY);
}

// ---- sprites ----

CAppendix2DGraphics::CAppendix2DGraphics(CEnemyGlobal* page, int32_t spriteKind, float x, float y, char character)
    : CMenuSprite(page), kind(spriteKind) {
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.z = kDepth;
  b.x = x + kOffRight;
  b.y = y;
  workFloat[kTargetX] = x;
  if (kind == kItemRow) {
    sprite = zet::GetDrawSink().SpriteSlot(kAppendixSlot);
  } else {
    sprite = zet::GetDrawSink().SpriteSlot(kSystemFontSlot);
    b.patternCell = std::max(static_cast<unsigned char>(character) - 32, 0);
    b.scaleX = 0.5f;
  }
}

void CAppendix2DGraphics::Move() {
  if (Controller() == nullptr) {
    KillObject(this);
    return;
  }
  if (workInt[kOwnState] == 0) {
    workInt[kOwnState] = 1;
    if (kind == kItemRow) {
      const int32_t item = workInt[kRow];
      const bool shown = AppendixItemUnlocked(item);
      spriteBlock.patternCell = shown ? item : kLockedCell;
      spriteBlock.diffuse = shown ? 0xFFFFFFFFu : kLockedColour;
    }
  }
  if (!StateLeft()) {
    velocity2DX = (workFloat[kTargetX] - spriteBlock.x) / 8.0f;
    return;
  }
  // Everything leaves to the left.
  velocity2DX = std::min(velocity2DX, 0.0f) - 3.0f;
  velocity2DY = 0.0f;
  if (spriteBlock.x < kOffLeft) KillObject(this);
}
