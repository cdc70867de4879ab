#include "game/frontend/AreaSelectPage.h"

#include <algorithm>

#include "engine/files/Log.h"
#include "engine/render/DrawSink.h"
#include "game/frontend/DifficultyPage.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/objects/ObjectLink.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int kTitleMenuSlot = 103;    // "title\title_menu.png", 256 x 32 cells
constexpr int kAreaPictureSlot = 107;  // "title\title_areaSelect.bmp", 512 x 256 cells

// Cells of the menu sheet: the area names, back after them.
constexpr int32_t kAreaNameCells = 48;  // + 2 x cursor
// Cells of the picture sheet: one per area, then back and the locked area.
constexpr int32_t kBackPictureCell = 5;
constexpr int32_t kLockedPictureCell = 6;

constexpr float kNameDepth = 0.0001f;
constexpr float kPictureDepth = 0.0004f;

// The name stands above the picture's top left corner (the picture spans
// y 172 to 428), under the faded logo.
constexpr float kNameX = 160.0f, kNameY = 148.0f;
constexpr float kPictureX = 400.0f;

// The high-score line: a glyph every 22 units from x = 20.
constexpr float kLineX = 20.0f;
constexpr float kLineY = 480.0f;
constexpr float kGlyphStep = 22.0f;

int32_t PictureCell(int32_t cursor) {
  if (cursor == CSelectAreaCtrl::kBack) return kBackPictureCell;
  return AreaReached(cursor) ? cursor : kLockedPictureCell;
}

}  // namespace

bool AreaReached(int32_t area) { return area == 0 || gSaveHeader.highestArea >= area; }

CSelectAreaCtrl::CSelectAreaCtrl(CEnemyGlobal* difficultyPage)
    : CMenuPageCtrl(difficultyPage), cursor(gGameState->startArea != 0 ? gGameState->startArea - 1 : 0) {
  gGameState->startArea = 0;
}

CEnemyGlobal* CSelectAreaCtrl::Title() const {
  CEnemyGlobal* page = Opener();
  return page != nullptr ? GetParent(page) : nullptr;
}

void CSelectAreaCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      ShowHighScore();
      LogCursor();
      Frame() = 0;
      State() = kShow;
      break;
    case kShow:
      for (int32_t kind : {CSelectArea2DGraphics::kAreaName, CSelectArea2DGraphics::kAreaPicture}) {
        auto* sprite = new CSelectArea2DGraphics(this, kind);
        sprite->workInt[CMenuSprite::kBelongsTo] = kChoosing;
      }
      State() = kChoosing;
      break;
    case kChoosing:
      Choose();
      break;
    case kLeave:
      Frame() = 0;
      State() = kLeaving;
      break;
    case kLeaving:
      if (++Frame() == kLingerFrames) KillObject(this);
      break;
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  cursor = WrapCursor(cursor, kRowCount);
  workInt[kCursorBefore] = workInt[kMenuCursor];
  workInt[kMenuCursor] = cursor;
}

void CSelectAreaCtrl::Choose() {
  CEnemyGlobal* difficultyPage = Opener();
  CEnemyGlobal* title = Title();
  if (difficultyPage == nullptr || title == nullptr) return;
  const int32_t step = keys.Step() == kPadRight ? 1 : keys.Step() == kPadLeft ? -1 : 0;
  if (step != 0) {
    cursor = WrapCursor(cursor + step, kRowCount);
    PlayCursorSound();
    if (cursor != kBack) ShowHighScore();
    LogCursor();
  }
  // Back to the difficulty page, which shows its rows again.
  const auto leave = [&] {
    difficultyPage->workInt[kMenuState] = CSelectDifficultCtrl::kStart;
    State() = kLeave;
  };
  if (!keys.Decide()) {
    if (keys.Cancel()) leave();
    return;
  }
  if (cursor == kBack) {
    leave();
  } else if (AreaReached(cursor)) {
    title->workInt[kMenuArea] = cursor + 1;
    difficultyPage->workInt[kMenuState] = CSelectDifficultCtrl::kReport;
    State() = kLeave;
    PlayDecideSound();
  }
}

void CSelectAreaCtrl::LogCursor() const { zet::WriteLogF("Title\tArea select;\tcursor %d", cursor); }

void CSelectAreaCtrl::ShowHighScore() {
  const CEnemyGlobal* title = Title();
  if (title == nullptr) return;
  const int32_t category = title->workInt[kMenuResult] + 3 * title->workInt[kMenuType];
  const uint32_t best = BestScore(category, gGameState->returnShot, cursor + 1);
  MakeGlyphLine(this, HighScoreLine(best).c_str(), kLineX, kLineY, kGlyphStep, 1.0f,
                CNameEntry2DGraphics::kWhenCursorMoves);
}

// ---- sprites ----

CSelectArea2DGraphics::CSelectArea2DGraphics(CEnemyGlobal* page, int32_t spriteKind)
    : CMenuSprite(page), kind(spriteKind) {
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = 1200.0f;
  b.y = 300.0f;
  zet::DrawSink& sink = zet::GetDrawSink();
  if (kind == kAreaName) {
    sprite = sink.SpriteSlot(kTitleMenuSlot);
    b.z = kNameDepth;
  } else {
    sprite = sink.SpriteSlot(kAreaPictureSlot);
    b.z = kPictureDepth;
    b.diffuse = 0x00FFFFFFu;
  }
}

// Shows the page's cursor from the start of the slide.
void CSelectArea2DGraphics::Show(int32_t cursor) {
  if (kind == kAreaName) {
    spriteBlock.x = -200.0f;
    spriteBlock.y = kNameY;
    spriteBlock.patternCell = kAreaNameCells + 2 * cursor;
  } else {
    spriteBlock.x = 1000.0f;
    spriteBlock.patternCell = PictureCell(cursor);
  }
  workInt[kCursorShown] = cursor;
  workInt[kOwnState] = 1;
}

void CSelectArea2DGraphics::Move() {
  if (Controller() == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& alpha = workInt[kAlpha];
  if (!StateLeft()) {
    const int32_t cursor = ControllerCursor();
    if (workInt[kOwnState] == 0 || cursor != workInt[kCursorShown]) Show(cursor);
    if (kind == kAreaName) {
      velocity2DX = (kNameX - spriteBlock.x) / 8.0f;
    } else {
      alpha = std::min(alpha + 16, 255);
      velocity2DX = (kPictureX - spriteBlock.x) / 8.0f;
    }
  } else {
    // The name leaves to the left, the picture to the right as it fades.
    velocity2DY = 0.0f;
    if (kind == kAreaName) {
      velocity2DX = std::min(velocity2DX, 0.0f) - 3.0f;
      if (spriteBlock.x < kOffLeft) KillObject(this);
    } else {
      velocity2DX = std::max(velocity2DX, 0.0f) + 3.0f;
      alpha = std::max(alpha - 16, 0);
      if (spriteBlock.x > kOffRight) KillObject(this);
    }
  }
  if (kind == kAreaPicture) spriteBlock.diffuse = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
}
