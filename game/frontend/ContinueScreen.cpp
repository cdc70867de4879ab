#include "game/frontend/ContinueScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/files/Log.h"
#include "engine/render/DrawSink.h"
#include "engine/sound/Music.h"
#include "game/camera/ScreenEffects.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/save/ReplayInputLog.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int32_t kPauseContinue = 2;  // gPause while the continue screen is up
constexpr int32_t kTutorialMode = 3;   // gGameMode while a tutorial section plays

constexpr int kPauseSlot = 21;        // "common\pause.png", 512 x 128 cells
constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int32_t kBoxCell = 0, kCaptionCell = 2, kGameOverCell = 3;
constexpr int32_t kCursorCell = 3;

constexpr float kCentreX = 400.0f;
// The cursor's stops: the upper row, and the lower one a row further down.
constexpr float kFirstRowY = 278.0f;
constexpr float kRowStep = 48.0f;

// The credits line under the panel, a glyph every 22 units.
constexpr float kCreditsX = 20.0f;
constexpr float kCreditsY = 480.0f;
constexpr float kCreditsStep = 22.0f;
constexpr float kCreditsScale = 0.75f;

constexpr uint32_t kWhite = 0xFFFFFFu;
uint32_t WhiteAt(int32_t alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | kWhite; }

}  // namespace

// ---- hand-over from the ship's death sequence ----

void OpenContinueScreen() { new CContinueCtrl; }
void ShowGameOver() { new CGameOverCtrl; }

// ---- controller ----

CContinueCtrl::CContinueCtrl() : CEnemyRenderBB(0) {
  runWhilePaused = 1;
  gPause = kPauseContinue;
}

void CContinueCtrl::End() {
  gPause = 0;
  KillObject(this);
}

void CContinueCtrl::Move() {
  keys.Read(gPadBits);
  // No credit, no offer (nor for a count gone below zero).
  if (gGameState->credits <= 0) {
    End();
    return;
  }
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  switch (state) {
    case kStart:
      frame = 0;
      state = kOpening;
      ShowCredits();
      break;
    case kOpening:
      if (gPause != kPauseContinue) break;
      ++frame;
      if (frame == 1) {
        new CContinue2DGraphics(this, CContinue2DGraphics::kBox);
        new CContinue2DGraphics(this, CContinue2DGraphics::kCaption);
        new CContinue2DGraphics(this, CContinue2DGraphics::kCursor);
      }
      if (frame == kOpeningFrames) {
        state = kChoosing;
        frame = 0;
      }
      break;
    case kChoosing:
      // Only one direction alone moves the cursor.
      if (keys.Step() == kPadDown) {
        if (cursor == kContinue) PlayCursorSound();
        cursor = kGiveUp;
      } else if (keys.Step() == kPadUp) {
        if (cursor == kGiveUp) PlayCursorSound();
        cursor = kContinue;
      }
      if (keys.Decide()) {
        if (cursor == kContinue) {
          ApplyContinue();
          PlayDecideSound();
          zet::WriteLogF("Continue\tTaken;\tcredits left %d", gGameState->credits);
        } else {
          zet::WriteLog("Continue\tGiven up");
        }
        End();
        return;
      }
      break;
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  cursor = (cursor + 2) % 2;
  workInt[kCursorCopy] = cursor;
}

void CContinueCtrl::ShowCredits() {
  const int32_t credits = gGameState->credits;
  char line[48];
  std::snprintf(line, sizeof line, credits > 1 ? "          CREDITS : %3d  " : "           CREDIT : %3d  ", credits);
  MakeGlyphLine(this, line, kCreditsX, kCreditsY, kCreditsStep, kCreditsScale, CNameEntry2DGraphics::kWithParent);
}

// ---- its sprites ----

CContinue2DGraphics::CContinue2DGraphics(CEnemyGlobal* parent, int32_t spriteKind) : kind(spriteKind) {
  SetOwner(parent, this, 1);
  SetParent(this, parent);
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.textureIndex = 0;
  b.blendMode = zet::kBlendAlpha;
  switch (kind) {
    case kBox:
      sprite = zet::GetDrawSink().SpriteSlot(kPauseSlot);
      b.patternCell = kBoxCell;
      b.x = kCentreX;
      b.y = 300.0f;
      b.scaleX = 4.0f;
      b.scaleY = 0.0f;
      b.z = 0.0003f;
      b.diffuse = WhiteAt(0);
      break;
    case kCaption:
      sprite = zet::GetDrawSink().SpriteSlot(kPauseSlot);
      b.patternCell = kCaptionCell;
      b.x = kCentreX;
      b.y = 284.0f;
      b.scaleX = 1.0f;
      b.scaleY = 0.0f;
      b.z = 0.0001f;
      b.diffuse = WhiteAt(0);
      break;
    case kCursor:
      sprite = zet::GetDrawSink().SpriteSlot(kTitleCursorSlot);
      b.patternCell = kCursorCell;
      b.z = 0.0002f;
      b.diffuse = WhiteAt(255);
      break;
    default:
      break;
  }
}

void CContinue2DGraphics::Move() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  if (kind == kBox || kind == kCaption) {
    MoveCaption();
  } else if (kind == kCursor) {
    MoveCursor(*parent);
  }
}

void CContinue2DGraphics::MoveCaption() {
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  zet::SpriteDrawBlock& b = spriteBlock;
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1: {
      const float step = kind == kBox ? 0.25f : 0.125f;
      const float full = kind == kBox ? 2.0f : 1.0f;
      alpha += 32;
      b.scaleY += step;
      if (b.scaleY >= full) {
        b.scaleY = full;
        alpha = 255;
        state = 2;
      }
      break;
    }
    default:
      break;
  }
  alpha = std::clamp(alpha, 0, 255);
  b.diffuse = WhiteAt(alpha);
}

void CContinue2DGraphics::MoveCursor(const CEnemyGlobal& parent) {
  int32_t& state = workInt[kState];
  zet::SpriteDrawBlock& b = spriteBlock;
  switch (state) {
    case 0:
      state = 1;
      b.x = kCentreX;
      b.y = 300.0f;
      break;
    case 1:
      // Eases in from the right, at least a unit a frame.
      velocity2DX = std::min((kCentreX - b.x) / 8.0f, -1.0f);
      if (b.x <= kCentreX) {
        b.x = kCentreX;
        velocity2DX = 0.0f;
        state = 2;
      }
      break;
    default:
      break;
  }
  b.diffuse = 0xE0FFFFFFu;
  const float rowY = kFirstRowY + kRowStep * static_cast<float>(parent.workInt[CContinueCtrl::kCursorCopy]);
  velocity2DY = (rowY - b.y) * 0.5f;
}

// ---- game over ----

CGameOverCtrl::CGameOverCtrl() {
  sprite = zet::GetDrawSink().SpriteSlot(kPauseSlot);
  zet::SpriteDrawBlock& b = spriteBlock;
  b.patternCell = kGameOverCell;
  b.x = kCentreX;
  b.y = 256.0f;
  b.scaleX = b.scaleY = 1.6f;
  b.z = 0.0001f;
  b.blendMode = zet::kBlendAlpha;
  b.anchor = 1;
  b.textureIndex = 0;
  b.diffuse = WhiteAt(0);
}

void CGameOverCtrl::Move() {
  if (kind == 0) MoveCaption();
}

void CGameOverCtrl::MoveCaption() {
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  zet::SpriteDrawBlock& b = spriteBlock;
  switch (state) {
    case kStart:
      state = kRunning;
      PlaySoundEffect(kSeGameOver, 0);
      zet::WriteLog("Game over");
      break;
    case kRunning:
      // Every frame, so that a track started meanwhile stops too.
      for (zet::CzetMusic* track : zet::gMusic)
        if (track != nullptr) track->Stop();
      ++frame;
      b.scaleX = std::max(b.scaleX - 0.025f, 1.0f);
      b.scaleY = std::max(b.scaleY - 0.025f, 1.0f);
      alpha += frame < kFadeOutFrame ? 8 : -16;
      alpha = std::clamp(alpha, 0, 255);
      b.diffuse = WhiteAt(alpha);
      if (frame == kFadeFrame) new CFadeMask(CFadeMask::kToBlack, kEndFrame - kFadeFrame, b.z + 0.001f, 0);
      if (frame == kEndFrame) {
        KillObject(this);
        gSceneRequest = gReplayLog.playback != 0 ? kSceneTitle : kSceneAfterGame;
        // A tutorial's trails end here too, as at the end of its section:
        // the title never inherits them.
        if (gGameMode == kTutorialMode) ScreenEffects().afterimage = 0.0f;
        state = kDone;
        gClearAllObjects = 1;
        gFastForward = 0;
      }
      break;
    default:
      break;
  }
}
