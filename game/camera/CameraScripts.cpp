#include "game/camera/CameraScripts.h"

#include <iterator>

#include "engine/files/Log.h"
#include "engine/math/EngineMath.h"
#include "game/camera/Camera.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/ShipFace.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

using V3 = plat::Vector3;

constexpr V3 kOrigin{0.0f, 0.0f, 0.0f};

// What a script does on its first frame.
enum Setup : uint32_t {
  kEyeFromView = 1u << 0,
  kLookFromView = 1u << 1,
  kUpFromView = 1u << 2,
  kRememberFromView = 1u << 3,
  kSetEye = 1u << 4,  // the row's eye
  kSetUp = 1u << 5,   // the row's up vector
  kLookAtTarget = 1u << 6,
  kLookAtOrigin = 1u << 7,
  kScriptRunning = 1u << 8,  // sets gCameraScriptRunning: letterbox bars, fast-forward
  kSequenceHold = 1u << 9,   // the player takes no hits meanwhile
  kSphere = 1u << 10,        // clears every enemy bullet once, at the eye
};

enum class EndRule : uint8_t {
  kNever,       // only a mode change or the target's death ends it
  kAtFrame,     // frame == end frame
  kAfterFrame,  // frame > end frame
  kByMotion,    // the motion says when (scripts in stages)
};

enum Clears : uint8_t {
  kClearNone = 0,
  kClearScriptRunning = 1,
  kClearSequenceHold = 2,
  kClearBoth = 3,
};

// What a script does once gCameraMode has left 1.
enum class Superseded : uint8_t {
  kClearAndEnd,
  kEndOnly,
  kIgnored,
  kClearLaunchHoldAndEnd,
};

constexpr int8_t kNoPreset = -1;

// Work floats of the scripts.
enum ScriptFloat {
  kAngle = 0,
  kRadius = 1,
  kAngleB = 2,
  kHeight = 3,
  kDepth = 4,
  kPointX = 5,
  kPointY = 6,
  kPointZ = 7,
  kBaseY = 8,
  kRoll = 9,
};
constexpr int kFrame = 0;    // work int: frame counter
constexpr int kState = 1;    // work int: stage of the scripts in stages
constexpr int kStarted = 2;  // work int: 1 once the first frame's setup ran

// One frame of motion; true when a script in stages has reached its end.
using Motion = bool (*)(CEnemyCamera& c, int32_t frame, bool first);

struct ScriptRow {
  int16_t script;
  uint32_t setup;
  V3 eye;
  V3 up;
  int8_t frameStep;
  EndRule endRule;
  int16_t endFrame;
  int8_t endPreset;  // SetCameraMode(0, preset) at the end, or none
  uint8_t endClears;
  Superseded superseded;
  Motion motion;
};

// ---- motion helpers ----

V3 Plus(V3 a, float x, float y, float z) { return {a.x + x, a.y + y, a.z + z}; }

// Every frame the eye velocity becomes (p - eye) / k, so the eye eases to p.
void VelocityTo(CEnemyCamera& c, V3 p, float k) {
  const V3 e = c.Eye();
  c.SetEyeVelocity({(p.x - e.x) / k, (p.y - e.y) / k, (p.z - e.z) / k});
}
void SetVelocityY(CEnemyCamera& c, float vy) { c.velocityY = vy; }
void EaseLook(CEnemyCamera& c, V3 p, float k) {
  c.lookAt.x += (p.x - c.lookAt.x) / k;
  c.lookAt.y += (p.y - c.lookAt.y) / k;
  c.lookAt.z += (p.z - c.lookAt.z) / k;
}
float AtMost(float v, float limit) { return v > limit ? limit : v; }
float AtLeast(float v, float limit) { return v < limit ? limit : v; }
// The next frame counts as frame 0 of a new stage.
void NextStage(CEnemyCamera& c) {
  c.workInt[kState] += 1;
  c.workInt[kFrame] = -1;
}
float Sin(float halfTurns) { return SinF(halfTurns * kFloatPi); }
float Cos(float halfTurns) { return CosF(halfTurns * kFloatPi); }

// ---- area 1 ----

// The launch from the carrier: a long hold, two cuts, a pull-back.
bool Motion101(CEnemyCamera& c, int32_t f, bool) {
  const V3 t = c.TargetPosition();
  switch (c.workInt[kState]) {
    case 0:
      c.lookAt = t;
      c.modelBlock.y -= 0.005f;
      if (f >= 239) c.workInt[kState] = 1;  // 240 frames
      return false;
    case 1:
      c.SetEye({-5.0f, -4.0f, 4.0f});
      NextStage(c);
      return false;
    case 2:
      c.lookAt = t;
      if (f == 360) c.SetEye({-6.0f, -4.0f, 0.0f});
      if (f == 390) c.SetEye({-3.0f, -4.0f, 0.0f});
      if (f == 410) NextStage(c);
      return false;
    default:
      c.modelBlock.z -= 0.25f;
      return f >= 59;  // 60 frames
  }
}

bool Motion102(CEnemyCamera& c, int32_t f, bool) {
  VelocityTo(c, f < 60 ? V3{-12.0f, -4.0f, -1.0f} : V3{12.0f, 8.0f, -6.0f}, 64.0f);
  EaseLook(c, c.TargetPosition(), 32.0f);
  return false;
}

// A widening spiral around the target.
bool Motion103(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  float& a = c.workFloat[kAngle];
  float& h = c.workFloat[kHeight];
  float& d = c.workFloat[kDepth];
  EaseLook(c, t, 16.0f);
  c.up.x += 0.0001f;
  a += 0.025f;
  c.SetEye({t.x + 4.0f * kFloatPi * SinF(a), 2.0f + h, t.z + 4.0f * kFloatPi * CosF(a) + d});
  h += 0.01f;
  d += 0.01f;
  return false;
}

bool Motion105(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  const V3 e = c.Eye();
  c.velocityY = (-0.7f - e.y) / 32.0f;
  c.velocityZ = (-3.0f - e.z) / 32.0f;
  EaseLook(c, {t.x / 2.0f, t.y / 2.0f, t.z / 2.0f}, 32.0f);
  c.up = {0.3f, 0.7f, 0.2f};
  return false;
}

bool Motion106(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  EaseLook(c, t, 16.0f);
  c.up.x += 0.01f;
  VelocityTo(c, Plus(t, 2.0f, 5.0f, -10.0f), 16.0f);
  return false;
}

bool Motion107(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  EaseLook(c, t, 16.0f);
  c.up.x += 0.005f;
  VelocityTo(c, Plus(t, -3.0f, 10.0f, -10.0f), 16.0f);
  return false;
}

// ---- area 2 ----

bool Motion201(CEnemyCamera& c, int32_t f, bool) {
  c.SetEye(Plus(c.TargetPosition(), -15.0f, 35.0f, 20.0f));
  c.up = {0.0f, 1.0f, 0.1f};
  if (f > 16) c.lookAt.y += 0.8f;
  return false;
}

// The fortress: a long look, then a drop below it and a slow climb.
bool Motion202(CEnemyCamera& c, int32_t f, bool) {
  const V3 t = c.TargetPosition();
  if (f <= 240) {
    c.lookAt = t;
  } else {
    if (f == 241) {
      c.modelBlock.x -= 24.0f;
      c.modelBlock.y -= 12.0f;
    }
    c.SetEyeVelocity({0.02f, 0.04f, 0.0f});
    c.lookAt = Plus(t, 0.0f, -8.0f, 0.0f);
  }
  c.up = {0.0f, 1.0f, 0.5f};
  return false;
}

bool Motion203(CEnemyCamera& c, int32_t f, bool) {
  c.lookAt = c.TargetPosition();
  if (c.workInt[kState] == 0) {
    if (f == 140) NextStage(c);
    return false;
  }
  VelocityTo(c, {0.0f, 4.0f, 0.0f}, 32.0f);
  return f == 140;
}

bool Motion204(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  c.lookAt = t;
  VelocityTo(c, Plus(t, 0.0f, 3.0f, -6.0f), 32.0f);
  return false;
}

bool Motion205(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = c.TargetPosition();
  VelocityTo(c, {2.0f, 4.0f, 2.0f}, 32.0f);
  return false;
}

bool Motion206(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = c.TargetPosition();
  const V3 e = c.Eye();
  c.velocityX = (2.0f - e.x) / 32.0f;
  c.velocityY = (4.0f - e.y) / 32.0f;
  return false;
}

bool Motion207(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = c.TargetPosition();
  VelocityTo(c, {0.0f, 12.0f, -15.0f}, 256.0f);
  return false;
}

// Towards the point opposite the target at twice its distance.
bool Motion208(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  c.lookAt = t;
  VelocityTo(c, {-2.0f * t.x, -2.0f * t.y, -2.0f * t.z}, 256.0f);
  c.up = {6.0f, 1.0f, 0.0f};
  return false;
}

// Swings around the vertical axis through the origin.
bool Motion209(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = kOrigin;
  const V3 e = c.Eye();
  c.velocityX += e.x <= 0.0f ? 0.002f : -0.002f;
  c.velocityZ += e.z <= 0.0f ? 0.002f : -0.002f;
  return false;
}

// ---- area 3 ----

bool Motion301(CEnemyCamera& c, int32_t, bool first) {
  if (first) VelocityTo(c, {-10.0f, 8.0f, -30.0f}, 150.0f);  // kept constant
  c.lookAt = kOrigin;
  return false;
}

bool Motion302(CEnemyCamera& c, int32_t, bool) {
  const zet::CameraView& view = CurrentCameraView();
  c.lookAt = view.lookAt;
  c.rememberedEye = view.eye;
  EaseLook(c, kOrigin, 16.0f);
  const V3 r = c.rememberedEye;
  c.SetEyeVelocity({(0.0f - r.x) / 32.0f, (5.0f - r.y) / 32.0f, (-25.0f - r.z) / 32.0f});
  c.up.x -= 0.002f;
  return false;
}

bool Motion303(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = c.TargetPosition();
  c.modelBlock.z += (24.0f - c.modelBlock.z) / 32.0f;
  return false;
}

bool Motion304(CEnemyCamera& c, int32_t, bool) {
  c.lookAt = c.TargetPosition();
  c.SetEye(Plus(c.Eye(), 0.03f, -0.015f, 0.03f));
  return false;
}

// Looks at the target at the height it had when the script began.
bool Motion305(CEnemyCamera& c, int32_t, bool first) {
  const V3 t = c.TargetPosition();
  if (first) c.workFloat[kBaseY] = t.y;
  c.lookAt = {t.x, c.workFloat[kBaseY], t.z};
  c.SetEye(Plus(c.Eye(), -0.03f, 0.02f, 0.0f));
  return false;
}

bool Motion306(CEnemyCamera& c, int32_t f, bool first) {
  V3 q{c.workFloat[kPointX], c.workFloat[kPointY], c.workFloat[kPointZ]};
  if (first) q = {0.0f, -10.0f, 5.0f};
  if (c.workInt[kState] == 0) {
    if (f > 120) {
      NextStage(c);  // no look-at ease on the frame that changes stage
      return false;
    }
    q = Plus(q, 0.02f, 0.0f, -0.02f);
    c.workFloat[kPointX] = q.x;
    c.workFloat[kPointY] = q.y;
    c.workFloat[kPointZ] = q.z;
    VelocityTo(c, q, 16.0f);
    EaseLook(c, c.TargetPosition(), 16.0f);
    return false;
  }
  const V3 e = c.Eye();
  c.velocityX = (4.0f - e.x) / 64.0f;
  c.velocityY = (12.0f - e.y) / 128.0f;
  c.velocityZ += 0.01f;
  EaseLook(c, c.TargetPosition(), 16.0f);
  return f > 120;
}

// ---- area 4 ----

bool Motion401(CEnemyCamera& c, int32_t, bool first) {
  float& a = c.workFloat[kAngle];
  float& r = c.workFloat[kRadius];
  float& b = c.workFloat[kAngleB];
  c.modelBlock.x = r * Sin(a) - 2.0f;
  c.modelBlock.z = r * Cos(a) - 2.0f;
  if (first) {
    c.modelBlock.y = 30.0f;
  } else {
    c.modelBlock.y += (10.0f - c.modelBlock.y) / 256.0f;
  }
  a -= 0.001f;
  r = 32.0f * Sin(b) + (first ? 4.0f : -4.0f);
  b += 0.005f;
  EaseLook(c, kOrigin, 32.0f);
  return false;
}

bool Motion402(CEnemyCamera& c, int32_t f, bool) {
  if (f < 60) {
    VelocityTo(c, {-12.0f, -5.5f, 16.0f}, 16.0f);
  } else {
    VelocityTo(c, {-4.0f, 2.0f, -6.0f}, 64.0f);
  }
  EaseLook(c, c.TargetPosition(), 32.0f);
  return false;
}

// Two climbs with a halt between, then straight up.
bool Motion403(CEnemyCamera& c, int32_t f, bool) {
  c.lookAt = c.TargetPosition();
  switch (c.workInt[kState]) {
    case 0:
    case 1:
      if (f > 120) {
        c.SetEyeVelocity(kOrigin);
        NextStage(c);
      } else if (c.workInt[kState] == 0) {
        VelocityTo(c, {-12.0f, 170.0f, 2.0f}, 16.0f);
      } else {
        VelocityTo(c, {-6.0f, 175.0f, 11.0f}, 16.0f);
      }
      break;
    default:
      SetVelocityY(c, (200.0f - c.modelBlock.y) / 16.0f);
      break;
  }
  return false;
}

bool Motion405(CEnemyCamera& c, int32_t, bool) {
  VelocityTo(c, {0.0f, 30.0f, -15.0f}, 32.0f);
  c.velocityY = AtMost(c.velocityY, 0.1f);
  c.workFloat[kRoll] += 0.01f;
  c.up = {c.workFloat[kRoll], 1.0f, 0.0f};
  EaseLook(c, kOrigin, 32.0f);
  return false;
}

bool Motion406(CEnemyCamera& c, int32_t, bool) {
  const V3 t = c.TargetPosition();
  VelocityTo(c, {t.x - 7.0f, 8.0f, t.z - 12.0f}, 32.0f);
  c.velocityY = AtMost(c.velocityY, 0.1f);
  c.up.x += (0.5f - c.up.x) / 32.0f;
  EaseLook(c, t, 32.0f);
  return false;
}

bool Motion408(CEnemyCamera& c, int32_t f, bool) {
  EaseLook(c, c.TargetPosition(), 32.0f);
  if (c.workInt[kState] == 0) {
    VelocityTo(c, {7.0f, 4.0f, -10.0f}, 16.0f);
    if (f >= 89) NextStage(c);  // 90 frames
    return false;
  }
  VelocityTo(c, {7.0f, 4.0f, 20.0f}, 16.0f);
  return f >= 70;
}

bool Motion409(CEnemyCamera& c, int32_t, bool first) {
  float& a = c.workFloat[kAngle];
  float& h = c.workFloat[kHeight];
  if (first) {
    h = 4.0f;
    a = 0.75f;
  }
  VelocityTo(c, {9.0f * Sin(a), h, 12.0f * Cos(a)}, 16.0f);
  a += 0.005f;
  h += 0.03f;
  EaseLook(c, c.TargetPosition(), 32.0f);
  return false;
}

// ---- area 5 ----

bool Motion501(CEnemyCamera& c, int32_t, bool) {
  c.modelBlock.y += 0.1f;
  c.lookAt = kOrigin;
  return false;
}

bool Motion502(CEnemyCamera& c, int32_t f, bool) {
  VelocityTo(c, f < 60 ? V3{12.0f, 6.0f, 16.0f} : V3{-12.0f, 6.0f, -2.0f}, 64.0f);
  EaseLook(c, c.TargetPosition(), 32.0f);
  return false;
}

bool Motion503(CEnemyCamera& c, int32_t f, bool) {
  if (f < 150) {
    c.velocityX += 0.001f;
    c.velocityZ += 0.001f;
    EaseLook(c, c.TargetPosition(), 128.0f);
  } else {
    VelocityTo(c, {8.0f, 6.0f, -16.0f}, 16.0f);
    EaseLook(c, {0.0f, 0.0f, 30.0f}, 32.0f);
  }
  return false;
}

// An opening spiral that sinks towards the target.
bool Motion504(CEnemyCamera& c, int32_t, bool first) {
  const V3 t = c.TargetPosition();
  float& a = c.workFloat[kAngle];
  float& r = c.workFloat[kRadius];
  if (first) {
    a = 1.0f;
    r = 0.0f;
  }
  c.modelBlock.x = r * Sin(a);
  c.modelBlock.z = r * Cos(a);
  r += 0.03f;
  a += 0.002f;
  SetVelocityY(c, AtLeast((t.y - 10.0f - c.modelBlock.y) / 32.0f, -0.05f));
  EaseLook(c, t, 32.0f);
  return false;
}

// The circle around a destroyed boss.
bool Motion505(CEnemyCamera& c, int32_t, bool first) {
  float& a = c.workFloat[kAngle];
  if (first) {
    a = 0.9f;
  } else {
    a += 0.002f;
  }
  c.modelBlock.x = 15.0f * Sin(a);
  c.modelBlock.z = 15.0f * Cos(a);
  EaseLook(c, c.TargetPosition(), 32.0f);
  return false;
}

bool Motion506(CEnemyCamera& c, int32_t f, bool first) {
  const V3 t = c.TargetPosition();
  float& a = c.workFloat[kAngle];
  if (first) a = 0.9f;
  c.modelBlock.x = 15.0f * Sin(a);
  c.modelBlock.z = 15.0f * Cos(a);
  const float y = c.modelBlock.y;
  // From 600 to 1139 the height keeps its last velocity.
  if (f < 600) SetVelocityY(c, AtMost((t.y + 5.0f - y) / 32.0f, 0.01f));
  if (f < 1140) {
    EaseLook(c, t, 32.0f);
    a = AtMost(a + 0.001f, 1.25f);
  } else if (f < 1200) {
    EaseLook(c, Plus(t, 2.0f, 1.0f, 8.0f), 256.0f);
    SetVelocityY(c, (t.y - y) / 16.0f);
  } else {
    EaseLook(c, {0.0f, 0.0f, 6.0f}, 256.0f);
    SetVelocityY(c, f < 1320 ? (t.y - 2.0f - y) / 16.0f : (t.y + 12.0f - y) / 64.0f);
  }
  return false;
}

bool Motion507(CEnemyCamera& c, int32_t f, bool first) {
  const V3 t = c.TargetPosition();
  float& a = c.workFloat[kAngle];
  float& radius = c.workFloat[kRadius];
  if (first) {
    radius = 20.0f;
    a = 0.75f;
  }
  c.modelBlock.x = t.x + radius * Sin(a);
  c.modelBlock.z = t.z + radius * Cos(a);
  a += AtMost((3.0f - a) / 32.0f, 0.005f);
  SetVelocityY(c, f < 60 ? (-6.0f - c.modelBlock.y) / 64.0f : (16.0f - c.modelBlock.y) / 64.0f);
  EaseLook(c, t, 32.0f);
  return false;
}

// 508 and 509 creep towards opposite corners at a capped speed.
bool Motion508(CEnemyCamera& c, int32_t, bool) {
  const V3 e = c.Eye();
  c.velocityX = AtLeast((-20.0f - e.x) / 2.0f, -0.05f);
  c.velocityY = AtMost((10.0f - e.y) / 2.0f, 0.05f);
  c.velocityZ = AtMost((20.0f - e.z) / 2.0f, 0.05f);
  c.up.x += 0.001f;
  EaseLook(c, c.TargetPosition(), 16.0f);
  return false;
}

bool Motion509(CEnemyCamera& c, int32_t, bool) {
  const V3 e = c.Eye();
  c.velocityX = AtMost((20.0f - e.x) / 2.0f, 0.05f);
  c.velocityY = AtMost((10.0f - e.y) / 2.0f, 0.05f);
  c.velocityZ = AtLeast((-20.0f - e.z) / 2.0f, -0.05f);
  c.up.x -= 0.002f;
  EaseLook(c, c.TargetPosition(), 16.0f);
  return false;
}

// ---- opening and title ----

bool Motion801(CEnemyCamera& c, int32_t, bool) {
  float& a = c.workFloat[kAngle];
  a += 0.001f;
  c.modelBlock.x = 16.0f * Sin(a);
  c.modelBlock.z = 16.0f * Cos(a);
  c.modelBlock.y -= 0.05f;
  return false;
}

bool Motion802(CEnemyCamera& c, int32_t, bool) {
  float& a = c.workFloat[kAngle];
  a -= 0.001f;
  c.modelBlock.x = 32.0f * Sin(a);
  c.modelBlock.z = 32.0f * Cos(a);
  SetVelocityY(c, AtMost((160.0f - c.modelBlock.y) / 32.0f, 0.1f));
  return false;
}

bool Still(CEnemyCamera&, int32_t, bool) { return false; }

constexpr V3 kNone{0.0f, 0.0f, 0.0f};
constexpr uint32_t kSeq = kScriptRunning | kSequenceHold;
using E = EndRule;
using S = Superseded;

// clang-format off
constexpr ScriptRow kScripts[] = {
  // script setup                                                                eye                  up                  step end             frame preset     clears               superseded
  {101, kSetEye,                                                                 {0, 0.65f, -0.3f},  kNone,              1, E::kByMotion,   0,   0,         kClearNone,          S::kIgnored,      Motion101},
  {102, kEyeFromView | kLookFromView | kSeq,                                     kNone,              kNone,              2, E::kAfterFrame, 420, 0,         kClearBoth,          S::kClearAndEnd,  Motion102},
  {103, kLookFromView | kRememberFromView | kUpFromView,                         kNone,              kNone,              1, E::kAfterFrame, 200, kNoPreset, kClearBoth,          S::kClearAndEnd,  Motion103},
  {105, kSequenceHold | kSphere | kLookFromView | kRememberFromView,             kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion105},
  {106, kSequenceHold | kSphere | kLookFromView | kRememberFromView | kSetUp | kScriptRunning,
                                                                                 kNone,              {-0.3f, 1, 0},      1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion106},
  {107, kSequenceHold | kSphere | kLookFromView | kRememberFromView | kSetUp,   kNone,              {-0.1f, 1, 0},      1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion107},
  {201, kLookAtTarget,                                                           kNone,              kNone,              1, E::kAfterFrame, 60,  kNoPreset, kClearNone,          S::kIgnored,      Motion201},
  {202, 0,                                                                       kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion202},
  {203, 0,                                                                       kNone,              kNone,              1, E::kByMotion,   0,   0,         kClearNone,          S::kClearAndEnd,  Motion203},
  {204, kEyeFromView,                                                            kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kEndOnly,      Motion204},
  {205, kEyeFromView,                                                            kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kEndOnly,      Motion205},
  {206, kEyeFromView,                                                            kNone,              kNone,              1, E::kAtFrame,    100, 0,         kClearNone,          S::kEndOnly,      Motion206},
  {207, kEyeFromView,                                                            kNone,              kNone,              1, E::kAtFrame,    300, 1,         kClearBoth,          S::kClearAndEnd,  Motion207},
  {208, kEyeFromView,                                                            kNone,              kNone,              1, E::kAtFrame,    300, 1,         kClearBoth,          S::kClearAndEnd,  Motion208},
  {209, kSeq | kSetEye,                                                          {6, 8, 16},         kNone,              1, E::kAtFrame,    300, kNoPreset, kClearNone,          S::kClearAndEnd,  Motion209},
  {301, kScriptRunning | kSetEye | kSetUp,                                       {12, -8, 20},       {0.5f, 1, 0},       1, E::kAtFrame,    300, 0,         kClearBoth,          S::kClearAndEnd,  Motion301},
  {302, kSetUp,                                                                  kNone,              {0.4f, 1, 0},       1, E::kAfterFrame, 400, 0,         kClearNone,          S::kClearAndEnd,  Motion302},
  {303, kSetEye | kLookAtTarget | kSetUp,                                        {-20, -25, -20},    {0.3f, 1, 0},       1, E::kAfterFrame, 179, 0,         kClearNone,          S::kClearAndEnd,  Motion303},
  {304, kSetEye | kLookAtTarget | kSetUp,                                        {-20, 15, 0},       {0.1f, 1, 0},       1, E::kAfterFrame, 699, 0,         kClearNone,          S::kClearAndEnd,  Motion304},
  {305, kSetEye | kLookAtTarget | kSetUp,                                        {18, 2, 0},         {0.3f, 1, 0},       1, E::kAfterFrame, 469, 0,         kClearNone,          S::kClearLaunchHoldAndEnd, Motion305},
  {306, kLookFromView | kRememberFromView | kEyeFromView | kScriptRunning | kSetUp,
                                                                                 kNone,              {-0.3f, 1, 0},      1, E::kByMotion,   0,   4,         kClearSequenceHold,  S::kIgnored,      Motion306},
  {401, kSeq | kLookFromView | kSetUp,                                           kNone,              {-0.5f, 1, 0},      1, E::kAtFrame,    360, 0,         kClearBoth,          S::kClearAndEnd,  Motion401},
  {402, kSeq | kLookFromView,                                                    kNone,              kNone,              2, E::kAfterFrame, 480, 0,         kClearBoth,          S::kClearAndEnd,  Motion402},
  {403, kSetUp | kSeq,                                                           kNone,              {0, 1, 0},          1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion403},
  {405, kSeq,                                                                    kNone,              kNone,              1, E::kAtFrame,    300, kNoPreset, kClearNone,          S::kClearAndEnd,  Motion405},
  {406, kSeq | kUpFromView,                                                      kNone,              kNone,              1, E::kAtFrame,    600, kNoPreset, kClearNone,          S::kClearAndEnd,  Motion406},
  {408, kSeq,                                                                    kNone,              kNone,              1, E::kByMotion,   0,   0,         kClearBoth,          S::kClearAndEnd,  Motion408},
  {409, kSeq,                                                                    kNone,              kNone,              1, E::kAtFrame,    600, 0,         kClearBoth,          S::kClearAndEnd,  Motion409},
  {501, kScriptRunning | kSetEye | kSetUp,                                       {-20, -30, 20},     {0, 1, 0},          1, E::kAtFrame,    300, 0,         kClearBoth,          S::kClearAndEnd,  Motion501},
  {502, kEyeFromView | kLookFromView | kSeq,                                     kNone,              kNone,              2, E::kAfterFrame, 420, 0,         kClearBoth,          S::kClearAndEnd,  Motion502},
  {503, kSeq | kLookFromView,                                                    kNone,              kNone,              1, E::kAfterFrame, 240, kNoPreset, kClearBoth,          S::kEndOnly,      Motion503},
  {504, kLookAtOrigin | kSetUp | kSetEye | kSeq,                                 {0, 20, 0},         {0.3f, 1, 0},       1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion504},
  {505, kLookAtTarget | kSetUp | kSeq,                                           kNone,              {-0.1f, 1, 0},      1, E::kAtFrame,    360, kNoPreset, kClearNone,          S::kEndOnly,      Motion505},
  {506, kLookFromView | kRememberFromView | kSeq,                                kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion506},
  {507, kEyeFromView | kLookFromView | kSeq,                                     kNone,              kNone,              2, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion507},
  {508, kSeq | kLookFromView | kUpFromView,                                      kNone,              kNone,              1, E::kAfterFrame, 239, kNoPreset, kClearBoth,          S::kClearAndEnd,  Motion508},
  {509, kSeq | kLookFromView | kUpFromView,                                      kNone,              kNone,              1, E::kNever,      0,   kNoPreset, kClearNone,          S::kClearAndEnd,  Motion509},
  {801, kLookAtOrigin | kSetUp | kSetEye,                                        {0, 12, -16},       {0.3f, 1, 0},       1, E::kNever,      0,   kNoPreset, kClearNone,          S::kIgnored,      Motion801},
  {802, kLookAtOrigin | kSetUp | kSetEye,                                        {-12, -4, -8},      {0, 1, 0},          1, E::kNever,      0,   kNoPreset, kClearNone,          S::kIgnored,      Motion802},
  {999, kLookAtOrigin | kSetUp | kSetEye,                                        {0, 0, -16},        {0, 1, 0},          1, E::kAtFrame,    1,   kNoPreset, kClearNone,          S::kClearAndEnd,  Still},
};
// clang-format on

static_assert(std::size(kScripts) == 40);

const ScriptRow* FindScript(int32_t script) {
  for (const ScriptRow& row : kScripts) {
    if (row.script == script) return &row;
  }
  return nullptr;
}

void FirstFrame(CEnemyCamera& c, const ScriptRow& row) {
  const zet::CameraView& view = CurrentCameraView();
  const uint32_t s = row.setup;
  if (s & kEyeFromView) c.SetEye(view.eye);
  if (s & kLookFromView) c.lookAt = view.lookAt;
  if (s & kUpFromView) c.up = view.up;
  if (s & kRememberFromView) c.rememberedEye = view.eye;
  if (s & kSetEye) c.SetEye(row.eye);
  if (s & kSetUp) c.up = row.up;
  if (s & kLookAtTarget) c.lookAt = c.TargetPosition();
  if (s & kLookAtOrigin) c.lookAt = kOrigin;
  if (s & kScriptRunning) gCameraScriptRunning = 1;
  if (s & kSequenceHold) SetPlayerSequenceHold(1);
  if (s & kSphere) {
    if (const auto clear = GetPlayHooks().clearWholeField) clear(c.Eye());
  }
}

bool EndRuleMet(const ScriptRow& row, int32_t frame) {
  switch (row.endRule) {
    case EndRule::kAtFrame:
      return frame == row.endFrame;
    case EndRule::kAfterFrame:
      return frame > row.endFrame;
    default:
      return false;
  }
}

void End(CEnemyCamera& c, const ScriptRow& row) {
  if (row.endPreset != kNoPreset) SetCameraMode(kCameraPlay, row.endPreset);
  if (row.endClears & kClearScriptRunning) gCameraScriptRunning = 0;
  if (row.endClears & kClearSequenceHold) SetPlayerSequenceHold(0);
  KillObject(&c);
}

}  // namespace

bool IsCameraScript(int32_t script) { return FindScript(script) != nullptr; }

void RunCameraScript(CEnemyCamera& c) {
  const ScriptRow* row = FindScript(c.script);
  if (row == nullptr) {
    zet::WriteLogF("CEnemyCamera\tUnknown script;\t%d", c.script);
    KillObject(&c);
    return;
  }

  // Another mode took over.
  if (row->superseded != Superseded::kIgnored && gCameraMode != kCameraScript) {
    if (row->superseded == Superseded::kClearAndEnd) c.ClearSequenceFlags();
    if (row->superseded == Superseded::kClearLaunchHoldAndEnd) SetPlayerLaunchHold(0);
    KillObject(&c);
    return;
  }

  int32_t& frame = c.workInt[kFrame];
  const bool first = c.workInt[kStarted] == 0;
  if (first) {
    c.workInt[kStarted] = 1;
    FirstFrame(c, *row);
  }
  const bool stagesDone = row->motion(c, frame, first);
  if (stagesDone || EndRuleMet(*row, frame)) End(c, *row);
  frame += row->frameStep;
}
