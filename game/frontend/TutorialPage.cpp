#include "game/frontend/TutorialPage.h"

#include "engine/render/DrawSink.h"
#include "game/objects/ObjectLink.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int kTitleMenuSlot = 103;   // "title\title_menu.png", 256 x 32 cells

constexpr int32_t kSectionCells = 53;  // + 2 x row
constexpr int32_t kCursorCell = 1;

constexpr float kRowsDepth = 0.0001f;
constexpr float kCursorDepth = 0.0002f;

// The rows spread from the centre to y = 240, 280, 320, 360.
float RowY(int32_t row) { return 240.0f + 40.0f * static_cast<float>(row); }

}  // namespace

CSelectTutorialCtrl::CSelectTutorialCtrl(CEnemyGlobal* title) : CMenuPageCtrl(title) { gGameMode = 0; }

void CSelectTutorialCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      Frame() = 0;
      State() = kShowRows;
      break;
    case kShowRows:
      if (gGameState->startArea == 0) {
        for (int32_t row = 0; row < kRowCount; ++row) {
          auto* sprite = new CSelectTutorial2DGraphics(this, CSelectTutorial2DGraphics::kSectionRow);
          sprite->workInt[CMenuSprite::kRow] = row;
          sprite->workInt[CMenuSprite::kBelongsTo] = kChoosing;
        }
        new CSelectTutorial2DGraphics(this, CSelectTutorial2DGraphics::kCursorBar);
      }
      State() = kChoosing;
      break;
    case kChoosing:
      Choose();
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
  if (State() < kReport) {
    keys.EndFrame(gPadBits);
    cursor = WrapCursor(cursor, kRowCount);
    workInt[kMenuCursor] = cursor;
    if (CEnemyGlobal* title = Opener()) title->workInt[kMenuCursor] = cursor + kExplanationCells;
  }
}

void CSelectTutorialCtrl::Choose() {
  CEnemyGlobal* title = Opener();
  if (title == nullptr) return;
  if (keys.Step() == kPadDown || keys.Step() == kPadUp) {
    cursor = WrapCursor(cursor + (keys.Step() == kPadDown ? 1 : -1), kRowCount);
    PlayCursorSound();
  }
  if (keys.Decide()) {
    title->workInt[kMenuResult] = cursor;
    if (cursor != kBack) PlayDecideSound();
  } else if (keys.Cancel()) {
    title->workInt[kMenuResult] = kBack;
  } else {
    return;
  }
  State() = kReport;
  Frame() = 0;
}

// ---- sprites ----

CSelectTutorial2DGraphics::CSelectTutorial2DGraphics(CEnemyGlobal* page, int32_t spriteKind)
    : CMenuSprite(page), kind(spriteKind) {
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = 400.0f;
  b.y = 300.0f;
  if (kind == kSectionRow) {
    sprite = zet::GetDrawSink().SpriteSlot(kTitleMenuSlot);
    b.z = kRowsDepth;
  } else {
    sprite = zet::GetDrawSink().SpriteSlot(kTitleCursorSlot);
    b.patternCell = kCursorCell;
    b.diffuse = 0xE0FFFFFFu;
    b.z = kCursorDepth;
  }
}

void CSelectTutorial2DGraphics::Move() {
  if (Controller() == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t row = workInt[kRow];
  if (kind == kSectionRow) {
    if (workInt[kOwnState] == 0) {
      spriteBlock.patternCell = kSectionCells + 2 * row;
      workInt[kOwnState] = 1;
    }
    if (workInt[kOwnState] == 1 && StateLeft()) workInt[kOwnState] = 2;
    if (workInt[kOwnState] == 2) {
      velocity2DY = 0.0f;
      SlideOut();
    } else {
      velocity2DY = (RowY(row) - spriteBlock.y) / 8.0f;
    }
    Highlight(ControllerCursor() == row);
    return;
  }
  // The cursor bar goes one frame after the choice.
  if (ControllerState() > CSelectTutorialCtrl::kChoosing) {
    if (workInt[kOwnState] == 2) {
      KillObject(this);
      return;
    }
    workInt[kOwnState] = 2;
  }
  velocity2DY = (RowY(ControllerCursor()) - spriteBlock.y) / 2.0f;
}
