#include "game/frontend/Ending.h"

#include <algorithm>
#include <iterator>

#include "engine/input/DxInput.h"
#include "engine/render/DrawSink.h"
#include "engine/sound/Music.h"
#include "game/objects/ObjectLink.h"
#include "game/player/Player.h"
#include "game/save/Progress.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

// Sprite slots of the ending scene; 10 is the shared fade-mask texture.
constexpr int kBlackSlot = 10;
constexpr int kCreditSlot = 101;        // "ending\ed_font01.png", 1024 x 32 cells
constexpr int kImageSlot = 102;         // "ending\ed_font02.png", one 512 x 512 cell
constexpr int kFirstPictureSlot = 103;  // "ending\e01.bmp" to "e08.bmp", one 1024 x 512 cell each

constexpr int32_t kReplayPlayback = 1;

// The entry of the credit table that brings each credit line 1-22; one
// entry is taken every 64 frames and the other entries bring nothing.
constexpr int32_t kCreditLineEntry[] = {1,  2,  4,  7,  9,  10, 12, 13, 16, 17, 20,
                                        22, 23, 24, 25, 27, 28, 32, 34, 37, 40, 41};

// The credit line of a table entry, or 0.
int32_t CreditLineAt(int32_t entry) {
  for (int32_t line = 1; line <= static_cast<int32_t>(std::size(kCreditLineEntry)); ++line)
    if (kCreditLineEntry[line - 1] == entry) return line;
  return 0;
}

// The pictures of the roll: the frame each appears at, by picture number.
constexpr int32_t kPictureFrames[] = {240, 640, 760, 1600, 1664, 1728, 2112};
constexpr int32_t kLastPicture = 7;  // comes with the closing lines
// Frames each picture stays at full brightness, by picture number.
constexpr int32_t kPictureHold[8] = {240, 120, 120, 120, 120, 120, 240, 300};

constexpr float kCreditStartY = 632.0f;
constexpr float kCreditFadeY = 223.0f;  // the line fades from here up
constexpr float kClosingLineY[2] = {448.0f, 480.0f};
constexpr int32_t kClosingLineCell[2] = {23, 24};
constexpr int32_t kClosingLineHold = 120;

struct Look {
  float depth;
  int32_t step;  // alpha per frame
};
Look LookOf(int32_t kind) {
  switch (kind) {
    case CEnding2DGraphics::kBackdrop:
      return {0.5f, 0};
    case CEnding2DGraphics::kCreditLine:
      return {0.0003f, 1};
    case CEnding2DGraphics::kPicture:
      return {0.0006f, 8};
    default:  // the closing lines and image
      return {0.0003f, 2};
  }
}

void StopTrack() {
  if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Stop();
}

}  // namespace

void RecordGameClear() {
  if (gGameState == nullptr) return;
  const GameState& game = *gGameState;
  const int32_t slot = game.rankingCategory + 6 * (game.returnShot != 0 ? 1 : 0);
  RecordGameCleared(slot, game.rankingCategory % 3, game.continued == 0);
}

// ---- controller ----

CEndingCtrl::CEndingCtrl() : CEnemyRender3D(0), buttons(std::make_shared<GButtonCheck>()) {
  if (CEnemyPlayer* ship = GetPlayerShip()) ship->state = kPlayerReset;
  gRibbonPulseFlag = 0;
  gDebrisFallFlag = 0;
}

void CEndingCtrl::Move() {
  UpdateButtonCheck(*buttons, gPadBits);
  if (clearedBefore != 0 && buttons->pausePressed != 0 && State() > kSetUp && Frame() > kSkipGuard &&
      State() < kClosingImage) {
    State() = kClosingImage;
  }
  // ARMER held asks for the fast rate, as Ctrl does; Ctrl, held, wins.
  if (!zet::CtrlHeld()) gFastForward = buttons->armerHeld;

  switch (State()) {
    case kSetUp:
      // An earlier ORIGINAL clear without return shot, counted before this one.
      clearedBefore = gSaveHeader.clearCount[0] > 0 || gSaveHeader.clearCount[1] > 0 || gSaveHeader.clearCount[2] > 0;
      new CFadeMask(CFadeMask::kFromBlack, kFadeFrames, 0.0f, 0);
      new CEnding2DGraphics(this, CEnding2DGraphics::kBackdrop, 0);
      if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
      RecordGameClear();
      State() = kCreditRoll;
      break;
    case kCreditRoll:
      CreditRoll();
      break;
    case kClosingLines:
      if (++Frame() == kClosingLineFrames) {
        Frame() = 0;
        CreditIndex() = 0;
        State() = kClosingImage;
      }
      break;
    case kClosingImage:
      new CEnding2DGraphics(this, CEnding2DGraphics::kClosingImage, 0);
      Frame() = 0;
      State() = kClosingHold;
      break;
    case kClosingHold:
      if (++Frame() == kClosingImageFrames) State() = kFadeOut;
      break;
    case kFadeOut:
      new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
      Frame() = 0;
      State() = kHandOver;
      break;
    case kHandOver:
      if (++Frame() == kFadeFrames) {
        // A replay that reached the ending goes back to the title.
        gSceneRequest = gGameMode == kReplayPlayback ? kSceneTitle : kSceneAfterGame;
        gClearAllObjects = 1;
        StopTrack();
        gFastForward = 0;
        KillObject(this);
      }
      break;
    default:
      break;
  }
}

void CEndingCtrl::CreditRoll() {
  const int32_t frame = Frame();
  if (frame % kCreditPeriod == 0 && CreditIndex() < kCreditEntries) {
    const int32_t line = CreditLineAt(CreditIndex());
    if (line != 0) new CEnding2DGraphics(this, CEnding2DGraphics::kCreditLine, line);
    ++CreditIndex();
  }
  for (int32_t picture = 0; picture < static_cast<int32_t>(std::size(kPictureFrames)); ++picture) {
    if (kPictureFrames[picture] == frame) new CEnding2DGraphics(this, CEnding2DGraphics::kPicture, picture);
  }
  if (++Frame() == kRollFrames) {
    Frame() = 0;
    CreditIndex() = 0;
    new CEnding2DGraphics(this, CEnding2DGraphics::kClosingLine, 0);
    new CEnding2DGraphics(this, CEnding2DGraphics::kClosingLine, 1);
    new CEnding2DGraphics(this, CEnding2DGraphics::kPicture, kLastPicture);
    State() = kClosingLines;
  }
}

// ---- texts and pictures ----

CEnding2DGraphics::CEnding2DGraphics(CEnemyGlobal* ending, int32_t spriteKind, int32_t argument) : kind(spriteKind) {
  SetOwner(ending, this, 1);
  SetParent(this, ending);
  workInt[kArgument] = argument;
  zet::DrawSink& sink = zet::GetDrawSink();
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = 400.0f;
  b.y = 300.0f;
  b.z = LookOf(kind).depth;
  b.diffuse = 0x00FFFFFFu;
  switch (kind) {
    case kBackdrop:
      sprite = sink.SpriteSlot(kBlackSlot);
      b.scaleX = 20.0f;
      b.scaleY = 14.0f;
      b.diffuse = 0xFF000000u;
      break;
    case kCreditLine:
      sprite = sink.SpriteSlot(kCreditSlot);
      b.patternCell = argument;
      b.y = kCreditStartY;
      velocity2DY = -1.0f;
      break;
    case kClosingLine: {
      const int32_t which = argument != 0 ? 1 : 0;
      sprite = sink.SpriteSlot(kCreditSlot);
      b.patternCell = kClosingLineCell[which];
      b.y = kClosingLineY[which];
      break;
    }
    case kClosingImage:
      sprite = sink.SpriteSlot(kImageSlot);
      break;
    case kPicture:
      sprite = sink.SpriteSlot(kFirstPictureSlot + std::clamp(argument, 0, kLastPicture));
      break;
    default:
      break;
  }
}

void CEnding2DGraphics::Move() {
  const CEnemyGlobal* ending = GetParent(this);
  if (ending == nullptr) {
    KillObject(this);
    return;
  }
  // Once the ending has passed its closing lines, or was skipped.
  const bool closed = ending->workInt[1] > CEndingCtrl::kClosingLines;
  switch (kind) {
    case kCreditLine:
      MoveCreditLine(closed);
      break;
    case kClosingLine:
      if (FadeThrough(LookOf(kind).step, kClosingLineHold, closed)) return;
      break;
    case kClosingImage:
      workInt[kAlpha] = std::min(workInt[kAlpha] + LookOf(kind).step, 255);
      break;
    case kPicture:
      if (FadeThrough(LookOf(kind).step, kPictureHold[std::clamp(workInt[kArgument], 0, kLastPicture)], closed)) return;
      break;
    default:
      return;  // the backdrop stays as it is
  }
  spriteBlock.diffuse = static_cast<uint32_t>(workInt[kAlpha]) << 24 | 0xFFFFFFu;
}

void CEnding2DGraphics::MoveCreditLine(bool endingClosed) {
  int32_t& alpha = workInt[kAlpha];
  int32_t& state = workInt[kState];
  if (state != kFadingOut && (spriteBlock.y <= kCreditFadeY || endingClosed)) state = kFadingOut;
  if (state != kFadingOut) {
    alpha = std::min(alpha + 1, 255);
    return;
  }
  alpha -= endingClosed ? 4 : 1;
  if (alpha <= 0) {
    alpha = 0;
    KillObject(this);
  }
}

bool CEnding2DGraphics::FadeThrough(int32_t step, int32_t holdFrames, bool endingClosed) {
  int32_t& alpha = workInt[kAlpha];
  int32_t& state = workInt[kState];
  if (endingClosed) state = kFadingOut;
  switch (state) {
    case kFadingIn:
      alpha = std::min(alpha + step, 255);
      if (alpha == 255) state = kHeld;
      break;
    case kHeld:
      if (++workInt[kFrame] >= holdFrames) state = kFadingOut;
      break;
    default:
      alpha -= step;
      if (alpha <= 0) {
        KillObject(this);
        return true;
      }
      break;
  }
  return false;
}
