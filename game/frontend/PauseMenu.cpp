#include "game/frontend/PauseMenu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/files/Log.h"
#include "engine/render/DrawSink.h"
#include "engine/sound/Music.h"
#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/player/Player.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int kPauseSlot = 21;        // "common\pause.png", 512 x 128 cells
constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells

// Cells of the pause sheet and of the cursor sheet.
constexpr int32_t kPanelCell = 0;
constexpr int32_t kMenuTextCell = 1;
constexpr int32_t kPauseCursorCell = 3;

constexpr float kPanelDepth = 0.00003f;
constexpr float kCursorDepth = 0.00002f;
constexpr float kMenuTextDepth = 0.00001f;

constexpr float kCentreX = 400.0f;
// Where the panel and its sprites go while F3 hides them.
constexpr float kHiddenX = 2560.0f;
// The cursor's stops: resume, and quit one row below.
float CursorY(int32_t cursor) { return 278.0f + 48.0f * static_cast<float>(cursor); }

// The two text lines under the panel, a glyph every 22 units from x = 20.
constexpr float kLineX = 20.0f;
constexpr float kGlyphStep = 22.0f;
constexpr float kHighScoreY = 448.0f;
constexpr float kCreditsY = 480.0f;
constexpr float kLineScale = 0.75f;
// The lines and their plates stand before everything of play as the panel
// does (the area's caption, the bars), just behind the panel.
constexpr float kLineDepth = 0.00004f;
constexpr float kLinePlateDepth = 0.00005f;

constexpr int32_t kTutorialPlay = 3;

void ForEachTrack(void (zet::CzetMusic::*operation)()) {
  for (zet::CzetMusic* track : zet::gMusic)
    if (track != nullptr) (track->*operation)();
}

}  // namespace

// ---- controller ----

CPauseMenuCtrl::CPauseMenuCtrl() {
  runWhilePaused = 1;
  gPauseRequest = 0;
  gPauseMenuHidden = 0;
  gPause = 0;
}

void CPauseMenuCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      gPause = 0;
      State() = kRunning;
      break;
    case kRunning:
      Running();
      break;
    case kMenu:
      Menu();
      break;
    case kResuming:
      if (++Frame() == kResumeFrames) {
        Frame() = 0;
        State() = kRunning;
        gPause = 0;
        gPauseRequest = 0;
        ForEachTrack(&zet::CzetMusic::Resume);
        zet::WriteLog("Pause\tResumed");
      }
      break;
    case kQuitting:
      if (++Frame() == kQuitFrames) Quit();
      break;
    default:
      break;
  }
  // The screen's flash does not fade while the game stands still.
  ScreenEffects().holdFades = gPause;
  keys.EndFrame(gPadBits);
  cursor = WrapCursor(cursor, kItemCount);
  workInt[kMenuCursor] = cursor;
  // Below the panel's band the lines stand over the scene, a bright sky or a
  // pale hull: a plate under each while its glyphs show (they go as the game
  // resumes and lose their width while F3 hides the menu).
  if ((State() == kMenu || State() == kQuitting) && gPauseMenuHidden == 0)
    for (const TextBox& line : scoreLines) DrawTextPlate(line, kLinePlateDepth);
}

void CPauseMenuCtrl::Running() {
  gPauseMenuHidden = 0;
  // Nothing pauses without a ship, nor while it explodes or is reset; a
  // request waits until it is back.
  if (gPlayer == nullptr) return;
  const int32_t playState = GetPlayerState();
  if (playState == kPlayerDeath || playState == kPlayerReset) return;
  if (!(keys.PausePressed() && gPause == 0) && gPauseRequest == 0) return;
  ForEachTrack(&zet::CzetMusic::Pause);
  gPause = 1;
  // Their constructors place them.
  new CPauseMenu2DGraphics(this, CPauseMenu2DGraphics::kPanel, 0.0f, 0.0f);
  new CPauseMenu2DGraphics(this, CPauseMenu2DGraphics::kMenuText, 0.0f, 0.0f);
  new CPauseMenu2DGraphics(this, CPauseMenu2DGraphics::kCursorBar, 0.0f, 0.0f);
  for (TextBox& line : scoreLines) line = {};
  if (gGameMode != kTutorialPlay) CPauseMenu2DGraphics::ShowScoreLines(this);
  State() = kMenu;
  Frame() = 0;
  zet::WriteLog("Pause\tMenu");
}

void CPauseMenuCtrl::Menu() {
  if (keys.Step() == kPadUp && cursor == kQuit) {
    cursor = kResume;
    PlayCursorSound();
    zet::WriteLog("Pause\tCursor;\tresume");
  } else if (keys.Step() == kPadDown && cursor == kResume) {
    cursor = kQuit;
    PlayCursorSound();
    zet::WriteLog("Pause\tCursor;\tquit");
  }
  // Hidden, the menu takes no choice.
  if (gPauseMenuHidden != 0 || !keys.Decide()) return;
  if (cursor == kResume) {
    State() = kResuming;
    return;
  }
  State() = kQuitting;
  new CFadeMask(CFadeMask::kToBlack, kQuitFrames, 0.0f, 1);
  PlayDecideSound();
  // Resumed first, so that the stop ends every track for good.
  ForEachTrack(&zet::CzetMusic::Resume);
  ForEachTrack(&zet::CzetMusic::Stop);
  zet::WriteLog("Pause\tQuit to the title");
}

void CPauseMenuCtrl::Quit() {
  ScreenEffectFields effects = ScreenEffects();
  effects.afterimage = 0.0f;
  effects.zoomBlur = 1.0f;
  gPause = 0;
  gClearAllObjects = 1;
  gSceneRequest = kSceneTitle;
  gCameraShake = 0;
  KillObject(this);
}

// ---- score lines ----

std::string CreditsLine(int32_t credits) {
  // A damaged save can leave a negative count; there are never fewer than none.
  const int32_t left = std::max(credits, 0);
  char line[48];
  std::snprintf(line, sizeof line, left > 1 ? "          CREDITS  %3d  " : "           CREDIT  %3d  ", left);
  return line;
}

void CPauseMenu2DGraphics::ShowScoreLines(CPauseMenuCtrl* controller) {
  const GameState& game = *gGameState;
  const std::string lines[2] = {HighScoreLine(BestScore(game.rankingCategory, game.returnShot, game.startArea)),
                                CreditsLine(game.credits)};
  const float rowY[2] = {kHighScoreY, kCreditsY};
  for (int i = 0; i < 2; ++i) {
    MakeGlyphLine(controller, lines[i].c_str(), kLineX, rowY[i], kGlyphStep, kLineScale,
                  CNameEntry2DGraphics::kWhenResuming, kLineDepth);
    controller->scoreLines[i] = GlyphLineBox(lines[i].c_str(), kLineX, rowY[i], kGlyphStep, kLineScale, kLineScale);
  }
}

// ---- sprites ----

CPauseMenu2DGraphics::CPauseMenu2DGraphics(CEnemyGlobal* controller, int32_t spriteKind, float, float)
    : CMenuSprite(controller), kind(spriteKind) {
  runWhilePaused = 1;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = kCentreX;
  zet::DrawSink& sink = zet::GetDrawSink();
  switch (kind) {
    case kPanel:
      sprite = sink.SpriteSlot(kPauseSlot);
      b.patternCell = kPanelCell;
      b.y = 300.0f;
      b.scaleX = 4.0f;
      b.scaleY = 0.0f;
      b.z = kPanelDepth;
      b.diffuse = 0x00FFFFFFu;
      break;
    case kMenuText:
      sprite = sink.SpriteSlot(kPauseSlot);
      b.patternCell = kMenuTextCell;
      b.y = 284.0f;
      b.scaleY = 0.0f;
      b.z = kMenuTextDepth;
      b.diffuse = 0x00FFFFFFu;
      break;
    case kCursorBar:
      sprite = sink.SpriteSlot(kTitleCursorSlot);
      b.patternCell = kPauseCursorCell;
      b.y = 300.0f;
      b.z = kCursorDepth;
      b.diffuse = 0xE0FFFFFFu;
      break;
    default:
      break;
  }
}

void CPauseMenu2DGraphics::Move() {
  if (Controller() == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kPanel:
      Unfold(0.25f, 2.0f);
      break;
    case kMenuText:
      Unfold(0.125f, 1.0f);
      break;
    case kCursorBar:
      if (ControllerState() != CPauseMenuCtrl::kMenu) {
        KillObject(this);
        return;
      }
      velocity2DY = (CursorY(ControllerCursor()) - spriteBlock.y) / 2.0f;
      break;
    default:
      break;
  }
  spriteBlock.x = gPauseMenuHidden != 0 ? kHiddenX : kCentreX;
}

// Opens from a line to its full height while the alpha rises, stays while
// the menu is open, and closes the same way once it is not.
void CPauseMenu2DGraphics::Unfold(float step, float fullScale) {
  int32_t& state = workInt[kOwnState];
  int32_t& alpha = workInt[kAlpha];
  float& scale = spriteBlock.scaleY;
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      alpha += 32;
      scale += step;
      if (scale >= fullScale) {
        scale = fullScale;
        alpha = 255;
        state = 2;
      }
      break;
    case 2:
      if (ControllerState() != CPauseMenuCtrl::kMenu) state = 3;
      break;
    case 3:
      alpha -= 32;
      scale -= step;
      if (scale <= 0.0f) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  spriteBlock.diffuse = static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu;
}
