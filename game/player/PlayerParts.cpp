/*
 * Builds the ship's model from separate parts and moves them each frame to match the ship's state.
 * Making the body makes the others in turn, first waist and shoulders, then legs and arms, each
 * parented to the part above it, while the ring and its arrow follow by copying the ship's
 * position. Move finds the ship at the top of the owner chain and rebuilds the pose from the two
 * tables, transformBlend, and the lean, swing and rifle values set by the form routines. The
 * recoil object is parented to the ship and pushes the ship itself back.
 */
#include "game/player/PlayerParts.h"

#include <algorithm>

#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerSlots.h"
#include "game/player/WeaponStandIns.h"
#include "game/scenes/SceneLooks.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

// clang-format off
const PartPose PartFighterPose[10] = {
    {{0, 0, 0}, {0, 0, 0}},        {{0, 0, 0}, {0, 0, 0}},
    {{-1.3f, 0, 0}, {0, 0, 0}},    {{1.3f, 0, 0}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}},        {{0, 0, 0}, {0, 0, 0}},
    {{-0.6f, 0, -0.25f}, {0.08f, 0, 0}}, {{0.6f, 0, -0.25f}, {0.08f, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}},        {{0, 0, 0}, {0, 0, 0}},
};
// Indexed by part kind, like the fighter table. Positions are stored at twice their size because
// MovePose halves them: an x of -2.0 here puts the part at -1.0 once transformBlend is 1.
// Rotations are pitch, yaw and roll in half-turns.
const PartPose PartArmerPose[10] = {
    {{0, 0, 0}, {0, 0, 0}},              {{0, 0, 0}, {-0.25f, 0, 0}},
    {{-2.0f, 0, 0}, {0, -0.5f, -0.1f}},  {{2.0f, 0, 0}, {0, 0.5f, -0.1f}},
    {{0, 0, 0}, {0, -0.15f, 0}},         {{0, 0, 0}, {0, 0.15f, 0}},
    {{-0.8f, 0, -0.45f}, {0, 0, 0}},     {{0.8f, 0, -0.45f}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}},              {{0, 0, 0}, {0, 0, 0}},
};
// clang-format on

namespace {

// Work data.
constexpr int kFrame = 0;
// 0 before the first Move, 1 while the cold launch is counted, 2 once the glow is back.
constexpr int kGlowStep = 1;
// First of three work floats in a row that keep the part's position relative to its parent.
constexpr int kLocalX = 11;

// The swing of each arm (pitch) and shoulder (yaw) by the swing of the
// combo: from the first angle to the second, half-turns.
struct SwingRange {
  float start, end;
};
// The rows are the limb numbers that MovePose passes to its swing helper and the columns are
// swingKind 1 to 3. The left shoulder's entries join up: swing 2 starts at the -0.15 where swing 1
// ends, and swing 3 at the 1.15 where swing 2 ends.
constexpr SwingRange kSwing[4][3] = {
    {{0.1f, 0.1f}, {0.1f, -0.1f}, {-0.25f, 0.25f}},        // left arm
    {{-0.1f, 0.1f}, {0.25f, 0.1f}, {-0.25f, 0.25f}},       // right arm
    {{-0.15f, -0.15f}, {-0.15f, 1.15f}, {1.15f, -0.15f}},  // left shoulder
    {{0.15f, -1.15f}, {-0.15f, 0.15f}, {0.15f, -1.15f}},   // right shoulder
};

constexpr int32_t kGlowBody = 1;
constexpr int32_t kGlowArm = 4;
constexpr int32_t kGlowLeg = 1;
// The first area's launch: the engine glows are out this long.
constexpr int32_t kLaunchGlowFrames = 420;

// 32 glow dots along each arm, 0.075 apart.
constexpr int kArmGlowDots = 32;
constexpr float kArmGlowSpacing = 0.075f;

constexpr float kRingStep = 0.25f;
constexpr float kRingFull = 3.8f;
constexpr float kRingTurn = 0.05f;

// The ship the part belongs to: the top of its owner chain.
const CEnemyPlayer* ShipOf(CEnemyGlobal* part) { return dynamic_cast<const CEnemyPlayer*>(GetRootOwner(part)); }

// The ribbon trailing from the back of the body.
void MakeBodyEffect(CEnemyGlobal* body) {
  new CEnemyEffectCommon(body, kEffectRibbonHeadSteered, 0.0f, -0.2f, -0.6f, 0.0f, 0.0f, 0.0f, 0, 1.2f);
}

// A glow anchor on a part.
struct GlowAnchor {
  plat::Vector3 local;
  plat::Vector3 velocity;
  float size;
  int32_t cell;
};
void MakeGlowHolder(CEnemyGlobal* part, const GlowAnchor& g) {
  MakeGlowAnchorHolder(part, g.local, g.velocity, g.size, g.cell);
}

float Mix(float armer, float fighter, float a) { return a * armer + (1.0f - a) * fighter; }

// The tilt a part takes from a lean of -1 to 1, blended with its own angle.
float Tilt(float own, float lean, float amount) {
  if (lean < 0.0f) return kPi * (own * (1.0f - lean) - amount * lean);
  if (lean > 0.0f) return -kPi * (own * (1.0f - lean) + amount * lean);
  return own;
}

}  // namespace

// Owner and parent are separate links. The ring and arrow get no parent, since they place
// themselves from the ship's position, but they still need the owner link for ShipOf to find the
// ship. They return early, without child parts or glow.
CEnemyPlayerParts::CEnemyPlayerParts(CEnemyGlobal* parent, int32_t partKind) : CEnemyRender3D(0), kind(partKind) {
  if (kind != kPartRing && kind != kPartRingArrow) SetParent(this, parent);
  SetOwner(parent, this, 1);
  hitFlags = HitFlags{};
  const int32_t type = gGameState != nullptr ? gGameState->type : 0;
  if (kind == kPartRing || kind == kPartRingArrow) {
    SetModel(this, kind == kPartRing ? kModelPlayerRing : kModelPlayerRingArrow);
    modelBlock.scale = 0.0f;
    modelBlock.blendMode = zet::kBlendAlpha;
    modelBlock.red = modelBlock.green = modelBlock.blue = modelBlock.alpha = 1.0f;
    modelBlock.fog = 0;
    return;
  }
  // The models of each ship type are numbered in the order of the part kinds, so reordering the
  // kinds would give parts the wrong model. Without a game state the type counts as 0.
  if (type == 0) SetModel(this, kModelPlayerParts + kind);
  if (type == 1) SetModel(this, kModelPlayerPartsAppendix + kind);
  switch (kind) {
    case kPartBody:
      new CEnemyPlayerParts(this, kPartWaist);
      new CEnemyPlayerParts(this, kPartLeftShoulder);
      new CEnemyPlayerParts(this, kPartRightShoulder);
      MakeBodyEffect(this);
      break;
    case kPartWaist:
      new CEnemyPlayerParts(this, kPartLeftLeg);
      new CEnemyPlayerParts(this, kPartRightLeg);
      break;
    case kPartLeftArm:
    case kPartRightArm:
      // Dot 0 sits at the arm's origin and dot 31 at 31 * 0.075 = 2.325 along its z axis. The last
      // argument hands each dot its index.
      for (int i = 0; i < kArmGlowDots; ++i) {
        new CEnemyEffectPlayer(this, kPlayerEffectGlowAnchor, 0.0f, 0.0f, kArmGlowSpacing * static_cast<float>(i), 0.0f,
                               0.0f, static_cast<float>(i));
      }
      break;
    case kPartLeftShoulder:
      new CEnemyPlayerParts(this, kPartLeftArm);
      break;
    case kPartRightShoulder:
      new CEnemyPlayerParts(this, kPartRightArm);
      break;
    default:
      break;
  }
  MakeGlowAnchor(false);
  glowLevel = OwnGlowLevel();
}

// Shared by the constructor and StepGlowRestart, so a restart brings back the same level. The
// kinds with a level above 0 must match those handled in MakeGlowAnchor, because the restart skips
// any part whose level is 0.
int32_t CEnemyPlayerParts::OwnGlowLevel() const {
  switch (kind) {
    case kPartBody:
      return kGlowBody;
    case kPartLeftArm:
    case kPartRightArm:
      return kGlowArm;
    case kPartLeftLeg:
    case kPartRightLeg:
      return kGlowLeg;
    default:
      return 0;
  }
}

// The engine glow of the body, the arms and the legs. The right leg's is a
// hair further out when it is made again after the launch.
void CEnemyPlayerParts::MakeGlowAnchor(bool rebuilt) {
  switch (kind) {
    case kPartBody:
      MakeGlowHolder(this, {{0.0f, 0.0f, -0.6f}, {0.0f, 0.0f, 0.0f}, 1.0f, 0});
      break;
    case kPartLeftArm:
    case kPartRightArm:
      MakeGlowHolder(this, {{0.0f, 0.05f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.2f, 1});
      break;
    case kPartLeftLeg:
      MakeGlowHolder(this, {{-0.021f, 0.0f, -0.8f}, {1.0f, 0.0f, 0.0f}, 0.6f, 0});
      break;
    case kPartRightLeg:
      MakeGlowHolder(this, {{rebuilt ? 0.021f : 0.02f, 0.0f, -0.8f}, {1.0f, 0.0f, 0.0f}, 0.6f, 0});
      break;
    default:
      break;
  }
}

void CEnemyPlayerParts::Move() {
  const CEnemyPlayer* ship = ShipOf(this);
  // Without a ship at the top of the owner chain the part is left as it stands.
  if (ship == nullptr) return;
  if (kind == kPartRing) {
    MoveRing(*ship);
  } else if (kind == kPartRingArrow) {
    MoveRingArrow(*ship);
  } else {
    MovePose(*ship);
  }
}

void CEnemyPlayerParts::MovePose(const CEnemyPlayer& ship) {
  zet::ModelDrawBlock& b = modelBlock;
  const float a = ship.transformBlend;
  const PartPose& fighter = PartFighterPose[kind];
  const PartPose& armer = PartArmerPose[kind];
  float* local = &workFloat[kLocalX];
  // The pose is written afresh from the tables on each Move, so the leans and swings added below
  // do not pile up from frame to frame.
  for (int i = 0; i < 3; ++i) local[i] = 0.5f * Mix(armer.position[i], fighter.position[i], a);
  b.x = local[0];
  b.y = local[1];
  b.z = local[2];
  b.pitch = kPi * Mix(armer.rotation[0], fighter.rotation[0], a);
  b.yaw = kPi * Mix(armer.rotation[1], fighter.rotation[1], a);
  b.roll = kPi * Mix(armer.rotation[2], fighter.rotation[2], a);

  const float bankLean = ship.bank;
  // The 0.45 is tied to kRollEnd. A roll that starts at bank -1 (0.45 half-turns) runs to about
  // 3.4444, where 0.45 * 3.4444 = 1.55 half-turns the other way is the same attitude, so
  // StepBankAndRoll can set bank back to -1 without a visible jump. Changing one number alone
  // would break that.
  if (ship.form == kFormFighter && kind == kPartBody) b.roll = Tilt(b.roll, bankLean, 0.45f);
  if (ship.form == kFormArmer) {
    const int32_t s = ship.swingKind;
    const float p = ship.swingProgress;
    const bool rifle = ship.rifleLevel >= 1;
    // Callers check that s is not 0, and the clamp keeps the column inside the table. For limb 2
    // in swing 2 at progress 0.5, the result is -0.15 * 0.5 + 1.15 * 0.5 = 0.5 half-turns. After a
    // swing StepSaber lowers the progress while swingKind still stands, which winds the limb back
    // along the same path.
    const auto swing = [&](int limb) {
      const SwingRange& r = kSwing[limb][std::clamp(s, 1, 3) - 1];
      return kPi * (r.start * (1.0f - p) + r.end * p);
    };
    switch (kind) {
      case kPartWaist:
        b.roll = Tilt(b.roll, bankLean, 0.05f);
        break;
      case kPartLeftArm:
        // A swing takes precedence over the rifle pose. Holding the rifle sets swingKind to 0 in
        // UpdateBusterRifle, which lets the second branch through.
        if (s != 0) {
          b.pitch = swing(0);
        } else if (rifle) {
          // Both terms carry -0.5, so the arm is a quarter turn round whatever the progress is.
          b.yaw = kPi * (-0.5f * (1.0f - p) - 0.5f * p);
        }
        break;
      case kPartRightArm:
        if (s != 0) {
          b.pitch = swing(1);
        } else if (rifle) {
          b.yaw = kPi * (0.5f * p + 0.5f * (1.0f - p));
        }
        break;
      case kPartLeftShoulder:
        if (s != 0) {
          b.yaw = swing(2);
        } else if (rifle) {
          // The shoulder does follow the progress, from -0.15 to 0.5 half-turns. UpdateBusterRifle
          // adds 0.125 a frame while the button is held, so raising it from 0 takes eight frames.
          b.yaw = kPi * (-0.15f * (1.0f - p) + 0.5f * p);
        }
        break;
      case kPartRightShoulder:
        if (s != 0) {
          b.yaw = swing(3);
        } else if (rifle) {
          b.yaw = kPi * (0.15f * (1.0f - p) - 0.5f * p);
        }
        break;
      case kPartLeftLeg:
      case kPartRightLeg: {
        const float y = b.yaw, q = b.pitch;
        if (bankLean < 0.0f) b.yaw = -kPi * ((1.0f - bankLean) * y - 0.15f * bankLean);
        if (bankLean > 0.0f) b.yaw = kPi * ((1.0f - bankLean) * y + 0.15f * bankLean);
        const float d = ship.pitchLean;
        if (d < 0.0f) b.pitch = kPi * ((1.0f - d) * q - 0.25f * d);
        if (d > 0.0f) b.pitch = -kPi * ((1.0f - d) * q + 0.25f * d);
        break;
      }
      default:
        break;
    }
  }
  // The angles and position above are relative to the parent, so they must all be settled before
  // this call.
  ApplyParentTransform();
  if (CurrentSceneLooks().shipStartsCold) StepGlowRestart();
}

// The ship is carried out of the carrier with its engines cold.
void CEnemyPlayerParts::StepGlowRestart() {
  int32_t& step = workInt[kGlowStep];
  // The constructor has already set the level, so the first Move puts it out again. The next 420
  // Moves are counted, and on the last of them the level and the anchors come back.
  if (step == 0) {
    glowLevel = 0;
    step = 1;
  } else if (step == 1) {
    if (++workInt[kFrame] == kLaunchGlowFrames) {
      glowLevel = OwnGlowLevel();
      if (glowLevel != 0) MakeGlowAnchor(true);
      step = 2;
    }
  }
}

// Turns slowly and grows to full size in 16 frames as the ship turns into
// the armer; shrinks away as it turns back.
void CEnemyPlayerParts::MoveRing(const CEnemyPlayer& ship) {
  zet::ModelDrawBlock& b = modelBlock;
  const plat::Vector3 p = ship.GetPosition();
  b.x = p.x;
  b.y = p.y;
  b.z = p.z;
  yawVelocity = kRingTurn;
  const bool growing = ship.form == kFormToArmer || ship.form == kFormArmer;
  // From 0, fifteen steps reach 3.75 and the clamp cuts the sixteenth to 3.8. The clamp at 0 keeps
  // the scale from turning negative in fighter form, where the step is taken off every frame.
  b.scale = std::clamp(b.scale + (growing ? kRingStep : -kRingStep), 0.0f, kRingFull);
}

void CEnemyPlayerParts::MoveRingArrow(const CEnemyPlayer& ship) {
  zet::ModelDrawBlock& b = modelBlock;
  const plat::Vector3 p = ship.GetPosition();
  b.x = p.x;
  b.y = p.y;
  b.z = p.z;
  // The arrow takes the ship's yaw directly and so points where the ship faces, unlike the ring,
  // which spins at its own rate.
  b.yaw = ship.GetYaw();
  const bool growing = ship.form == kFormToArmer || ship.form == kFormArmer;
  b.scale = std::clamp(b.scale + (growing ? kRingStep : -kRingStep), 0.0f, kRingFull);
}

// ---- the rifle's recoil ----

namespace {

constexpr int kRecoilState = 1;
constexpr int kRecoilHeading = 11;
constexpr int kRecoilSpeed = 12;

}  // namespace

// Made by UpdateBusterRifle at the moment the rifle reaches full charge. The parent link is how
// MoveRecoil finds the ship to push.
CEnemyPlayerForcedMovement::CEnemyPlayerForcedMovement(CEnemyPlayer* player) : CEnemyRender3D(0) {
  SetParent(this, player);
  SetModel(this, kModelPlaceholder);
  hitFlags = HitFlags{};
}

void CEnemyPlayerForcedMovement::Move() {
  if (kind == 0) MoveRecoil();
}

// About 2.5 units straight back over 18 frames; a step that would leave
// the ship's field is skipped whole.
void CEnemyPlayerForcedMovement::MoveRecoil() {
  auto* ship = dynamic_cast<CEnemyPlayer*>(GetParent(this));
  if (ship == nullptr) {
    KillObject(this);
    return;
  }
  float& heading = workFloat[kRecoilHeading];
  float& speed = workFloat[kRecoilSpeed];
  if (workInt[kRecoilState] == 0) {
    // The heading is taken once, on the first Move, so turning the ship during the recoil does not
    // bend its path.
    heading = ship->GetYaw();
    speed = 0.5f;
    workInt[kRecoilState] = 1;
  } else {
    // The steps run 0.5, 0.4, 0.32 and so on. The eighteenth is about 0.011, and the next would be
    // 0.009, under the limit, so the object dies before making it.
    speed *= 0.8f;
    if (speed <= 0.01f) {
      KillObject(this);
      return;
    }
  }
  const float dx = -speed * SinF(heading), dz = -speed * CosF(heading);
  // The speed decays even when a step is refused, so distance lost at the edge of the field is not
  // made up later.
  if (ship->CanShiftBy(dx, dz)) {
    ship->modelBlock.x += dx;
    ship->modelBlock.z += dz;
  }
  ++workInt[kFrame];
}
