#include "game/frontend/MenuPage.h"

#include <algorithm>
#include <cstdio>

#include "engine/files/Paths.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/save/SaveData.h"
#include "game/system/PadBits.h"

namespace {

constexpr int32_t kDirectionBits = kPadRight | kPadLeft | kPadDown | kPadUp;

constexpr uint32_t kLit = 0xFFFFFFFFu;
constexpr uint32_t kUnlit = 0xFF808080u;

}  // namespace

void MenuKeys::Read(int32_t padBits) {
  UpdateButtonCheck(*buttons_, padBits);
  pad_ = padBits;
  repeat_ = false;
  if ((padBits & kDirectionBits) != 0 && (repeatCounter_ == 0 || (autoRepeat_ && repeatCounter_ > kRepeatDelay))) {
    repeat_ = true;
    if (repeatCounter_ > kRepeatDelay) repeatCounter_ -= kRepeatPeriod;
  }
}

void MenuKeys::EndFrame(int32_t padBits) { repeatCounter_ = padBits == 0 ? 0 : repeatCounter_ + 1; }

uint32_t BestScore(int32_t category, uint8_t returnShot, int32_t startArea) {
  const int32_t slot = category + (returnShot != 0 ? 6 : 0);
  if (slot < 0 || slot >= 32 || startArea < 0 || startArea >= 10) return 0;
  return gRankingTable[RankingIndex(startArea, slot, 0)].score;
}

std::string HighScoreLine(uint32_t score) {
  char line[48];
  std::snprintf(line, sizeof line, "     HIGH-SCORE :  %13s  ", zet::FormatNumber(score, 14).c_str());
  return line;
}

void PlayCursorSound() { PlaySoundEffect(kSeCursorMove, 0); }
void PlayDecideSound() { PlaySoundEffect(kSeDecide, 0); }

CMenuPageCtrl::CMenuPageCtrl(CEnemyGlobal* opener) : CEnemyRenderBB(0) {
  SetOwner(opener, this, 1);
  SetParent(this, opener);
}

void CMenuPageCtrl::ReportToOpener() {
  if (CEnemyGlobal* opener = Opener()) opener->workInt[kMenuState] += 1;
}

void CMenuPageCtrl::Linger(int32_t frames) {
  if (++Frame() == 1) ReportToOpener();
  if (Frame() == frames) KillObject(this);
}

CMenuSprite::CMenuSprite(CEnemyGlobal* controller) {
  SetOwner(controller, this, 1);
  SetParent(this, controller);
}

int32_t CMenuSprite::ControllerState() const {
  const CEnemyGlobal* controller = Controller();
  return controller != nullptr ? controller->workInt[kMenuState] : -1;
}

int32_t CMenuSprite::ControllerCursor() const {
  const CEnemyGlobal* controller = Controller();
  return controller != nullptr ? controller->workInt[kMenuCursor] : -1;
}

void CMenuSprite::SlideInFromRight(float targetX) {
  if (spriteBlock.x <= targetX) {
    spriteBlock.x = targetX;
    velocity2DX = 0.0f;
  } else {
    velocity2DX = std::min((targetX - spriteBlock.x) / 8.0f, -1.0f);
  }
}

void CMenuSprite::SlideInFromLeft(float targetX, float minimumStep) {
  if (spriteBlock.x >= targetX) {
    spriteBlock.x = targetX;
    velocity2DX = 0.0f;
  } else {
    velocity2DX = std::max((targetX - spriteBlock.x) / 8.0f, minimumStep);
  }
}

bool CMenuSprite::SlideOut() {
  if (spriteBlock.x > kOffRight) {
    KillObject(this);
    return true;
  }
  velocity2DX = std::max(velocity2DX, 0.0f) + 3.0f;
  return false;
}

void CMenuSprite::Highlight(bool lit) { spriteBlock.diffuse = lit ? kLit : kUnlit; }
