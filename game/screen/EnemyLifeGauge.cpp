#include "game/screen/EnemyLifeGauge.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "game/objects/CombatSlots.h"

namespace {

// Work data of the gauge.
constexpr int kState = 1;     // 0 just made, 1 showing, 2 its parent's life ran out
constexpr int kFullLife = 9;  // the divisor of the bar

constexpr float kLeft = 36.0f;
constexpr float kTop = 36.0f;
constexpr float kRowHeight = 16.0f;
constexpr int32_t kGaugeCell = 19;
constexpr float kFullWidth = 3.0f;  // the bar's x scale at full life
constexpr float kWidthStep = 0.05f;
constexpr float kOpenStep = 0.02f;
constexpr uint32_t kFrameColour = 0x40000000u;  // dark, mostly clear
constexpr uint32_t kBarColour = 0xE0FFFFFFu;
constexpr int32_t kTopLeftAnchor = 0;

}  // namespace

CEnemyLifeGauge::CEnemyLifeGauge(CEnemyGlobal* parent, int32_t gaugeKind, int32_t gaugeRow)
    : kind(gaugeKind), row(gaugeRow) {
  SetParent(this, parent);
  zet::SpriteDrawBlock& b = spriteBlock;
  zet::DrawSink& sink = zet::GetDrawSink();
  b.blendMode = zet::kBlendAlpha;
  b.anchor = kTopLeftAnchor;
  switch (kind) {
    case kGaugeFrame:
    case kGaugeFrameAlt:
      sprite = sink.SpriteSlot(kSpriteStatusWide);
      b.patternCell = kGaugeCell;
      b.x = kLeft;
      b.y = kTop + kRowHeight * static_cast<float>(row);
      b.scaleX = kFullWidth;
      b.scaleY = 1.0f;
      b.z = 0.0002f;
      b.diffuse = kFrameColour;
      // A parent already at 0 would leave nothing to divide by.
      workInt[kFullLife] = parent->life != 0 ? parent->life : 1;
      break;
    case kGaugeBar:
      sprite = sink.SpriteSlot(kSpriteStatusWide);
      b.patternCell = kGaugeCell;
      b.x = kLeft;
      b.y = kTop + kRowHeight * static_cast<float>(row);
      b.scaleX = 0.0f;  // grows to its length
      b.scaleY = 1.0f;
      b.z = 0.0001f;  // in front of the frame
      b.diffuse = kBarColour;
      break;
    case kGaugeLabel:
      sprite = sink.SpriteSlot(kSpriteStatusSmall);
      b.patternCell = 0;
      b.x = kLeft;
      b.y = kTop;
      break;
    default:
      break;
  }
}

void CEnemyLifeGauge::Move() {
  switch (kind) {
    case kGaugeFrame:
    case kGaugeFrameAlt:
      MoveFrame();
      break;
    case kGaugeBar:
      MoveBar();
      break;
    case kGaugeLabel:
      if (GetParent(this) == nullptr) KillObject(this);
      break;
    default:
      break;
  }
}

// The own life mirrors the parent's, so the default death check removes the
// gauge in the frame the parent's life runs out.
void CEnemyLifeGauge::MoveFrame() {
  const CEnemyGlobal* parent = MirrorParent();
  if (parent == nullptr) return;
  if (workInt[kState] == 0) new CEnemyLifeGauge(this, kGaugeBar, row);
  StepState();
}

void CEnemyLifeGauge::MoveBar() {
  const CEnemyGlobal* frame = MirrorParent();
  if (frame == nullptr) return;
  workInt[kFullLife] = frame->workInt[kFullLife];
  StepState();
  // In floating point: an integer share would only ever be empty or full.
  // A parent that gains life beyond its start shows a bar longer than the frame.
  const float target = static_cast<float>(life) / static_cast<float>(workInt[kFullLife]) * kFullWidth;
  float& width = spriteBlock.scaleX;
  width = target <= width ? std::max(width - kWidthStep, target) : std::min(width + kWidthStep, target);
}

const CEnemyGlobal* CEnemyLifeGauge::MirrorParent() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return nullptr;
  }
  life = parent->life;
  return parent;
}

// Made in state 0; open in state 1, opening to full height, until the life
// runs out.
void CEnemyLifeGauge::StepState() {
  switch (workInt[kState]) {
    case 0:
      workInt[kState] = 1;
      break;
    case 1:
      spriteBlock.scaleY = std::min(spriteBlock.scaleY + kOpenStep, 1.0f);
      if (life <= 0) workInt[kState] = 2;
      break;
    default:
      break;
  }
}
