#include "game/frontend/DifficultyPage.h"

#include "engine/render/DrawSink.h"
#include "game/frontend/AreaSelectPage.h"
#include "game/frontend/TitleCtrl.h"
#include "game/objects/ObjectLink.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int kTitleMenuSlot = 103;   // "title\title_menu.png", 256 x 32 cells

// Cells of the menu sheet.
constexpr int32_t kDifficultyCells = 40;  // + 2 x row
constexpr int32_t kTypeHeadingCell = 60;
constexpr int32_t kTypeCells = 49;  // + 2 x type
// Cells of the cursor sheet.
constexpr int32_t kTypeCursorCell = 0;
constexpr int32_t kDifficultyCursorCell = 1;

constexpr float kRowsDepth = 0.0001f;
constexpr float kCursorDepth = 0.0002f;

// The save header's unlock byte for the APPENDIX type (file byte 201).
constexpr int kTypeUnlock = kUnlockNormalClear;

bool TypeUnlocked() { return gSaveHeader.unlock[kTypeUnlock] != 0; }

// The difficulty rows spread from the centre to y = 240, 280, 320, 360.
float DifficultyRowY(int32_t row) { return 240.0f + 40.0f * static_cast<float>(row); }
// The type options at x = 272 and 528; the type cursor sits left of its
// option, where its bar is drawn in the cell.
float TypeOptionX(int32_t type) { return type == 0 ? 272.0f : 528.0f; }
float TypeCursorX(int32_t type) { return type == 0 ? 144.0f : 400.0f; }

}  // namespace

CSelectDifficultCtrl::CSelectDifficultCtrl(CEnemyGlobal* title)
    : CMenuPageCtrl(title), cursor(gGameState->rankingCategory % 3), type(gGameState->type % 2) {}

void CSelectDifficultCtrl::Sprite(int32_t kind, int32_t row) {
  auto* sprite = new CSelectDifficult2DGraphics(this, kind);
  sprite->workInt[CMenuSprite::kRow] = row;
  sprite->workInt[CMenuSprite::kBelongsTo] = kChoosing;
}

void CSelectDifficultCtrl::Move() {
  CEnemyGlobal* title = Opener();
  if (title == nullptr) {
    KillObject(this);
    return;
  }
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      Frame() = 0;
      State() = kShowRows;
      break;
    case kShowRows:
      ShowRows();
      break;
    case kChoosing:
      Choose();
      break;
    case kOpenAreaSelect:
      new CSelectAreaCtrl(this);
      State() = kAreaSelectOpen;
      break;
    case kReport:
      Frame() = 0;
      State() = kLeaving;
      break;
    case kLeaving:
      Linger(kLingerFrames);
      break;
    default:
      break;
  }
  if (State() < kAreaSelectOpen) {
    keys.EndFrame(gPadBits);
    cursor = WrapCursor(cursor, kRowCount);
    workInt[kMenuCursor] = cursor;
    workInt[kMenuType] = type;
    title->workInt[kMenuCursor] = cursor + kExplanationCells;
  }
}

void CSelectDifficultCtrl::ShowRows() {
  // Back from a game of one area the page decides by itself: nothing to show.
  if (gGameState->startArea == 0) {
    for (int32_t row = 0; row < kRowCount; ++row) Sprite(CSelectDifficult2DGraphics::kDifficultyRow, row);
    Sprite(CSelectDifficult2DGraphics::kDifficultyCursor, 0);
    if (TypeUnlocked()) {
      Sprite(CSelectDifficult2DGraphics::kTypeHeading, 0);
      Sprite(CSelectDifficult2DGraphics::kTypeOption, 0);
      Sprite(CSelectDifficult2DGraphics::kTypeOption, 1);
      Sprite(CSelectDifficult2DGraphics::kTypeCursor, 0);
    }
  }
  State() = kChoosing;
}

void CSelectDifficultCtrl::Choose() {
  CEnemyGlobal* title = Opener();
  switch (keys.Step()) {
    case kPadDown:
      cursor = WrapCursor(cursor + 1, kRowCount);
      PlayCursorSound();
      break;
    case kPadUp:
      cursor = WrapCursor(cursor - 1, kRowCount);
      PlayCursorSound();
      break;
    case kPadLeft:
    case kPadRight: {
      const int32_t chosen = keys.Step() == kPadRight ? 1 : 0;
      if (TypeUnlocked() && type != chosen) {
        type = chosen;
        PlayCursorSound();
      }
      break;
    }
    default:
      break;
  }
  const bool oneAreaReturn = gGameState->startArea != 0;
  if (oneAreaReturn) keys.ForceDecide();
  if (!keys.Decide()) {
    if (keys.Cancel()) {
      title->workInt[kMenuResult] = kBack;
      title->workInt[kMenuType] = type;
      State() = kReport;
    }
    return;
  }
  title->workInt[kMenuResult] = cursor;
  title->workInt[kMenuType] = cursor != kBack ? type : 0;
  if (cursor != kBack && !oneAreaReturn) PlayDecideSound();
  // From the title's area-select item the area comes next.
  const bool areaSelectPath = title->workInt[kMenuState] >= CEnemyTitleCtrl::kAreaSelectFirst;
  State() = areaSelectPath && cursor != kBack ? kOpenAreaSelect : kReport;
  Frame() = 0;
}

// ---- sprites ----

CSelectDifficult2DGraphics::CSelectDifficult2DGraphics(CEnemyGlobal* page, int32_t spriteKind)
    : CMenuSprite(page), kind(spriteKind) {
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.z = kRowsDepth;
  b.x = 400.0f;
  zet::DrawSink& sink = zet::GetDrawSink();
  switch (kind) {
    case kDifficultyRow:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      b.y = 300.0f;
      break;
    case kTypeHeading:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      b.patternCell = kTypeHeadingCell;
      b.y = 128.0f;
      break;
    case kTypeOption:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      b.y = 160.0f;
      break;
    case kDifficultyCursor:
      sprite = sink.SpriteSlot(kTitleCursorSlot);
      b.patternCell = kDifficultyCursorCell;
      b.diffuse = 0xE0FFFFFFu;
      b.z = kCursorDepth;
      b.y = 300.0f;
      break;
    case kTypeCursor:
      sprite = sink.SpriteSlot(kTitleCursorSlot);
      b.patternCell = kTypeCursorCell;
      b.diffuse = 0xE0FFFFFFu;
      b.z = kCursorDepth;
      b.y = 160.0f;
      break;
    default:
      break;
  }
}

bool CSelectDifficult2DGraphics::Leaving() {
  if (workInt[kOwnState] == 1 && StateLeft()) workInt[kOwnState] = 2;
  if (workInt[kOwnState] != 2) return false;
  velocity2DY = 0.0f;
  SlideOut();
  return true;
}

void CSelectDifficult2DGraphics::Move() {
  const CEnemyGlobal* page = Controller();
  if (page == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t row = workInt[kRow];
  if (workInt[kOwnState] == 0) {
    if (kind == kDifficultyRow) spriteBlock.patternCell = kDifficultyCells + 2 * row;
    if (kind == kTypeOption) spriteBlock.patternCell = kTypeCells + 2 * row;
    workInt[kOwnState] = 1;
  }
  const int32_t pageState = ControllerState();
  const int32_t pageType = page->workInt[kMenuType];
  switch (kind) {
    case kDifficultyRow:
      if (!Leaving()) velocity2DY = (DifficultyRowY(row) - spriteBlock.y) / 8.0f;
      Highlight(ControllerCursor() == row);
      break;
    case kTypeHeading:
      Leaving();
      break;
    case kTypeOption:
      if (!Leaving()) velocity2DX = (TypeOptionX(row) - spriteBlock.x) / 8.0f;
      Highlight(pageType == row);
      break;
    case kDifficultyCursor:
    case kTypeCursor:
      // Gone one frame after the choice.
      if (pageState > CSelectDifficultCtrl::kChoosing) {
        if (workInt[kOwnState] == 2) {
          KillObject(this);
          return;
        }
        workInt[kOwnState] = 2;
      }
      if (kind == kDifficultyCursor) {
        velocity2DY = (DifficultyRowY(ControllerCursor()) - spriteBlock.y) / 2.0f;
      } else {
        velocity2DX = (TypeCursorX(pageType) - spriteBlock.x) / 2.0f;
      }
      break;
    default:
      break;
  }
}
