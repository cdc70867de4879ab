// The fortress's parts: their construction, the missile hatches, the turret
// hubs with their covers, the square batteries with their pod launchers.
// The roll batteries are in ZolBatteryRing.cpp, the cores and the mini
// batteries in ZolBatteryCore.cpp.
#include "game/areas/area2/fortress/ZolBattery.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/Area2Script.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = CEnemyZolBattery;

constexpr int32_t kLives = kDestroyLivesOn;  // ends itself at life 0

// The ship's homing weapons and the armoured form may seek what has a
// life to take; the core top only the homing weapons.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = B::kHatch, .model = kModelPlaceholder, .half = Cube(0.5f)},
    {.kind = B::kHatchLid, .model = kModelA2HatchLid, .half = {}},
    {.kind = B::kHatchRow, .model = kModelPlaceholder, .half = {}},
    {.kind = B::kHub, .model = kModelA2HubCore, .half = {}},
    {.kind = B::kHubLid, .model = kModelA2HubLid, .half = {}},
    {.kind = B::kHubBottom, .model = kModelA2HubBottom, .half = {}},
    {.kind = B::kRollBattery, .model = kModelA2RollBattery, .life = 500, .points = 4000, .destruction = kLives,
     .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1},
    {.kind = B::kCoreTop, .model = kModelA2CoreTop, .life = 8000, .points = 20000, .destruction = kLives,
     .half = Cube(2.0f), .homingTarget = 1},
    {.kind = B::kCoreBottom, .model = kModelA2CoreBottom, .half = {}},
    {.kind = B::kCoreCover, .model = kModelA2CoreCover, .half = {}},
    {.kind = B::kMiniBattery, .model = kModelA2MiniBattery, .life = 240, .points = 3000, .destruction = kLives,
     .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1},
    // Shot and blast hits take its life from the start.
    {.kind = B::kSquareBattery, .model = kModelA2SquareBattery, .life = 2000, .points = 10000,
     .hit = kHitTakesDamage, .harm = kHarmAttack, .destruction = kLives, .half = {}, .homingTarget = 1,
     .saberTarget = 1},
    {.kind = B::kPodLauncher, .model = kModelPlaceholder, .half = Cube(1.0f)},
};
// clang-format on

// A row of eight hatches, 0.29 apart.
constexpr int32_t kHatches = 8;
// Hatch i stands at x = 0.29 * i - 1.0, so the eight run from -1.0 to 1.03 along the row.
constexpr float kHatchStep = 0.29f;
constexpr float kLidBack = -0.1f;
constexpr int32_t kRowStart = 240;
// Measured on the row's launch count: hatch i opens at (i + 1) * 10, so hatch 0 at 10 and hatch 7
// at 80.
constexpr int32_t kHatchApart = 10;
// Tested as ++frame > limit, so the missile leaves on the 31st frame of charging. The lid needs
// about 16 frames to swing open at kLidTurn and is out of the way by then.
constexpr int32_t kHatchCharge = 30;
constexpr int32_t kHatchOpenFor = 180;
constexpr float kHatchMissileSpeed = 0.175f;
constexpr float kLidTurn = 0.1f;

// The hubs.
constexpr float kHubTurn = 0.01f, kBottomHubTurn = 0.002f, kBottomHubTurnPerLoss = 0.001f;
// Values of the stage counter, tested for equality together with the sub-state. The top and middle
// hubs share a sub-state, and the middle one opens first, at 100 against 550.
constexpr int32_t kTopHubStart = 550, kMiddleHubStart = 100, kBottomHubStart = 800;
constexpr float kRingStart = 0.7f;
constexpr int32_t kHubRest = 30;
constexpr int32_t kRingClearedWait = 60;
// The lid rises and the bottom cover sinks by this travel, which takes about 20 frames.
constexpr float kCoverTravel = 0.2f, kCoverStep = 0.01f;

// The core covers sit on a ring of this radius.
constexpr float kCoverRadius = 0.75f, kCoverY = 0.37f;

// The square battery's hit boxes and pods.
constexpr float kSquareBoxHalf = 1.0f;
constexpr float kPodX = 0.5f;
constexpr int32_t kPodEvery = 32;
constexpr float kPodSpeed = -0.1f;
constexpr float kPodFlameSize = 0.5f;

constexpr int32_t kHard = 2;

}  // namespace

// Builds a part together with what hangs on it: a hatch row makes its hatches, a hatch its lid, a
// hub its two covers, with this object as their parent. The position is in the parent's frame and
// is kept in kBase, from which Place starts again each frame. The rings of batteries are not made
// here: the hub and the core top release them later from their Move.
CEnemyZolBattery::CEnemyZolBattery(CEnemyGlobal* parent, int32_t partKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(partKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kBase] = x;
  m.y = workFloat[kBase + 1] = y;
  m.z = workFloat[kBase + 2] = z;
  m.scale = 1.0f;
  updateMode = 1;
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  if (parent != nullptr) SetParent(this, parent);
  // The table has no rows for the wreck kinds, since a part becomes a wreck by rewriting its kind
  // in Move. A kind without a row stops here with zero extents and no children.
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  switch (kind) {
    case kHatch:
      new CEnemyZolBattery(this, kHatchLid, 0.0f, 0.0f, kLidBack);
      break;
    case kHatchLid:
      if (parent != nullptr) SetOwner(parent, this, 1);
      break;
    case kHatchRow:
      for (int32_t i = 0; i < kHatches; ++i) {
        const float s = kHatchStep * static_cast<float>(i);
        auto* hatch = new CEnemyZolBattery(this, kHatch, s - 1.0f, 0.0f, 0.0f);
        // The place in the launch order, which MoveHatch compares with the row's count.
        hatch->workInt[kIndex] = i;
      }
      break;
    case kHub:
      new CEnemyZolBattery(this, kHubLid, 0.0f, 0.0f, 0.0f);
      (new CEnemyZolBattery(this, kHubBottom, 0.0f, 0.0f, 0.0f))->workInt[kIndex] = 1;
      break;
    case kCoreTop:
    case kCoreBottom:
      // Eight covers, an eighth of a circle apart: i = 2 gives a = 0.5 half-turns, so x = 0.75 and
      // z = 0. The angle is stored in radians for Place, which turns the cover to match its place
      // on the ring.
      for (int i = 0; i < 8; ++i) {
        const float a = 0.25f * static_cast<float>(i);
        auto* cover =
            new CEnemyZolBattery(this, kCoreCover, kCoverRadius * SinF(a * kPi), kCoverY, kCoverRadius * CosF(a * kPi));
        cover->workFloat[kRingAngle] = a * kPi;
      }
      break;
    case kSquareBattery:
      // The battery's own extents are empty, so these four boxes give it its shape. They sit at x
      // = -0.75, -0.25, 0.25 and 0.75 and overlap, covering -1.75 to 1.75 together.
      for (const float s : {0.0f, 0.5f, 1.0f, 1.5f})
        new CEnemyDamageObject(this, s - 0.75f, 0.0f, 0.0f, kSquareBoxHalf, kSquareBoxHalf, kSquareBoxHalf);
      new CEnemyZolBattery(this, kPodLauncher, kPodX, 0.0f, 0.0f);
      new CEnemyZolBattery(this, kPodLauncher, -kPodX, 0.0f, 0.0f);
      break;
    default:
      break;
  }
}

// Chooses the step by the current kind, not the one the part was built with. A part that rewrites
// its kind therefore runs its wreck step from the next frame on, with the same parent, base
// position and work values.
void CEnemyZolBattery::Move() {
  switch (kind) {
    case kHatchRow:
      MoveHatchRow();
      break;
    case kHatch:
      MoveHatch();
      break;
    case kHatchLid:
      MoveHatchLid();
      break;
    case kHub:
      MoveHub();
      break;
    case kHubLid:
    case kHubBottom:
      MoveHubCover();
      break;
    case kRollBattery:
      MoveRollBattery();
      break;
    case kRollWreck:
      MoveRollWreck();
      break;
    case kCoreTop:
      MoveCoreTop();
      break;
    case kCoreDestroyed:
      MoveCoreDestroyed();
      break;
    case kCoreBottom:
      MoveCoreBottom();
      break;
    case kCoreCover:
      MoveCoreCover();
      break;
    case kMiniBattery:
      MoveMiniBattery();
      break;
    case kMiniWreck:
      MoveMiniWreck();
      break;
    case kSquareBattery:
      MoveSquareBattery();
      break;
    case kSquareWreck:
      MoveSquareWreck();
      break;
    case kPodLauncher:
      MovePodLauncher();
      break;
    default:
      break;
  }
}

// Sets the part back to its own position before the parent's transform is applied, so that the
// transform works on the local position and not on last frame's result. Call it before GetPosition
// is used for shots or explosions. Without turnOnRing the yaw is not reset from the ring angle,
// which lets the hub add to its own.
void CEnemyZolBattery::Place(bool turnOnRing) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kBase];
  m.y = workFloat[kBase + 1];
  m.z = workFloat[kBase + 2];
  if (turnOnRing) m.yaw = workFloat[kRingAngle];
  ApplyParentTransform();
}

CStageController* CEnemyZolBattery::Stage() { return StageOf(this); }
int32_t CEnemyZolBattery::StageSubState() { return Stage()->SubState(); }
int32_t CEnemyZolBattery::StageCounter() { return Stage()->Counter(); }

// The cast gives null both for a missing parent and for a parent of another class, so callers test
// the result before they read its work values.
CEnemyZolBattery* CEnemyZolBattery::ParentBattery() const { return dynamic_cast<CEnemyZolBattery*>(GetParent(this)); }

// An explosion at a random offset of up to 5/3 on each axis, and its sound.
void CEnemyZolBattery::BurstAround(int32_t explosion, int32_t sound) {
  const plat::Vector3 at = GetPosition();
  const float dx = GameJitter(10, 3.0f);
  const float dy = GameJitter(10, 3.0f);
  const float dz = GameJitter(10, 3.0f);
  Explode(explosion, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, 0.0f});
  Sound(sound);
}

// Starts 240 frames into its life if the fortress fight runs by then, and
// counts its launches on without end, so each hatch fires exactly once.
void CEnemyZolBattery::MoveHatchRow() {
  Place(true);
  // The test holds for a single frame: if the stage phase is not 2 just then, the row stays in
  // state 0 and its hatches stay shut.
  if (gStagePhase == 2 && workInt[kFrame] == kRowStart) workInt[kState] = 1;
  // Counts to 1 on the starting frame itself. Since the count is not reset, it passes the value
  // each hatch waits for once.
  if (workInt[kState] == 1) ++workInt[kIndex];
  ++workInt[kFrame];
}

// Waits for its turn, signals its lid to open, charges, fires one missile, holds open and signals
// the lid to close. States 1 and 4 are those signals: each stands from one Move of the hatch to
// the next, long enough for the lid to read it whichever of the two moves first.
void CEnemyZolBattery::MoveHatch() {
  Place(false);
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0: {
      const CEnemyZolBattery* row = ParentBattery();
      if (row != nullptr && row->workInt[kState] == 1 && row->workInt[kIndex] == (workInt[kIndex] + 1) * kHatchApart) {
        state = 1;
        frame = 0;
      }
      break;
    }
    case 1:
      state = 2;
      break;
    case 2:
      if (++frame > kHatchCharge) {
        const plat::Vector3 at = GetPosition();
        new CEneyMissile(kMissileFromGround, at.x, at.y, at.z, 1.0f, kHatchMissileSpeed, 0.0f);
        Sound(kSeMissile);
        state = 3;
        frame = 0;
      }
      break;
    case 3:
      // Leaves on the 181st frame after the launch. By then the lid has long finished opening and
      // is back in state 0, where it can take the closing signal.
      if (++frame > kHatchOpenFor) state = 4;
      break;
    case 4:
      state = 0;
      break;
    default:
      break;
  }
}

void CEnemyZolBattery::MoveHatchLid() {
  Place(false);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const CEnemyZolBattery* hatch = ParentBattery();
  // A lid without a hatch reads 0, which is neither signal, and stays as it is.
  const int32_t hatchState = hatch != nullptr ? hatch->workInt[kState] : 0;
  switch (state) {
    case 0:
      if (hatchState == 1) state = 1;
      if (hatchState == 4) state = 2;
      break;
    case 1:
      m.pitch -= kLidTurn;
      if (m.pitch < -kQuarterTurn) {
        m.pitch = -kQuarterTurn;
        Sound(kSeMachine1);
        state = 0;
      }
      break;
    case 2:
      m.pitch += kLidTurn;
      if (m.pitch > 0.0f) {
        m.pitch = 0.0f;
        Sound(kSeMachine1);
        state = 0;
      }
      break;
    default:
      break;
  }
}

// Turns without pause and, when the stage reaches its frame, opens and releases a ring of 16 roll
// batteries. State 1 is the opening that the lid and bottom cover watch for, state 2 a short rest
// before it waits again. The bottom hub also reports to the stage once its ring has been
// destroyed.
void CEnemyZolBattery::MoveHub() {
  Place(false);
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t mode = workInt[kHubMode];
  int32_t& destroyed = workInt[kDestroyed];
  // The bottom hub speeds up with its losses: 0.002 a frame with the ring whole, 0.010 with eight
  // batteries gone, 0.018 with all sixteen gone.
  m.yaw += mode == kBottomHub ? kBottomHubTurn + kBottomHubTurnPerLoss * static_cast<float>(destroyed) : kHubTurn;
  ++workInt[kFrame];
  int32_t& state = workInt[kState];
  const int32_t sub = StageSubState(), stageFrame = StageCounter();
  if (state == 0) {
    if (mode == kTopHub && sub == area2::kUpperRings && stageFrame == kTopHubStart) state = 1;
    if (mode == kMiddleHub && sub == area2::kUpperRings && stageFrame == kMiddleHubStart) state = 1;
    if (mode == kBottomHub && sub == area2::kBottomRing && stageFrame == kBottomHubStart) {
      state = 1;
      // The map stands still for the fight with the bottom ring and scrolls again when the ring
      // has been cleared.
      StopMapScroll();
    }
  }
  // The wait is counted last in the condition, so it advances only on the bottom hub and only
  // while exactly 16 are destroyed. Moving the count on to 17 below closes this branch for good.
  if (mode == kBottomHub && destroyed == kRingSize && ++workInt[kClearedFor] == kRingClearedWait) {
    // The bottom ring is gone: the stage turns on, once.
    Stage()->Signal(StageSignal::kSetPieceDone);
    destroyed = kRingSize + 1;
    StartMapScroll();
    SetCameraMode(kCameraPlay, 3);
  }
  switch (state) {
    case 0:
      workInt[kIndex] = 0;
      break;
    case 1:
      // The switch runs in the same Move that set state 1, so this counts 1 there and 2 on the
      // next frame, which releases the ring. State 1 thus stays visible between two Moves, and the
      // covers can catch it.
      if (++workInt[kIndex] > 1) {
        state = 2;
        workInt[kIndex] = 0;
        workInt[kFrame] = 0;
        // The batteries stand 0.125 half-turns apart: i = 4 gives a quarter turn, so x = 0.7 and z
        // = 0. Index, angle and radius are handed over after construction because the constructor
        // sets just the position.
        for (int32_t i = 0; i < kRingSize; ++i) {
          const float a = 0.125f * static_cast<float>(i) * kPi;
          auto* b = new CEnemyZolBattery(this, kRollBattery, kRingStart * SinF(a), 0.0f, kRingStart * CosF(a));
          b->workInt[kIndex] = i;
          b->workFloat[kRingAngle] = a;
          b->workFloat[kRadius] = kRingStart;
        }
      }
      break;
    case 2:
      // The frame count was zeroed at the release, so the hub is ready again 31 frames later.
      if (workInt[kFrame] > kHubRest) state = 0;
      break;
    default:
      break;
  }
}

// Takes the hub's brief state 1 as its start and then finishes the travel by itself, in its own
// state. The shift goes into the base position, not the model, because Place rebuilds the model's
// position from the base; it shows from the next frame. Nothing here moves a cover back.
void CEnemyZolBattery::MoveHubCover() {
  Place(false);
  int32_t& state = workInt[kState];
  const CEnemyZolBattery* hub = ParentBattery();
  if (state == 0 && hub != nullptr && hub->workInt[kState] == 1) state = 1;
  if (state != 1) return;
  float& y = workFloat[kBase + 1];
  if (kind == kHubLid) {
    y += kCoverStep;
    if (y >= kCoverTravel) {
      y = kCoverTravel;
      Sound(kSeMachine1);
      state = 0;
    }
  } else {
    // The bottom cover mirrors the lid but makes no sound, so the pair is heard once.
    y -= kCoverStep;
    if (y <= -kCoverTravel) {
      y = -kCoverTravel;
      state = 0;
    }
  }
}

void CEnemyZolBattery::MoveSquareBattery() {
  Place(true);
  if (life >= 1) return;
  // The wreck step uses the same work ints, so frame and state must start from 0. With the kind
  // changed this code does not run again, and the item is dropped once.
  kind = kSquareWreck;
  workInt[kFrame] = workInt[kState] = 0;
  const plat::Vector3 at = GetPosition();
  new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
}

void CEnemyZolBattery::MoveSquareWreck() {
  // The burning wreck has no end of its own: it goes when the section it hangs on is gone.
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  Place(true);
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      // The hook is optional; without one the field is left as it is.
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      state = 1;
      break;
    case 1:
      // Bursts on frames 0, 4 and so on to 28, eight in all, before the large explosion under
      // which the model is swapped.
      if (frame % 4 == 0) BurstAround(2, kSeExplode2);
      if (++frame >= 30) state = 2;
      break;
    case 2:
      Explode(13, *this);
      SetModel(this, kModelA2SquareWreck);
      state = 3;
      frame = 0;
      break;
    case 3:
      // This state has no exit, so the wreck keeps burning with a small explosion every eighth
      // frame.
      if (frame++ % 8 == 0) {
        const plat::Vector3 at = GetPosition();
        Explode(7, {at.x, at.y + 0.5f, at.z}, {0.0f, 0.0f, 0.0f});
      }
      break;
    default:
      break;
  }
}

// On hard only: weapon pods down the field while the fortress is still
// arriving.
void CEnemyZolBattery::MovePodLauncher() {
  // It reads the state of the holder its battery's section hangs on: below
  // anything but the fortress's holder it has lost its fortress, and goes
  // as it goes without its battery.
  CEnemyGlobal* battery = GetParent(this);
  const CEnemyGlobal* section = battery != nullptr ? GetParent(battery) : nullptr;
  const CEnemyGlobal* holder = section != nullptr ? GetParent(section) : nullptr;
  // The battery's life is tested as well as its presence, because a destroyed battery stays on as
  // a wreck and would otherwise keep its launchers. Past this point the holder is known to be the
  // fortress's and can be read below.
  if (battery == nullptr || battery->life < 1 || !area2::IsFortressHolder(holder)) {
    KillObject(this);
    return;
  }
  Place(false);
  int32_t& frame = workInt[kFrame];
  // The flame is attached once, on the first frame that passes the checks above.
  if (workInt[kState] == 0) {
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, kPodFlameSize, 1, 0.0f,
                                 0.0f, 0.0f);
    workInt[kState] = 1;
  }
  const bool arriving = holder->workInt[area2::kHolderStateSlot] < area2::kSerpentRelease;
  const plat::Vector3 at = GetPosition();
  const bool inField = at.y > -2.0f && at.y < 2.0f && at.x > -10.0f && at.x < 10.0f && at.z > -7.0f && at.z < 7.0f;
  if (CurrentDifficulty() == kHard && arriving && inField) {
    if (frame == 0) {
      new CEnemyWeapons(this, 0, at.x, at.y, at.z, 0.0f, 0.0f, kPodSpeed);
      Sound(kSeMissile);
    }
    // The beat advances only while pods may be launched. The first goes out at once when the
    // launcher enters the field, the next 32 frames later, and a launcher that leaves the field
    // keeps its place in the beat.
    frame = (frame + 1) % kPodEvery;
  }
}
