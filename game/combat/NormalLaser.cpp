/*
 * Moves the laser's head in a straight line and records its path for the ribbon behind it. The
 * constructor fixes heading and speed, starts the path and then makes the segment chain. Each Move
 * first settles the speed for its mode, then derives the velocity from heading and speed, and last
 * records position, edges and velocity. CollideWithTargets only raises a request in the work data;
 * Move acts on it.
 */
#include "game/combat/NormalLaser.h"

#include "engine/math/EngineMath.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/TrailPath.h"
#include "game/objects/Helpers.h"
#include "game/system/GameConstants.h"
#include "game/system/GameState.h"
#include "game/system/HitList.h"

namespace {

// No speed bonus on any difficulty (easy, normal, hard).
constexpr float kDifficultySpeedBonus[3] = {0.0f, 0.0f, 0.0f};
constexpr float kSlowest = 0.001f;
// The head's end of the ribbon is narrower than the segments' 0.8.
constexpr float kHeadHalfWidth = 0.25f;

constexpr float kDipStep = 0.01f;
constexpr int32_t kDipFrames = 20;  // slows while the count is no more than this

}  // namespace

CENormalLaser001::CENormalLaser001(int32_t colour, int32_t laserMode, float x, float z, float angle, float speed,
                                   int32_t segments)
    : CEnemyClipBySecBB(0), mode(laserMode) {
  outside = 0;
  outsideFrames = 0;
  billboardBlock.x = x;
  billboardBlock.y = 0.0f;
  billboardBlock.z = z;
  speed += kDifficultySpeedBonus[CurrentDifficulty()];
  // The negated test also catches a speed that is not a number.
  if (!(speed > kSlowest)) speed = kSlowest;  // a laser never stands still
  wideClear = 1;
  destructionClass = LaserDestructionClass(colour);

  workFloat[kLaserHeading] = angle;
  workFloat[kLaserSpeed] = speed;
  plat::Vector3 v;
  zet::RotateVector({0.0f, angle * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;

  // Its box stays the object default, zero wide: as a target it is never
  // listed, and only the stopping laser looks for what it touches.
  hitFlags.shotHit = kHitNone;
  hitFlags.playerHarm = kHarmAttack;
  life = 1;
  if (mode == kLaserStops) listChoice = 0;
  billboardBlock.fog = 0;

  StartHeadPath(*this, {x, 0.0f, z}, angle, v);
  MakeLaserChain(this, segments, colour, kChainPlain);
}

void CENormalLaser001::Move() {
  float& speed = workFloat[kLaserSpeed];
  if (mode == kLaserStops) {
    if (workInt[kLaserStopRequest] == 1) RunLaserStop(*this);
  } else if (mode == kLaserSpeedDip) {
    int32_t& state = workInt[kLaserState];
    int32_t& frames = workInt[kLaserFrame];
    if (state == 0) {
      workFloat[kLaserRememberedSpeed] = speed;
      state = 1;
    } else if (state == 1) {
      // A laser at 0.5 loses 0.01 on each of 21 frames, down to 0.29, because the count is raised
      // before it is compared with 20.
      speed -= kDipStep;
      if (++frames > kDipFrames) {
        state = 2;
        frames = 0;
      }
    } else {
      speed += kDipStep;
      // This branch never changes the state, so the clamp is what holds the laser at its
      // remembered speed once the climb is done.
      if (speed > workFloat[kLaserRememberedSpeed]) speed = workFloat[kLaserRememberedSpeed];
    }
  }

  float& heading = workFloat[kLaserHeading];
  // Worked out afresh every frame because the modes above may have changed the speed.
  const plat::Vector3 v = HeadingVelocity(heading, speed);
  velocityX = v.x;
  velocityZ = v.z;
  heading = WrapHeading(heading);

  const plat::Vector3 at = GetPosition();
  plat::Vector3 across;
  GetCameraFacingAxisYaw(across, heading * kPi, at);
  // The edges lie 0.25 to either side of the centre, which makes the ribbon 0.5 wide at the head.
  const plat::Vector3 edgeA{at.x + kHeadHalfWidth * across.x, at.y + kHeadHalfWidth * across.y,
                            at.z + kHeadHalfWidth * across.z};
  const plat::Vector3 edgeB{at.x - kHeadHalfWidth * across.x, at.y - kHeadHalfWidth * across.y,
                            at.z - kHeadHalfWidth * across.z};
  RecordHeadPath(*this, at, heading, edgeA, edgeB, {velocityX, velocityY, velocityZ});
}

void CENormalLaser001::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  if (mode != kLaserStops) return;
  const HitListEntry* touched = FirstTargetTouched(entry, targets);
  // One touched target is tested per call; if its root does not stop beams, no request is raised.
  if (touched != nullptr && touched->rootOwner->beamStop == 1) workInt[kLaserStopRequest] = 1;
}
