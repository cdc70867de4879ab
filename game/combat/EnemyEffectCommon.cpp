#include "game/combat/EnemyEffectCommon.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/combat/CombatSlots.h"
#include "game/system/GameGlobals.h"

namespace {

// Work data of the effects.
constexpr int kFrame = 0;        // grows by one at the end of every Move
constexpr int kFlashBright = 8;  // brightness of the flash
constexpr int kColourRow = 31;   // colour row of the pop

// The pop's cells: eight per colour row, each shown two frames.
constexpr int32_t kPopFirstCell = 64;
constexpr int32_t kPopCellsPerRow = 8;
constexpr int32_t kPopLastFrame = 15;

constexpr int32_t kFlashCell = 1;
constexpr int32_t kFlashFrames = 8;

}  // namespace

CEnemyEffectCommon::CEnemyEffectCommon(CEnemyGlobal* /*parent: read by the kinds that follow or mark an object*/,
                                       int32_t effectKind, float x, float y, float z, float vx, float vy, float vz,
                                       int32_t intParameter, float /*floatParameter*/)
    : CEnemyClipBySecBB(1), kind(effectKind) {
  listChoice = 0;
  billboardBlock.x = x;
  billboardBlock.y = y;
  billboardBlock.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  hitFlags.shotHit = 0;
  hitFlags.blastHit = 0;
  hitFlags.playerHarm = 0;
  destructionClass = 0;
  billboardBlock.fog = 0;
  billboardBlock.patternCell = 0;
  switch (kind) {
    case kEffectPop:
      SetUpPop(intParameter);
      break;
    case kEffectFlash:
      SetUpFlash();
      break;
    default:
      break;  // no picture
  }
}

void CEnemyEffectCommon::Move() {
  switch (kind) {
    case kEffectPop:
      MovePop();
      break;
    case kEffectFlash:
      MoveFlash();
      break;
    default:
      break;
  }
}

void CEnemyEffectCommon::SetUpPop(int32_t colourRow) {
  pattern = zet::GetDrawSink().PatternSlot(kPatternPlayerEffects);
  billboardBlock.blendMode = zet::kBlendAdd;
  billboardKind = 0;
  billboardBlock.scaleX = billboardBlock.scaleY = 1.0f;
  std::fill(std::begin(billboardBlock.colour1), std::end(billboardBlock.colour1), 1.0f);
  workInt[kColourRow] = colourRow;
}

// Grows while it runs through its row's eight cells, two frames each.
void CEnemyEffectCommon::MovePop() {
  const int32_t frame = workInt[kFrame];
  if (frame == 0) PullForward(3.0f);
  billboardBlock.patternCell = kPopFirstCell + kPopCellsPerRow * workInt[kColourRow] + frame / 2;
  billboardBlock.scaleX += 0.25f;
  billboardBlock.scaleY += 0.25f;
  if (frame >= kPopLastFrame) KillObject(this);
  ++workInt[kFrame];
}

void CEnemyEffectCommon::SetUpFlash() {
  pattern = zet::GetDrawSink().PatternSlot(kPatternParticles);
  billboardBlock.patternCell = kFlashCell;
  billboardBlock.blendMode = zet::kBlendAdd;
  billboardKind = 0;
  billboardBlock.scaleX = billboardBlock.scaleY = 2.0f;
  workInt[kFlashBright] = 255;
  std::fill(std::begin(billboardBlock.colour1), std::end(billboardBlock.colour1), 1.0f);
}

// Dims and shrinks for eight frames.
void CEnemyEffectCommon::MoveFlash() {
  if (workInt[kFrame] == 0) PullForward(3.0f);
  workInt[kFlashBright] -= 25;
  billboardBlock.scaleX -= 0.1f;
  billboardBlock.scaleY -= 0.1f;
  SetGreyColour(workInt[kFlashBright]);
  if (++workInt[kFrame] >= kFlashFrames) KillObject(this);
}

void CEnemyEffectCommon::PullForward(float d) {
  zet::BillboardDrawBlock& b = billboardBlock;
  plat::Vector3 towardEye;
  zet::GetAimVector(gCameraEye, {b.x, b.y, b.z}, &towardEye, d);
  b.x += towardEye.x;
  b.y += towardEye.y;
  b.z += towardEye.z;
}

void CEnemyEffectCommon::SetGreyColour(int32_t& brightness) {
  brightness = std::clamp(brightness, 0, 255);
  const float grey = static_cast<float>(brightness) / 255.0f;
  float* colour = billboardBlock.colour1;
  colour[0] = colour[1] = colour[2] = grey;
  colour[3] = 1.0f;
}
