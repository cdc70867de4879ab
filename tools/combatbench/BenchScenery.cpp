/*
 * Makes a background piece out of a bench dummy that sways, takes no hits and does no harm, and
 * emits puff billboards from itself on two timers driven by the dummy's frame count.
 */
#include "tools/combatbench/BenchScenery.h"

#include "game/scenery/BackGroundBbObject.h"

namespace {

DummySpec SceneryAt(plat::Vector3 position) {
  DummySpec s;
  s.position = position;
  s.motion = DummyMotion::kSway;
  s.speed = 0.02f;
  s.life = 1;
  s.points = 0;
  s.shotHit = s.blastHit = kHitNone;
  s.harmGroup = kHarmNone;
  s.homingTarget = s.saberTarget = 0;
  s.destructionClass = kDestroyLivesOn;
  return s;
}

// Where the puffs rise from, in turn, around the piece.
constexpr float kPuffAnchors[][3] = {{1.5f, 0.5f, 0.5f},  {-1.2f, 0.5f, 0.8f}, {0.3f, 0.5f, -1.0f},
                                     {-0.6f, 0.5f, 1.4f}, {1.0f, 0.5f, -0.4f}, {-1.5f, 0.5f, -0.6f}};
constexpr int kPuffAnchorCount = sizeof kPuffAnchors / sizeof kPuffAnchors[0];

}  // namespace

CBenchScenery::CBenchScenery(plat::Vector3 position) : CBenchDummy(SceneryAt(position)) {
  // The base constructor has just set x and z from the spec's half extent, so the box can only be
  // emptied here, afterwards.
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
}

// A big puff every 9 frames, a small and a long one every 40.
void CBenchScenery::Move() {
  CBenchDummy::Move();
  const int32_t frame = Frame();
  if (frame % 9 == 1) {
    // Frames 1, 10 and 19 give anchors 0, 1 and 2; frame 55 starts again at 0.
    const float* a = kPuffAnchors[(frame / 9) % kPuffAnchorCount];
    new BackGroundBbObject001(this, kBgPuff, a[0], a[1], a[2], 0, 1.0f);
  }
  if (frame % 40 == 20) {
    new BackGroundBbObject001(this, kBgPuffSmall, -0.5f, 1.0f, 0.0f, 0, 1.0f);
    new BackGroundBbObject001(this, kBgPuffLong, 0.8f, 0.2f, -1.2f, 0, 1.0f);
  }
}
