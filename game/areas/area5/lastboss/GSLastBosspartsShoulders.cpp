// What the shoulders carry besides the body halves: the hands, which slide
// out as the body opens and fire homing-laser volleys at the start of every
// first-battle cycle; the banners, which tilt open with their flames and
// soak up shots without ever breaking; and the wings that unfold on top of
// the body when it arrives and again for the final battle.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSLastBoss;

constexpr float kExtendStep = 0.05f;

// Hands: 2.5 out closed, 3.5 open, 0.4 back; the muzzle 2 toward the body.
constexpr float kHandIn = 2.5f, kHandOut = 3.5f, kHandBack = -0.4f;
constexpr float kHandMuzzle = 2.0f;
constexpr int32_t kHandLaserColour = 3;

// The hands' volleys in the first battle's cycle, by frame and hand.
struct Laser {
  float heading, speed;
  int32_t segments;
  float turn;
};
struct Volley {
  int32_t frame;
  bool left;  // hand 4; else hand 5
  Laser lasers[2];
  int32_t count;
  bool sound;
};
constexpr Laser kNone{};
// clang-format off
constexpr Volley kVolleys[] = {
    {20, false, {{1.5f, 0.25f, 8, 0.015f}, kNone}, 1, true},
    {40, true, {{0.5f, 0.25f, 8, 0.015f}, kNone}, 1, true},
    {60, false, {{1.4f, 0.05f, 8, 0.015f}, kNone}, 1, true},
    {80, true, {{0.6f, 0.05f, 8, 0.015f}, kNone}, 1, true},
    {120, false, {{1.4f, 0.05f, 8, 0.015f}, kNone}, 1, true},
    {140, true, {{0.6f, 0.05f, 8, 0.015f}, kNone}, 1, true},
    {160, true, {{0.5f, 0.25f, 8, 0.015f}, kNone}, 1, true},
    {180, false, {{1.5f, 0.25f, 8, 0.015f}, kNone}, 1, true},
    {240, false, {{1.3f, 0.25f, 12, 0.015f}, {1.2f, 0.05f, 8, 0.015f}}, 2, false},
    {240, true, {{0.7f, 0.25f, 12, 0.015f}, {0.8f, 0.05f, 8, 0.015f}}, 2, true},
    {280, false, {{1.5f, 0.25f, 12, 0.01f}, {1.4f, 0.05f, 12, 0.01f}}, 2, false},
    {280, true, {{0.5f, 0.25f, 12, 0.01f}, {0.6f, 0.05f, 12, 0.01f}}, 2, true},
};
// clang-format on

// Banners: 0.3 out, 0.15 above or below (not divided by the scale), 0.1
// back; their flames 0.2 further out and 0.95 behind.
constexpr float kBannerOut = 0.3f, kBannerRise = 0.15f, kBannerBack = -0.1f;
constexpr float kFlameRise = 0.2f, kFlameBack = -0.95f, kFlameSize = 0.5f;
constexpr float kBannerTilt = 0.0625f;

// Wings: a quarter above, tilted an eighth of a half-turn, near black.
constexpr float kWingLift = 0.25f;
constexpr float kWingTilt = 0.3926990f;
constexpr int32_t kWingShade = 2;
constexpr float kWingGrowth = 1.25f;
constexpr float kWingRoll = 0.0025f;
constexpr float kWingBreath = 0.001f;
constexpr int32_t kWingPulseFrames = 256;
constexpr int32_t kWingSparks = 64;

// Opens by itself once the body's shoulders are open; true once out.
bool Extend(float& w, const GSLastBoss& body) {
  if (body.workInt[B::kOpening] == 2) w += kExtendStep;
  if (w < 1.0f) return false;
  w = 1.0f;
  return true;
}

}  // namespace

void GSLastBossparts::MoveHand() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  const zet::ModelDrawBlock& m = modelBlock;
  float& w = workFloat[kOpenValue];
  int32_t& state = workInt[kState];
  const float s = BodyScale();
  const bool left = kind == kHandLeft;
  const float side = left ? 1.0f : -1.0f;
  workFloat[kOffsetX] = side * (-kHandIn * (1.0f - w) - kHandOut * w) / s;
  workFloat[kOffsetZ] = kHandBack / s;
  Place();
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    if (Extend(w, *body)) workInt[kFlag] = 2;
    if (workInt[kFlag] == 2) state = body->workInt[B::kState];
  } else if (state < B::kFirstBattle) {
    state = body->workInt[B::kState];
  } else if (state == B::kFirstBattle) {
    const int32_t f = workInt[kFrame] = body->workInt[B::kFrame];
    const plat::Vector3 muzzle{m.x + side * kHandMuzzle, m.y, m.z};
    for (const Volley& v : kVolleys) {
      if (v.frame != f || v.left != left) continue;
      Effect(kEffectPop, muzzle, 3);
      for (int32_t i = 0; i < v.count; ++i) {
        const Laser& l = v.lasers[i];
        new CEHomingLaser001(kHandLaserColour, kHomingChase, muzzle.x, 0.0f, muzzle.z, l.heading, l.speed, l.segments,
                             l.turn);
      }
      if (v.sound) Sound(kSeEnemyLaser2);
    }
  }
  if (body->workInt[B::kState] >= B::kRecentre) KillObject(this);
}

// Soaks shots from the start and is never destroyed; its flame burns
// harder as the body turns around.
void GSLastBossparts::MoveBanner() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  float& w = workFloat[kOpenValue];
  const float s = BodyScale();
  const bool left = kind == kBannerUpperLeft || kind == kBannerLowerLeft;
  const bool upper = kind == kBannerUpperLeft || kind == kBannerUpperRight;
  workFloat[kOffsetX] = (left ? -kBannerOut : kBannerOut) / s;
  workFloat[kOffsetY] = upper ? kBannerRise : -kBannerRise;
  workFloat[kOffsetZ] = kBannerBack / s;
  Place();
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (Extend(w, *body)) {
        if (kind == kBannerLowerRight) Sound(kSeMachine1);
        state = 2;
      }
      break;
    case 2:
      glowLevel = 3;
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, upper ? kFlameRise : -kFlameRise, kFlameBack, 0.0f,
                                   0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f, 0.0f);
      state = 3;
      break;
    case 3:
      glowLevel = 1;
      if (body->workInt[B::kState] == B::kTurnAround) {
        glowLevel = 3;
        state = 4;
      }
      break;
    default:
      glowLevel = 2;
      break;
  }
  m.yaw = m.roll = 0.0f;
  m.pitch = (upper ? kBannerTilt : -kBannerTilt) * kPi * w;
}

// Unfolds from nothing on top of the body in a burst of sparks and
// breathes; the first pair goes when the turn-around ends, the second when
// the body vanishes.
void GSLastBossparts::MoveWing() {
  const GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  const bool left = workInt[kIndex] == 0;
  const int32_t bodyState = body->workInt[B::kState];
  workFloat[kOffsetY] = kWingLift;
  workInt[kWingPulse] = kWingShade;
  m.red = m.green = m.blue = static_cast<float>(kWingShade) / 255.0f;
  m.alpha = 1.0f;
  m.pitch = kWingTilt;
  Place();
  if (state == 0) {
    const bool second = bodyState >= B::kFinalStart;
    SetModel(this, second ? (left ? kModelA5LastBossNewWingLeft : kModelA5LastBossNewWingRight)
                          : (left ? kModelA5LastBossWingLeft : kModelA5LastBossWingRight));
    // Once a pair.
    if (left != second) PlaySoundEffect(kSeZeroWing, 0);
    const float turn = body->GetYaw() / kPi;
    const float a = (left ? turn - 0.75f : turn + 0.75f) * kPi;
    for (int32_t i = 0; i < kWingSparks; ++i) {
      const float r1 = GameJitter(100, 64.0f), r2 = GameJitter(100, 64.0f), r3 = GameJitter(100, 64.0f);
      new CEnemyEffectCommon(this, kEffectSpark, m.x, m.y, m.z, 0.5f * SinF(a) + r1, r2 + 0.0001f, 0.5f * CosF(a) + r3,
                             second ? 1 : 4, 0.0f);
    }
    state = 1;
  } else if (state == 1) {
    m.scale += kExtendStep;
    if (m.scale > kWingGrowth) state = 2;
  } else {
    const float k = left ? 1.0f : -1.0f;
    const bool folding = f < kWingPulseFrames / 2;
    m.roll += (folding ? -kWingRoll : kWingRoll) * k;
    m.scale += folding ? -kWingBreath : kWingBreath;
    f = (f + 1) % kWingPulseFrames;
  }
  if (bodyState == B::kFinalStart || bodyState == B::kVanish) KillObject(this);
}
