#pragma once
// An invisible (or model-drawn) 3D anchor for effects that need a frame of
// their own or must stay on another object: shock-wave ring emitters, glow
// anchors, and ground marks drawn as the current scene's models. Holders sit
// in list A with every hit word 0, so they never hurt or get hurt.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum HolderKind : int32_t {
  // 32 ring segments that grow around the holder, facing the camera; the
  // holder ends when they finish (or after 180 frames). Scale: the ring's
  // size; int: its cell.
  kHolderRing = 0,
  kHolderRingTilted = 1,  // in the plane the three angles give
  kHolderRingDim = 2,     // kHolderRing with the dim segments
  // Keeps a glow on the followed object at the offset x, y, z, sized by the
  // object's glow level; ends when the object dies or its glow goes out.
  kHolderGlowAnchor = 3,
  kHolderInert = 4,
  kHolderInertTilted = 5,
  kHolderBurnMark = 6,   // slides back with the scenery, turned at random
  kHolderBurnFlash = 7,  // a burn mark that shrinks away in 8 frames
  kHolderRipple = 8,     // grows and fades in 17 frames
  kHolderRippleLeft = 9,
  kHolderRippleRight = 10,
  kHolderTrackMark = 11,      // on the followed object, sliding back along it
  kHolderTrackMarkFree = 12,  // moves by its velocity until far behind
};

class CEnemyEffectCommonParent final : public CEnemyRender3D {
 public:
  // Only the glow anchor and the following track mark link to the followed
  // object; the others ignore it. Angles in radians.
  CEnemyEffectCommonParent(CEnemyGlobal* followed, int32_t kind, float x, float y, float z, float vx, float vy,
                           float vz, float scale, int32_t intParameter, float pitch, float yaw, float roll);

  void Move() override;

  // Segments of its ring that have finished.
  int32_t FinishedSegments() const { return workInt[14]; }

  int32_t kind;

 private:
  void MoveRing();
  void MoveGlowAnchor();
  void MoveRipple();
  void MoveTrackMark();
};
