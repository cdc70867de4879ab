#pragma once
// What the ribbon weapons share: the enemy lasers and missiles fly as a head
// followed by a chain of pieces (laser segments, smoke puffs), and every
// piece re-traces the path of the one ahead of it one frame late. Each
// object of a chain keeps a path record in its work floats, which the piece
// behind it reads; and the heads that steer share the turning rules.
#include <cstdint>

#include "game/system/HitListFwd.h"
#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;
class CEnemyRenderBB;

// The path record's work floats.
namespace trail {
inline constexpr int kDirectionTwoAgo = 8;    // 8-10
inline constexpr int kPosition = 11;          // 11-13, this frame's
inline constexpr int kHeading = 14;           // half-turns
inline constexpr int kEdgeA = 15;             // 15-17: where the quad behind starts, on one side ...
inline constexpr int kEdgeB = 18;             // 18-20: ... and on the other
inline constexpr int kPreviousPosition = 21;  // 21-23
inline constexpr int kPreviousHeading = 24;
inline constexpr int kDirectionNow = 25;     // 25-27
inline constexpr int kDirectionOneAgo = 28;  // 28-30
}  // namespace trail

plat::Vector3 ReadVector(const CEnemyGlobal& o, int slot);
void WriteVector(CEnemyGlobal& o, int slot, plat::Vector3 v);

// A head's record at construction: both positions and both headings its
// own, both edges at the position, the three directions its velocity.
void StartHeadPath(CEnemyGlobal& head, plat::Vector3 position, float heading, plat::Vector3 velocity);

// A head's record every frame, after it has steered: the quad behind it
// starts at the two edges (both at the position for a pointed head).
void RecordHeadPath(CEnemyGlobal& head, plat::Vector3 position, float heading, plat::Vector3 edgeA, plat::Vector3 edgeB,
                    plat::Vector3 velocity);

// A trailing piece at construction: where the piece ahead is, with its
// heading and its direction of two frames ago. Sets the piece's position.
void StartTrailPath(CEnemyRenderBB& piece, const CEnemyGlobal& ahead);

// A trailing piece every frame: it moves to where the piece ahead was (plus
// the offset) and spans the quad from the ahead's edges to its own, halfWidth
// to either side across its direction, facing the camera.
void FollowTrail(CEnemyRenderBB& piece, const CEnemyGlobal& ahead, float halfWidth, plat::Vector3 offset);

// Heading in half-turns of a direction on the play plane, as speed x (sin
// h, 0, cos h) moves.
plat::Vector3 HeadingVelocity(float heading, float speed);

// Into (0, 2]: below 0 gains 2, then above 2 loses 2 (exactly 2 stays).
float WrapHeading(float heading);

// dir - heading, with dir moved by a whole turn (once) to lie within one
// half-turn of the heading.
float HeadingDifference(float heading, float dir);

// Half the way from the heading toward dir (taken within one half-turn of
// it), the step held within [-limit, limit].
float TurnToward(float heading, float dir, float limit);
// The same without a limit.
float TurnTowardFreely(float heading, float dir);

// Never faster than 0.5 nor slower than 0.025 a frame.
float ClampSteeringSpeed(float speed);

// The first target, not dead, whose box overlaps the entry's (strictly on
// every axis); null when none does. The laser heads look no further. The
// head's own segments are passed over: a slow laser's trail would otherwise
// be the first thing it touches, and nothing would ever stop or turn it.
const HitListEntry* FirstTargetTouched(const HitListEntry& entry, const HitList& targets);

// Where the steering heads aim: the ship, or the field's origin without one.
plat::Vector3 PlayerOrOrigin();
