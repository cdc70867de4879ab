#pragma once
// The stage view: how an area's stage controller turns its whole backdrop.
// The controller keeps two poses and a weight in gStageViewBlend
// (GameGlobals.h); every frame it builds its world matrix from them, and
// every scenery object hangs below it, so the backdrop turns, banks and
// tilts around a play field that itself never turns. Play objects are never
// its descendants.
//
// Pose changes move the weight by eased blends: a rate that grows by a
// fixed step until the weight passes a switch point, then shrinks by it,
// until the weight passes the end bound; the weight then lands exactly on
// its end (0 or 1) and the rate on 0. The comparisons are part of each
// blend's definition: a blend tested with < instead of <= runs a frame
// longer or shorter.
//
// One of the area contract's topic headers (Objects.h says how they are
// used): the stage phase and the view's state are the game's globals
// (gStagePhase, gStageViewBlend), reset together by ResetStagePhase; the
// stage-controller base (game/areas/common/StageController.h) builds its
// view from them.
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "platform/gfx/d3d/D3dxMath.h"

// The yaws of both poses mixed linearly by the weight, in radians: the
// controller's own yaw, which scenery that follows its parent's rotation
// copies. Pitch and roll take no part in it.
float StageViewYaw(const StageViewBlend& view);

// The rotation of the view, then the translation to `position` (row
// vectors): quaternions of pose A and pose B (roll, then pitch, then yaw),
// blended along the shorter arc at the weight. A weight slightly outside
// 0 to 1 carries the turn on past its pose.
plat::Matrix StageViewMatrix(const StageViewBlend& view, plat::Vector3 position);

struct EasedBlend {
  bool towardsB;         // the weight rises to 1 (else falls to 0)
  float step;            // change of the rate a frame
  float switchPoint;     // where the rate turns from speeding up to braking
  bool switchInclusive;  // a weight exactly on the switch point still speeds up
  float endBound;        // the blend ends once the weight reaches it
  // The least speed towards the end, once the step has changed the rate
  // (0: none): a blend that starts from rest moves at once, and one that
  // brakes still arrives.
  float leastRate = 0.0f;
};

// One frame of a blend: the rate changes by the step (then keeps to its
// least speed), the weight by the rate. True in the frame it ends, the
// weight then exactly 1 (or 0) and the rate 0.
bool StepEasedBlend(const EasedBlend& blend, float& weight, float& rate);

// One frame of a swing between the poses: the rate grows by the step while
// the weight is below the middle and shrinks by it from the middle on, and
// the weight moves by the rate, without bounds. Started at rest at either
// end, the view swings from pose to pose and back.
void StepPendulum(float step, float& weight, float& rate);

// A value that decays loses a 32nd of itself in the frame (x 31/32); one
// that decays slowly a 64th (x 63/64).
inline float Decay(float value) { return value - value / 32.0f; }
inline float DecaySlowly(float value) { return value - value / 64.0f; }
