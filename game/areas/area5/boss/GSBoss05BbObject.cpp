/*
 * Draws one curved-cage panel as a quad whose four world-space corners are worked out afresh each
 * frame. The constructor stores the panel's angle and height and links it to the main body; Move
 * then reads that body's position, yaw and state, so the panel keeps no position of its own.
 */
#include "game/areas/area5/boss/GSBoss05BbObject.h"

#include "engine/render/DrawSink.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/contract/Objects.h"

GSBoss05BbObject::GSBoss05BbObject(int32_t panelKind, CEnemyGlobal* mainBody, float angle, float height)
    : CEnemyRenderBB(0), kind(panelKind) {
  billboardKind = 1;  // a quad given by its four corners
  SetPattern(kPatternA5Panel);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.fog = 0;
  b.blendMode = zet::kBlendScreen;
  b.patternCell = 0;
  b.x = b.y = b.z = 0.0f;
  workFloat[kAngleSlot] = angle;
  workFloat[kHeightSlot] = height;
  // Other kinds stay unlinked, and Move's matching test leaves them idle.
  if ((kind != kOuterRing && kind != kMiddleRing) || mainBody == nullptr) return;
  SetParent(this, mainBody);
  SetOwner(mainBody, this, 1);
}

void GSBoss05BbObject::Move() {
  if (kind != kOuterRing && kind != kMiddleRing) return;
  // The cast gives null for a missing owner or one of another class, so this must come before any
  // read of body.
  const auto* body = dynamic_cast<const GSBoss05*>(GetOwner(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  workFloat[kRadiusSlot] = kRadius;
  // The ring faces the main body's own yaw only: the group's turn moves the
  // body round but does not turn the cage.
  const float yaw = body->GetYaw() / kPi;
  const plat::Vector3 c{body->GetX(), body->GetY(), body->GetZ()};
  const float angle = workFloat[kAngleSlot];
  const float height = workFloat[kHeightSlot];
  // Angles are in half-turns until multiplied by kPi: with angle 0.5 and yaw 0 the panel spans
  // 0.46875 to 0.53125.
  const float a1 = (angle + yaw - kHalfWidth) * kPi;
  const float a2 = (angle + yaw + kHalfWidth) * kPi;
  const float top = c.y + kHalfHeight + height;
  const float bottom = c.y - kHalfHeight + height;
  // The corners run round the quad's edge, top pair then bottom pair reversed; another order would
  // cross its sides.
  const float corners[4][3] = {
      {c.x + kRadius * SinF(a1), top, c.z + kRadius * CosF(a1)},
      {c.x + kRadius * SinF(a2), top, c.z + kRadius * CosF(a2)},
      {c.x + kRadius * SinF(a2), bottom, c.z + kRadius * CosF(a2)},
      {c.x + kRadius * SinF(a1), bottom, c.z + kRadius * CosF(a1)},
  };
  zet::BillboardDrawBlock& b = billboardBlock;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) b.corners[i][j] = corners[i][j];
  }
  // The changed pattern stays after state 3, since nothing here sets the first one again.
  if (body->workInt[GSBoss05::kState] == 3) SetPattern(kPatternA5PanelChanged);
  // Steps one cell per Move, wrapping from 127 to 0.
  b.patternCell = (b.patternCell + 1) % kPatternCells;
  const GSBoss05* group = body->Parent();
  if (group != nullptr && group->workInt[GSBoss05::kState] == GSBoss05::kSinking) KillObject(this);
}

// Keeps the slot number beside the looked-up pattern because AddOwnState reports the number.
void GSBoss05BbObject::SetPattern(int32_t slot) {
  patternSlot_ = slot;
  pattern = zet::GetDrawSink().PatternSlot(slot);
}
