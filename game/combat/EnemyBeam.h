#pragma once
// The enemy beam: a straight ribbon of light that an enemy holds on the
// field for as long as it fires. It is rebuilt every frame: the firer makes a
// head, which lives two updates; the head makes the first segment, a growing
// beam's segments make the next one during their update (so the whole beam
// stands in the frame it is made), and every segment puts a hit object on
// itself. Each frame's beam dies with its head in the next.
//
// The arguments, in the order every firer passes them:
//   CEneyBeam(owner, previous piece, kind, x, y, z, direction, index, count, width, brightness)
// - owner: the firer; heads are not linked to it (a head is where it is
//   made); only the anchor kind is linked to it. Previous piece: null for a head.
// - direction: a heading in half-turns (yaw form), or three rotations about
//   x, then y, then z in half-turns (rotation form).
// - index: 0 for a head.
// - count: the most segments the beam may have; firers pass their running
//   beam frame count, so a beam grows one segment a frame as it starts.
// - width: the width factor (the area Parts' "float parameter": 0.45 to 8 / W);
//   the drawn half width is width x brightness.
// - brightness: 0 to 1 (the area Parts' "beam width" or "intensity"): the
//   ribbon's grey level and how much of the width shows; only exactly 1 hurts
//   with full force (hit-box children, the body group on the head).
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "platform/gfx/d3d/D3dxMath.h"

enum EnemyBeamKind : int32_t {
  kBeamHead = 0,         // yaw form; its segments reach on until stopped (kBeamReaching)
  kBeamAnchor = 1,       // linked to its owner, nothing more
  kBeamHeadRotated = 3,  // rotation form; a chain built at once (kBeamChain)
  kBeamHeadHeavy = 4,    // rotation form; at full brightness it blocks the ship's weapons (kBeamHeavy)
  kBeamHeadRising = 5,   // rotation form (kBeamRising)
  kBeamRising = 96,      // grows while below height 40
  kBeamHeavy = 97,       // grows down to the ground (height -10) or a reflector; raises dust there
  kBeamChain = 98,       // made whole by the constructors, up to index 18
  kBeamReaching = 99,    // grows until it touches a reflector, up to index 18
};

// A heavy beam that meets neither the ground nor a reflector would grow for
// ever in its frame: it ends at this index, 254 units on. Straight down it
// reaches the ground from any muzzle up to 244; the highest that fires one,
// the satellite cannon's at 179, needs 96 segments (its last at -11).
inline constexpr int32_t kHeavyBeamLastIndex = 127;

class CEneyBeam : public CEnemyRenderBB {
 public:
  // Yaw form (heads of kind 0, segments of kind 99, the anchor).
  CEneyBeam(CEnemyGlobal* owner, CEnemyGlobal* previous, int32_t kind, float x, float y, float z, float yaw,
            int32_t index, int32_t count, float width, float brightness);
  // Rotation form (heads of kinds 3 to 5, segments of kinds 96 to 98).
  CEneyBeam(CEnemyGlobal* owner, CEnemyGlobal* previous, int32_t kind, float x, float y, float z, float rotationX,
            float rotationY, float rotationZ, int32_t index, int32_t count, float width, float brightness);

  void Move() override;
  // A head's frame is its rotations, then its position; a segment's is its
  // position. Kept apart from the billboard's drawn matrix, which a quad's
  // drawing resets: the hit objects stand on their segment through it.
  plat::Matrix GetWorldMatrix() const override;

  // True when a live target whose root stops beams overlaps the segment's box.
  static bool IsBeamStopped(const CEneyBeam* segment);

  bool IsHead() const { return kind == kBeamHead || (kind >= kBeamHeadRotated && kind <= kBeamHeadRising); }

  int32_t kind;
  int32_t index;
  int32_t count;
  float width;
  float brightness;
  bool rotationForm;
  float yaw = 0.0f;                  // half-turns
  float rotation[3] = {};            // half-turns
  ObjectRef<> previous;              // the head, or the segment before
  plat::Vector3 endCorners[2] = {};  // where the next segment's quad starts
  plat::Matrix frame = {};           // a head's: its rotations, then its position

 private:
  void SetUp(CEnemyGlobal* owner, CEnemyGlobal* previousPiece, float x, float y, float z);
  void MoveHead();
  void MoveSegment();
  // Makes the next segment of a growing beam, unless the beam ends here;
  // `stopped` tells whether a reflector ended it.
  void Grow(plat::Vector3 at, bool& stopped);
  CEneyBeam* MakeSegment(int32_t segmentKind, int32_t segmentIndex);
};

class CEneyBeamHitObject : public CEnemyRender3D {
 public:
  // On a reaching segment (yaw form).
  CEneyBeamHitObject(CEneyBeam* segment, float yaw, float width, float brightness);
  // On a rotation-form segment; heavy for the heavy beam.
  CEneyBeamHitObject(CEneyBeam* segment, float rotationX, float rotationY, float rotationZ, float width,
                     float brightness, int32_t heavy);

  void Move() override;

  plat::Vector3 offset{0.0f, 0.0f, 0.0f};  // from its segment

 private:
  // False when it stands off the field and is gone at once.
  bool SetUp(CEneyBeam* segment, float width, float brightness);
};

// The move of a box that stands at an offset on its parent and goes once
// it is off the play field: the beams' hit objects and the rifle's boxes.
void MoveBoxOnParent(CEnemyRender3D& box, plat::Vector3 offset);
