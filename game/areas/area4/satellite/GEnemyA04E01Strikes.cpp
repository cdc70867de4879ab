// The satellite cannon's strike timeline and its strikes (GEnemyA04E01.h).
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/areas/contract/CameraAndScreen.h"

namespace {

using E = GEnemyA04E01;

// Each strike with the play framing that shows it: the first two sweep
// down the field from z = 30, the third across it from the left, the
// fourth from the right; the homing one starts at the upper left.
struct StrikeRow {
  int32_t framing;
  int32_t kind;
  plat::Vector3 at;
  plat::Vector3 velocity;
};
constexpr StrikeRow kStrikeRows[E::kStrikes] = {
    {9, E::kSweepingStrike, {10.0f, 0.0f, 30.0f}, {0.0f, 0.0f, -0.5f}},
    {11, E::kSweepingStrike, {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, -0.5f}},
    {12, E::kSweepingStrike, {-30.0f, 0.0f, 8.0f}, {0.5f, 0.0f, 0.0f}},
    {14, E::kSweepingStrike, {30.0f, 0.0f, -8.0f}, {-0.5f, 0.0f, 0.0f}},
    {2, E::kHomingStrike, {-8.0f, 0.0f, 8.0f}, {}},
};

// A strike beams from 60 above the field at the full width (W = 1).
constexpr float kStrikeHeight = 60.0f;
constexpr float kStrikeDivisor = 1.0f;
constexpr int32_t kSweepFrames = 300;
constexpr int32_t kSweepFadeAfter = 240, kHomingFadeAfter = 720;
constexpr float kFadeStep = 0.03f;

}  // namespace

void GEnemyA04E01::MoveTimeline() {
  int32_t& state = workInt[kState];
  if (state == 0) {
    state = 1;
    return;
  }
  const int32_t f = ++workInt[kCounter];
  if (f % kStrikeEvery != 0 || f / kStrikeEvery > kStrikes) return;
  const StrikeRow& r = kStrikeRows[f / kStrikeEvery - 1];
  SetCameraMode(kCameraPlay, r.framing);
  new GEnemyA04E01(r.kind, r.at.x, r.at.y, r.at.z, r.velocity.x, r.velocity.y, r.velocity.z, nullptr);
}

bool GEnemyA04E01::StrikeSetUp() {
  if (workInt[kState] != 0) return false;
  modelBlock.y = kStrikeHeight;
  workFloat[kBeamFade] = 1.0f;
  workInt[kState] = 1;
  return true;
}

void GEnemyA04E01::FadeAfter(int32_t beamFrames) {
  float& s = workFloat[kBeamFade];
  if (workInt[kBeamCounter] <= beamFrames) return;
  s -= kFadeStep;
  if (s <= 0.0f) {
    s = 0.0f;
    KillObject(this);
  }
}

void GEnemyA04E01::MoveSweepingStrike() {
  if (StrikeSetUp()) return;
  int32_t& f = workInt[kCounter];
  if (f >= 0 && f <= kSweepFrames) {
    workFloat[kBeamDivisor] = kStrikeDivisor;
    const plat::Vector3 at = GetPosition();
    Beam(at);
    BeamSounds(f, at);
  }
  ++f;
  ++workInt[kBeamCounter];
  FadeAfter(kSweepFadeAfter);
}

void GEnemyA04E01::MoveHomingStrike() {
  if (StrikeSetUp()) return;
  workFloat[kBeamDivisor] = kStrikeDivisor;
  const plat::Vector3 at = GetPosition();
  Beam(at);
  BeamSounds(workInt[kCounter], at);
  const int32_t c = ++workInt[kCounter];
  ++workInt[kBeamCounter];
  float& speed = workFloat[kSpeed];
  float limit = kSluggishTurn;
  if (c % kSpeedCycle < kSpeedCycle / 2) {
    limit = kNimbleTurn;
    speed += kSpeedStep;
  } else {
    speed -= kSpeedStep;
  }
  float& heading = workFloat[kHeading];
  area4::SteerTowardShip(*this, heading, limit);
  area4::FlyFromHeading(*this, heading, speed);
  FadeAfter(kHomingFadeAfter);
}
