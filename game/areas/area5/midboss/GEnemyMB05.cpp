#include "game/areas/area5/midboss/GEnemyMB05.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/Area5Script.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB05;

// The body's boxes: three along its chest, six over its trunk.
constexpr HitBoxRow kBodyBoxes[] = {
    {{0.0f, 0.0f, 0.75f}, Cube(0.5f)},           {{0.0f, 0.0f, 1.0f}, Cube(0.5f)},
    {{0.0f, 0.0f, 1.25f}, Cube(0.5f)},           {{0.0f, 0.0f, 0.5f}, {0.75f, 1.0f, 0.75f}},
    {{0.0f, 0.0f, 0.2f}, {0.75f, 1.0f, 0.75f}},  {{-0.4f, 0.0f, 0.5f}, {0.75f, 1.0f, 0.75f}},
    {{-0.4f, 0.0f, 0.2f}, {0.75f, 1.0f, 0.75f}}, {{0.4f, 0.0f, 0.5f}, {0.75f, 1.0f, 0.75f}},
    {{0.4f, 0.0f, 0.2f}, {0.75f, 1.0f, 0.75f}},
};

// An arm's boxes: its fist, its forearm, four over its shoulder and elbow,
// and ten along its outer edge; the right arm's mirror the left's.
constexpr int32_t kArmEdgeBoxes = 10;
struct ArmBoxes {
  HitBoxRow rows[6 + kArmEdgeBoxes];
};
constexpr ArmBoxes MakeArmBoxes(float s) {
  ArmBoxes a{{
      {{0.28f * s, 0.0f, 0.8f}, Cube(0.25f)},
      {{0.23f * s, 0.0f, 0.6f}, Cube(0.4f)},
      {{0.18f * s, 0.0f, 0.0f}, Cube(0.52f)},
      {{-0.02f * s, 0.0f, 0.15f}, Cube(0.52f)},
      {{0.18f * s, 0.0f, 0.3f}, Cube(0.52f)},
      {{0.38f * s, 0.0f, -0.2f}, Cube(0.52f)},
  }};
  for (int32_t k = 0; k < kArmEdgeBoxes; ++k)
    a.rows[6 + k] = {{-0.2f * s, 0.0f, 0.8f - 0.1f * static_cast<float>(k)}, Cube(0.2f)};
  return a;
}
constexpr ArmBoxes kLeftArmBoxes = MakeArmBoxes(1.0f);
constexpr ArmBoxes kRightArmBoxes = MakeArmBoxes(-1.0f);

// Every piece ends itself (its own routine plays its destruction). The
// controller and the pieces that hang on it block the ship's weapons; the
// root and the decorative pieces would take damage but have no extents,
// so nothing of them is ever a target: only the body, the arms and their
// boxes are. The decorative pieces are owned by their parent as well.
constexpr int32_t kLives = kDestroyLivesOn;
constexpr int32_t kBlock = kHitBlocks, kTakes = kHitTakesDamage;
constexpr ConstructionRow Decoration(int32_t kind, int32_t model) {
  return {.kind = kind,
          .model = model,
          .hit = kTakes,
          .harm = kHarmAttack,
          .destruction = kLives,
          .link = RowLink::kParentAndOwner};
}
constexpr ConstructionRow Arm(int32_t kind, int32_t model, const ArmBoxes& boxes) {
  return {.kind = kind,
          .model = model,
          .life = 5000,
          .points = 12000,
          .hit = kBlock,
          .harm = kHarmBody,
          .destruction = kLives,
          .half = {},
          .homingTarget = 1,
          .saberTarget = 1,
          .link = RowLink::kParent,
          .boxes = BoxList(boxes.rows)};
}
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .link = RowLink::kParent},
    {.kind = K::kRoot, .model = kModelPlaceholder, .scale = K::kRootScale, .hit = kTakes, .harm = kHarmAttack,
     .destruction = kLives},
    {.kind = K::kBody, .model = kModelA5RobotBody, .life = 12000, .points = 50000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = RowLink::kParent,
     .boxes = BoxList(kBodyBoxes)},
    Decoration(K::kWaist, kModelA5RobotWaist),
    Arm(K::kLeftArm, kModelA5RobotArmLeft, kLeftArmBoxes),
    Arm(K::kRightArm, kModelA5RobotArmRight, kRightArmBoxes),
    Decoration(K::kLeftUpperLeg, kModelA5RobotLegLeft),
    Decoration(K::kRightUpperLeg, kModelA5RobotLegRight),
    Decoration(K::kLeftLowerLeg, kModelA5RobotShinLeft),
    Decoration(K::kRightLowerLeg, kModelA5RobotShinRight),
    Decoration(K::kLeftShield, kModelA5RobotShieldLeft),
    Decoration(K::kRightShield, kModelA5RobotShieldRight),
};
// clang-format on

// A leg's exhaust flame, at the leg's foot.
constexpr float kFlameZ = -2.2f;
constexpr float kFlameScale = 0.8f;

// The body's wreck bursts every fourth frame about it, and blows up larger
// every 32nd, drifting back, until the root's final blast.
constexpr int32_t kWreckBurstEvery = 4, kWreckBlastEvery = 32;
constexpr float kWreckDrift = -0.5f;
// An arm's wreck: two blasts every fourth frame for 30 frames, then the
// stump smokes every second frame.
constexpr int32_t kArmBurstEvery = 4, kStumpSmokeEvery = 2;
constexpr float kArmBurstDrift = -0.4f;
constexpr float kStumpX = 0.54f, kStumpY = 0.5f, kStumpDrift = -0.3f;

// A piece's pose by the turn t (0 facing away, 1 facing the ship): its
// offset in the parent's frame and its angles. The offsets are in the
// robot's units divided by the root's scale, so that they keep their place
// at its size; s is 1 on the left, -1 on the right.
struct PieceAngles {
  plat::Vector3 offset;
  float yaw, pitch, roll;
};

PieceAngles Pose(int32_t kind, float t) {
  constexpr float S = K::kRootScale;
  const float s = (kind % 2 == 0) ? 1.0f : -1.0f;  // 6, 8, 10 left; 7, 9, 11 right
  switch (kind) {
    case K::kWaist:
      return {{0.0f, -0.25f / S, -0.1f / S}, 0.0f, -0.9f * t * kPi, -t * kPi};
    case K::kLeftUpperLeg:
    case K::kRightUpperLeg:
      return {{-s / S, 0.5f / S, -1.0f / S},
              (0.06666f * (1.0f - t) + 0.16f * t) * s * kPi,
              (0.06944f * (1.0f - t) - 0.13056f * t) * kPi,
              0.0f};
    case K::kLeftLowerLeg:
    case K::kRightLowerLeg:
      return {{-s / S, -0.5f / S, -1.0f / S},
              (0.06666f * (1.0f - t) - 0.25f * t) * s * kPi,
              (-0.06944f * (1.0f - t) - 0.86944f * t) * kPi,
              0.0f};
    case K::kLeftShield:
    case K::kRightShield:
      return {{-1.3f * s / S, 0.0f, -1.0f / S}, 0.108333f * (1.0f - 2.0f * t) * s * kPi, -t * kPi, 0.0f};
    default:
      return {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f};
  }
}

void ApplyPose(GEnemyMB05& piece, int32_t kind, float t) {
  const PieceAngles p = Pose(kind, t);
  piece.workFloat[K::kOffsetX] = p.offset.x;
  piece.workFloat[K::kOffsetY] = p.offset.y;
  piece.workFloat[K::kOffsetZ] = p.offset.z;
  piece.modelBlock.yaw = p.yaw;
  piece.modelBlock.pitch = p.pitch;
  piece.modelBlock.roll = p.roll;
}

}  // namespace

GEnemyMB05* MakeGEnemyMB05(CEnemyGlobal* master) { return new GEnemyMB05(GEnemyMB05::kController, master); }

GEnemyMB05::GEnemyMB05(int32_t pieceKind, CEnemyGlobal* creatorObject) : CBossPart(0), kind(pieceKind) {
  destructionClass = kDestroyLivesOn;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wrecks are only ever a piece rewritten
  ApplyFigures(*this, *row);
  switch (kind) {
    case kController:
      creator = creatorObject;
      // The map stays off for the rest of the area.
      StopMapScroll();
      break;
    case kRoot:
      controller = dynamic_cast<GEnemyMB05*>(creatorObject);
      break;
    default:
      ApplyPose(*this, kind, 0.0f);
      break;
  }
  LinkToCreator(*this, creatorObject, row->link);
  MakeHitBoxes(this, row->boxes);
}

void GEnemyMB05::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kRoot:
      MoveRoot();
      break;
    case kBody:
      MoveBody();
      break;
    case kWaist:
      MoveWaist();
      break;
    case kLeftArm:
    case kRightArm:
      MoveArm();
      break;
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
      MoveLeg();
      break;
    case kLeftShield:
    case kRightShield:
      MoveShield();
      break;
    case kBodyWreck:
      MoveBodyWreck();
      break;
    case kLeftArmWreck:
    case kRightArmWreck:
      MoveArmWreck();
      break;
    default:
      break;
  }
}

GEnemyMB05* GEnemyMB05::Parent() const { return dynamic_cast<GEnemyMB05*>(GetParent(this)); }

GEnemyMB05* GEnemyMB05::Root() const {
  GEnemyMB05* up = Parent();
  if (up != nullptr && up->kind != kRoot) up = up->Parent();
  return up != nullptr && up->kind == kRoot && !up->IsDead() ? up : nullptr;
}

bool GEnemyMB05::Follow() {
  // Every piece's parent is the piece of the robot that made it; a piece
  // hanging on anything else has lost it as surely as one on nothing.
  const GEnemyMB05* parent = Parent();
  if (parent == nullptr) {
    KillObject(this);
    return false;
  }
  Place();
  workFloat[kTurn] = parent->workFloat[kTurn];
  return true;
}

void GEnemyMB05::SetOffset(float x, float y, float z) {
  workFloat[kOffsetX] = x;
  workFloat[kOffsetY] = y;
  workFloat[kOffsetZ] = z;
}

// Makes the root, waits on its end, then tells the stage (once) and
// fades the area's music out; goes with the tunnel at phase 6.
void GEnemyMB05::MoveController() {
  int32_t& state = workInt[kState];
  float& volume = workFloat[kVolume];
  switch (state) {
    case kMakeRoot:
      new GEnemyMB05(kRoot, this);
      state = kWaitOnRoot;
      break;
    case kRobotDown:
      if (CStageController* stage = StageOf(this)) stage->Signal(StageSignal::kMidBossDone);
      volume = 1.0f;
      workInt[kCounter] = 0;
      state = kFading;
      break;
    case kFading:
      ++workInt[kCounter];
      volume = Max(volume - kFadeStep, 0.0f);
      SetTrackVolume(kAreaTrack, volume);
      if (gStagePhase == area5::kBossFog) KillObject(this);
      break;
    default:  // the root's end moves it on
      break;
  }
}

void GEnemyMB05::MoveWaist() {
  if (!Follow()) return;
  if (workInt[kState] == 0) {
    for (int32_t piece = kLeftUpperLeg; piece <= kRightShield; ++piece) new GEnemyMB05(piece, this);
    workInt[kState] = 1;
  }
  ApplyPose(*this, kind, Turn());
}

void GEnemyMB05::MoveLeg() {
  if (!Follow()) return;
  if (workInt[kState] == 0) {
    glowLevel = 1;
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameScale, 0, 0.0f,
                                 0.0f, 0.0f);
    workInt[kState] = 1;
  }
  ApplyPose(*this, kind, Turn());
}

void GEnemyMB05::MoveShield() {
  if (!Follow()) return;
  ApplyPose(*this, kind, Turn());
}

// Starts the root's destruction, then bursts until the root's final blast.
void GEnemyMB05::MoveBodyWreck() {
  if (!Follow()) return;
  GEnemyMB05* root = Parent();
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  if (state == kWreckSetUp) {
    root->workInt[kState] = kBlowUp;
    state = kWreckBurning;
    return;
  }
  if (state != kWreckBurning) return;
  ++counter;
  const plat::Vector3 at = GetPosition();
  const auto burst = [&](int32_t explosion) {
    // Three draws, in this order.
    const float dx = GameJitter(32);
    const float dy = GameJitter(64);
    const float dz = GameJitter(128);
    Explode(explosion, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, kWreckDrift});
  };
  if (counter % kWreckBurstEvery == 0) burst(kExplosionBlast);
  if (counter % kWreckBlastEvery == 0) burst(kExplosionBig);
  if (root->State() == kGone) state = kWreckSmoking;
}

// Bursts for 30 frames and counts itself on the body, then its stump
// smokes until the body goes.
void GEnemyMB05::MoveArmWreck() {
  if (!Follow()) return;
  const float t = Turn();
  const float s = kind == kLeftArmWreck ? 1.0f : -1.0f;
  SetOffset((-(1.0f - t) - 1.2f * t) * s, 0.0f, 0.2f * t);
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  const plat::Vector3 at = GetPosition();
  switch (state) {
    case kWreckSetUp:
      counter = 0;
      state = kWreckBurning;
      break;
    case kWreckBurning:
      ++counter;
      if (counter % kArmBurstEvery == 0 && counter < kArmBurstFrames) {
        for (int32_t n = 0; n < 2; ++n) {
          // Four draws for each, in this order.
          const float dx = GameJitter(10);
          const float dy = GameJitter(30);
          const float dz = GameJitter(10);
          const float dv = GameJitter(100, 800.0f);
          Explode(kExplosionMedium, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, velocityZ + dv + kArmBurstDrift});
          Sound(kSeExplode2);
        }
      }
      if (counter == kArmBurstFrames) {
        Explode(kExplosionBig, at, {0.0f, 0.0f, 0.0f});
        state = kWreckSmoking;
        counter = 0;
        ++Parent()->workInt[kLostArms];
      }
      break;
    default: {
      ++counter;
      if (counter % kStumpSmokeEvery == 0) {
        const plat::Vector3 stump{at.x - kStumpX * s, at.y + kStumpY, at.z};
        Explode(kExplosionSpark, stump, {0.0f, 0.0f, kStumpDrift});
        Explode(kExplosionSmallSmoke, stump, {0.0f, 0.0f, kStumpDrift});
      }
      break;
    }
  }
}
