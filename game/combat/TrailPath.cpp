/*
 * Keeps the path records by which a chain of pieces retraces its head, and holds the steering
 * arithmetic and box test for the heads. Each object gets its record from a Start function and
 * renews it every frame; FollowTrail reads the record of the object ahead and writes the piece's
 * own for the next one. The object ahead therefore needs its record before a piece is started
 * behind it. Work float 0 is a piece's live heading, separate from the recorded ones.
 */
#include "game/combat/TrailPath.h"

#include <algorithm>

#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/HitList.h"

namespace {

plat::Vector3 Plus(plat::Vector3 a, plat::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
plat::Vector3 Scaled(plat::Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }

}  // namespace

plat::Vector3 ReadVector(const CEnemyGlobal& o, int slot) {
  return {o.workFloat[slot], o.workFloat[slot + 1], o.workFloat[slot + 2]};
}

void WriteVector(CEnemyGlobal& o, int slot, plat::Vector3 v) {
  o.workFloat[slot] = v.x;
  o.workFloat[slot + 1] = v.y;
  o.workFloat[slot + 2] = v.z;
}

// The two older directions are written after RecordHeadPath because that call shifts the direction
// slots and would fill them with whatever they held before.
void StartHeadPath(CEnemyGlobal& head, plat::Vector3 position, float heading, plat::Vector3 velocity) {
  RecordHeadPath(head, position, heading, position, position, velocity);
  WriteVector(head, trail::kDirectionTwoAgo, velocity);
  WriteVector(head, trail::kDirectionOneAgo, velocity);
}

void RecordHeadPath(CEnemyGlobal& head, plat::Vector3 position, float heading, plat::Vector3 edgeA, plat::Vector3 edgeB,
                    plat::Vector3 velocity) {
  WriteVector(head, trail::kPosition, position);
  WriteVector(head, trail::kPreviousPosition, position);
  head.workFloat[trail::kHeading] = heading;
  head.workFloat[trail::kPreviousHeading] = heading;
  WriteVector(head, trail::kEdgeA, edgeA);
  WriteVector(head, trail::kEdgeB, edgeB);
  // Shifted oldest first, or a direction would be overwritten before it is passed on. After
  // velocities v1, v2, v3 the slots hold v1 two ago, v2 one ago and v3 now.
  WriteVector(head, trail::kDirectionTwoAgo, ReadVector(head, trail::kDirectionOneAgo));
  WriteVector(head, trail::kDirectionOneAgo, ReadVector(head, trail::kDirectionNow));
  WriteVector(head, trail::kDirectionNow, velocity);
}

void StartTrailPath(CEnemyRenderBB& piece, const CEnemyGlobal& ahead) {
  const plat::Vector3 at = ahead.GetPosition();
  zet::BillboardDrawBlock& b = piece.billboardBlock;
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  const float heading = ahead.workFloat[0];
  piece.workFloat[0] = heading;
  // The same slot FollowTrail reads each frame, so the piece starts with the direction it would
  // have taken by following.
  const plat::Vector3 direction = ReadVector(ahead, trail::kDirectionTwoAgo);
  WriteVector(piece, trail::kPosition, at);
  WriteVector(piece, trail::kPreviousPosition, at);
  piece.workFloat[trail::kHeading] = heading;
  piece.workFloat[trail::kPreviousHeading] = heading;
  // Both edges at one point give the quad of the next piece a start of zero width.
  WriteVector(piece, trail::kEdgeA, at);
  WriteVector(piece, trail::kEdgeB, at);
  WriteVector(piece, trail::kDirectionTwoAgo, direction);
  WriteVector(piece, trail::kDirectionOneAgo, direction);
  WriteVector(piece, trail::kDirectionNow, direction);
}

void FollowTrail(CEnemyRenderBB& piece, const CEnemyGlobal& ahead, float halfWidth, plat::Vector3 offset) {
  zet::BillboardDrawBlock& b = piece.billboardBlock;
  // The old record moves back before the live position and heading are stored, and both happen
  // before the piece moves. The piece behind reads these previous values.
  WriteVector(piece, trail::kPreviousPosition, ReadVector(piece, trail::kPosition));
  piece.workFloat[trail::kPreviousHeading] = piece.workFloat[trail::kHeading];
  WriteVector(piece, trail::kPosition, {b.x, b.y, b.z});
  piece.workFloat[trail::kHeading] = piece.workFloat[0];

  // One frame behind the piece ahead.
  const plat::Vector3 at = Plus(ReadVector(ahead, trail::kPreviousPosition), offset);
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  piece.workFloat[0] = ahead.workFloat[trail::kPreviousHeading];

  WriteVector(piece, trail::kDirectionTwoAgo, ReadVector(piece, trail::kDirectionOneAgo));
  WriteVector(piece, trail::kDirectionOneAgo, ReadVector(piece, trail::kDirectionNow));
  WriteVector(piece, trail::kDirectionNow, ReadVector(ahead, trail::kDirectionTwoAgo));
  // Half-turns to radians, with the sign reversed.
  b.rotationZ = -piece.workFloat[0] * kPi;

  plat::Vector3 across;
  GetCameraFacingAxis(across, ReadVector(piece, trail::kDirectionNow), at);
  const plat::Vector3 side = Scaled(across, halfWidth);
  const plat::Vector3 near = Plus(Plus(at, offset), side);
  const plat::Vector3 far = Plus(Plus(at, offset), Scaled(side, -1.0f));
  // The corners go round the outline: edge A and near lie on the plus side, edge B and far on the
  // minus side. Swapping the last two would make the quad cross itself.
  const plat::Vector3 corners[4] = {ReadVector(ahead, trail::kEdgeA), ReadVector(ahead, trail::kEdgeB), far, near};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
  }
  // The next piece starts its quad at these edges, which joins the ribbon without a gap.
  WriteVector(piece, trail::kEdgeA, near);
  WriteVector(piece, trail::kEdgeB, far);
}

// Heading 0 moves along +z and 0.5 along +x; y is always 0.
plat::Vector3 HeadingVelocity(float heading, float speed) {
  const float h = heading * kPi;
  return {speed * SinF(h), 0.0f, speed * CosF(h)};
}

float WrapHeading(float heading) {
  if (heading < 0.0f) heading += 2.0f;
  if (heading > 2.0f) heading -= 2.0f;
  return heading;
}

// From 0.25 to 1.75 the plain difference is 1.5; dir becomes -0.25 and the result -0.5, the short
// way round. One correction is enough when both headings lie within 0 to 2.
float HeadingDifference(float heading, float dir) {
  if (dir - heading > 1.0f)
    dir -= 2.0f;
  else if (dir - heading < -1.0f)
    dir += 2.0f;
  return dir - heading;
}

// Heading 0.25, dir 1.75 and limit 0.02 give a step of -0.25, held to -0.02, so 0.23. A negative
// limit always yields a step of -limit. The result is not wrapped.
float TurnToward(float heading, float dir, float limit) {
  const float step = HeadingDifference(heading, dir) * 0.5f;
  // min then max, not std::clamp: a negative limit must not be undefined.
  return heading + std::max(-limit, std::min(step, limit));
}

// Each call halves what is left of the turn, 1.0 then 0.5 then 0.25, so the heading closes in on a
// fixed dir smoothly.
float TurnTowardFreely(float heading, float dir) { return heading + HeadingDifference(heading, dir) * 0.5f; }

// A negative speed also becomes 0.025, so a head can neither stop nor reverse.
float ClampSteeringSpeed(float speed) { return std::max(std::min(speed, 0.5f), 0.025f); }

// List order decides, not distance. The result points into the target list and is good only while
// that list is unchanged.
const HitListEntry* FirstTargetTouched(const HitListEntry& entry, const HitList& targets) {
  for (const HitListEntry& t : targets) {
    if (t.object->IsDead() || t.rootOwner == entry.object) continue;
    if (entry.minX < t.maxX && entry.maxX > t.minX && entry.minY < t.maxY && entry.maxY > t.minY &&
        entry.minZ < t.maxZ && entry.maxZ > t.minZ) {
      return &t;
    }
  }
  return nullptr;
}

plat::Vector3 PlayerOrOrigin() {
  plat::Vector3 at{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(at);
  return at;
}
