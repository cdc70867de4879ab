// The small craft's routines, one per variant family. Counters are tested
// where each routine says: some before their advance, some after.

#include "engine/math/EngineMath.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/contract/Objects.h"

namespace {

constexpr int32_t kEasy = 0, kHard = 2;
constexpr int32_t kPlainBullet = 0;
constexpr int32_t kAimedBullet = 1;

// Glow levels: the engine glows cruise at 1, burn larger at 2, and at 3
// larger still with sparks.
constexpr int32_t kGlowCruise = 1;
constexpr int32_t kGlowLarge = 2;
constexpr int32_t kGlowSparks = 3;

// The allied fly-by (GEnemyP001 kind 3: model slot 10, homing target, no
// hit words) at (x, y, z).
void LaunchFlyBy(float x, float y, float z) { new GEnemyP001(kCraftFlyBy, nullptr, x, y, z, 0.0f, 0.0f, 0.0f); }

}  // namespace

// Falls from high above onto the field, heading for the bottom middle,
// then bends its heading a little each frame by the side of the field it
// is on (which carries it out past straight down), banking with the bend,
// and fires a spread; on hard a second spread goes up the field behind it.
void GEnemyS001::MoveDiver() {
  if (State() == 0) {
    glowLevel = kGlowCruise;
    AddGlows(0.5f, 0.0f, -1.1f, 1.2f, true);
    Heading() = zet::GetDirectionAngle(GetPosition(), {0.0f, 0.0f, -4.0f});
    modelBlock.y = 20.0f;
    modelBlock.z = 0.2f;
    Speed() = -0.15f;
    State() = 1;
  }
  velocityY = -modelBlock.y / 16.0f;
  Fly();
  if (State() == 1) {
    if (modelBlock.y < 3.0f) {
      State() = 2;
      Counter() = 0;
    }
    return;
  }
  Speed() = Min(Speed() + 0.01f, 0.2f);
  float steer = 0.0f;
  if (modelBlock.x > 0.5f) steer = -0.002f;
  if (modelBlock.x < -0.5f) steer = 0.002f;
  Heading() += steer;
  if (steer < 0.0f) rollVelocity = 0.02f;
  if (steer > 0.0f) rollVelocity = -0.02f;
  const float heading = Heading();
  if (Counter() == 20) {
    const float a = 10.0f * (heading - 1.0f) + heading;
    Volley({{kPlainBullet, a, 0.12f}, {kPlainBullet, a, 0.125f}, {kPlainBullet, a, 0.13f}});
  }
  if (Counter() == 40 && CurrentDifficulty() == kHard) {
    const float a = 10.0f * (heading - 1.0f);
    Volley({{kPlainBullet, a, 0.12f}, {kPlainBullet, a, 0.125f}, {kPlainBullet, a, 0.13f}});
  }
  ++Counter();
}

// Drifts down the field swinging left, right and left again, banking into
// each swing. Its counter moves two a frame and is reset at every change
// of swing, so it never fires.
void GEnemyS001::MoveWeaver() {
  constexpr float kSwing = 0.002f;
  constexpr float kMaxRoll = 0.785398f;
  if (State() == 0) {
    glowLevel = kGlowCruise;
    AddGlows(0.5f, 0.0f, -1.0f, 1.2f, true);
    modelBlock.pitch = 0.0f;
    modelBlock.roll = 5.497786f;
    modelBlock.yaw = kPi;
    velocityZ = -0.08f;
    State() = 1;
  }
  ++Counter();
  int32_t& step = workInt[kStep];
  switch (step) {
    case 0:
      velocityX -= kSwing;
      if (Counter() > 40) {
        step = 1;
        Counter() = 0;
      }
      break;
    case 1:
      velocityX += kSwing;
      if (Counter() > 80) {
        step = 2;
        Counter() = 0;
      }
      break;
    default:
      velocityX -= kSwing;
      if (Counter() > 40) {
        step = 0;
        Counter() = 0;
      }
      break;
  }
  if (velocityX > 0.0f) rollVelocity += 0.08f;
  if (velocityX < 0.0f) rollVelocity -= 0.08f;
  rollVelocity = Clamp(rollVelocity, -0.04f, 0.04f);
  modelBlock.roll = Clamp(modelBlock.roll, -kMaxRoll, kMaxRoll);
  ++Counter();
}

// Comes up from under the bottom edge to its line, rises onto the play
// plane, drifts towards the ship's side firing twice, then turns away.
void GEnemyS001::MoveRiser() {
  float& line = Speed();
  const float x = modelBlock.x;
  const plat::Vector3 player = PlayerAt();
  switch (State()) {
    case 0:
      if (variant == 3) {
        line = 8.0f - Abs(x) / 10.0f;
        modelBlock.y = -6.0f;
      } else {
        line = 6.0f - Abs(x) / 10.0f;
        modelBlock.y = -4.0f;
      }
      State() = 1;
      break;
    case 1:
      velocityZ = Max((line - modelBlock.z) / 32.0f, 0.02f);
      if (modelBlock.z > line - 2.0f) State() = 2;
      break;
    case 2:
      ++Counter();
      if (player.x > x) {
        velocityX += 0.001f;
        rollVelocity -= 0.001f;
      } else {
        velocityX -= 0.001f;
        rollVelocity += 0.001f;
      }
      velocityZ -= 0.001f;
      if (modelBlock.y < 0.0f) {
        velocityY = 0.05f;
      } else {
        modelBlock.y = 0.0f;
        velocityY = 0.0f;
      }
      if (Counter() == 80 || Counter() == 88) Volley({{kPlainBullet, AimAtPlayer(), 0.2f}});
      if (Counter() == 120) {
        State() = 3;
        modelBlock.y = 0.0f;
        velocityY = 0.0f;
      }
      break;
    default:
      velocityX += player.x > x ? -0.001f : 0.001f;
      velocityZ += 0.003f;
      break;
  }
}

// Sweeps in from its side at the height its column gives (a higher column
// enters lower and flatter), brakes while it fires, then climbs away.
void GEnemyS001::MoveSideEntrant() {
  switch (State()) {
    case 0: {
      const int32_t column = workInt[kColumn];
      const float d = 0.2f - static_cast<float>(column - 15) / 80.0f;
      if (variant == 5) {
        modelBlock.x = -10.0f;
        velocityX = d;
        rollVelocity = -0.4f;
      } else {
        modelBlock.x = 10.0f;
        velocityX = -d;
        rollVelocity = 0.4f;
      }
      velocityZ = d;
      modelBlock.y = 0.0f;
      modelBlock.z = 15.5f - static_cast<float>(column);
      glowLevel = kGlowCruise;
      AddGlows(0.0f, 0.0f, -0.5f, 0.6f, false);
      State() = 1;
      break;
    }
    case 1: {
      ++Counter();
      velocityZ -= velocityZ / 32.0f + 0.001f;
      velocityX -= velocityX / 64.0f;
      rollVelocity -= rollVelocity / 32.0f;
      const int32_t difficulty = CurrentDifficulty();
      const int32_t count = Counter();
      if (count == 40 || (count == 80 && difficulty != kEasy) || (count == 120 && difficulty == kHard))
        Volley({{kAimedBullet, 1.3f, 0.125f}, {kAimedBullet, 1.0f, 0.125f}, {kAimedBullet, 0.7f, 0.125f}});
      if (count == 144) {
        State() = 2;
        Counter() = 0;
        const float x = modelBlock.x;
        if ((x >= 0.0f && velocityX > 0.0f) || (x < 0.0f && velocityX < 0.0f)) velocityX = -velocityX;
        velocityZ = -0.05f;
        glowLevel = kGlowSparks;
      }
      break;
    }
    default:
      ++Counter();
      glowLevel = kGlowLarge;
      velocityZ += 0.015f;
      rollVelocity += velocityX < 0.0f ? 0.005f : -0.005f;
      break;
  }
}

// Comes down fast, slows while it turns onto the ship, then speeds off
// along that line.
void GEnemyS001::MoveInterceptor() {
  if (State() == 0) {
    glowLevel = kGlowCruise;
    AddGlows(0.25f, 0.0f, -0.9f, 1.2f, true);
    Heading() = 1.0f;
    Speed() = 0.25f;
    State() = 1;
  }
  ++Counter();
  const int32_t count = Counter();
  if (count == 38 && State() == 1 && CurrentDifficulty() == kHard) {
    const float aim = AimAtPlayer();
    Volley({{kPlainBullet, aim, 0.125f}, {kPlainBullet, aim, 0.1875f}});
  }
  if (count >= 108) {
    Speed() += 0.003f;
  } else if (count >= 30) {
    Speed() -= 0.0025f;
  }
  const float turn = count >= 41 && count <= 99 ? TurnTowardPlayer(0.01f) : 0.0f;
  Fly();
  Bank(turn);
}

// Closes in on the ship; near it, fires three volleys while braking into
// reverse and pulling up into a half loop.
void GEnemyS001::MoveDivingInterceptor() {
  constexpr float kCloseIn = 5.0f;
  if (State() == 0) {
    glowLevel = kGlowCruise;
    AddGlows(0.25f, 0.0f, -0.9f, 1.2f, true);
    Heading() = 1.0f;
    Speed() = 0.15f;
    State() = 1;
  }
  const int32_t second = ++workInt[kSecondCount];
  if (State() == 1) {
    const float turn = second >= 41 && second <= 159 ? TurnTowardPlayer(0.005f) : 0.0f;
    Fly();
    Bank(turn);
    if (zet::GetDistance(GetPosition(), PlayerAt()) < kCloseIn) {
      State() = 2;
      Counter() = 0;
    }
    return;
  }
  const bool hard = CurrentDifficulty() == kHard;
  const float aim = AimAtPlayer();
  const float turns[3] = {0.0f, 0.05f, -0.05f};
  const float speeds[3] = {0.12f, 0.125f, 0.13f};
  for (int i = 0; i < 3; ++i) {
    if (Counter() != 60 + 5 * i) continue;
    if (hard) {
      Volley({{kPlainBullet, aim + turns[i], speeds[i]},
              {kPlainBullet, aim, 0.1825f},
              {kPlainBullet, aim - 0.03125f, 0.12f},
              {kPlainBullet, aim + 0.03125f, 0.12f}});
    } else {
      Volley({{kPlainBullet, aim + turns[i], speeds[i]}});
    }
  }
  ++Counter();
  const float turn = TurnTowardPlayer(0.005f);
  Speed() -= 0.007f;
  Fly();
  Bank(turn);
  if (modelBlock.pitch > -kPi) {
    pitchVelocity = -0.045f;
  } else {
    modelBlock.pitch = -kPi;
    pitchVelocity = 0.0f;
  }
}

// Holds its line facing the ship and fires aimed pairs (the red one a
// wider volley after them), then climbs away up the field.
void GEnemyS001::MoveGunship() {
  constexpr float kTurnLimit = 0.025f;
  if (State() == 0) {
    glowLevel = kGlowCruise;
    AddGlows(0.25f, 0.0f, -0.9f, 1.2f, true);
    Heading() = 1.0f;
    workFloat[kHoverZ] = variant == 11 ? 2.0f : variant == 12 ? 4.0f : 6.0f;
    State() = 1;
  }
  if (State() == 1) {
    ++Counter();
    velocityZ = (workFloat[kHoverZ] - modelBlock.z) / 16.0f;
    TurnTowardPlayer(kTurnLimit);
    modelBlock.yaw = Heading() * kPi;
    const float aim = AimAtPlayer();
    const int32_t count = Counter();
    if (count == 60 || count == 78) {
      if (CurrentDifficulty() == kHard) {
        Volley({{kPlainBullet, aim, 0.12f},
                {kPlainBullet, aim, 0.125f},
                {kPlainBullet, aim - 0.0625f, 0.1825f},
                {kPlainBullet, aim + 0.0625f, 0.1825f}});
      } else {
        Volley({{kPlainBullet, aim, 0.12f}, {kPlainBullet, aim, 0.125f}});
      }
    }
    if (count == 86 && variant == 11) {
      Volley({{kPlainBullet, aim, 0.12f},
              {kPlainBullet, aim, 0.125f},
              {kPlainBullet, aim + 0.15f, 0.12f},
              {kPlainBullet, aim - 0.15f, 0.12f}});
    }
    if (count == 135) {
      State() = 2;
      Counter() = 0;
    }
    return;
  }
  velocityZ += 0.002f;
  const float turn = TurnTowardPlayer(kTurnLimit);
  modelBlock.yaw = Heading() * kPi;
  Bank(turn);
}

// Unseen below the field: seven allied craft go up past the ship, one every
// 24 frames, each from a place drawn around the launcher.
void GEnemyS001::MoveLauncher() {
  constexpr int32_t kLaunchEvery = 24;
  constexpr int32_t kLastLaunchBefore = 180;
  constexpr int32_t kGone = 240;
  constexpr float kLaunchZ = -20.0f;
  if (State() == 0) {
    State() = 1;
    return;
  }
  ++Counter();
  const int32_t count = Counter();
  if (count % kLaunchEvery == 0 && count < kLastLaunchBefore) {
    const float x = modelBlock.x + GameJitter(25, 1.0f);
    const float y = modelBlock.y + GameJitter(25, 1.0f);
    LaunchFlyBy(x, y, kLaunchZ);
  }
  if (count == kGone) KillObject(this);
}
