/*
 * Builds and steps the area 2 boss as a set of linked objects of one class, where `kind` decides
 * both the figures and the behaviour. A new part takes its figures from kRows through the shared
 * boss kit, is tied to its creator and receives its hit boxes; after that Move picks the method to
 * run for it. The controller starts things by making the body on its first step, and its phase
 * number then carries the fight to its end, where it signals the stage and removes itself. Phases,
 * animation states and offsets live in the workInt and workFloat slots that the parts inherit.
 */
#include "game/areas/area2/boss/GSBoss02.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss02;

// Which hit boxes a kind hangs on itself: computed rows, as the counts say.
enum class Boxes { kNone, kBody, kShieldLeft, kShieldRight, kEscort, kArmPiece, kHull };

// A kind's columns beside its figures.
struct Own {
  // Set for the shields, the escorts and the Zol arms, the same kinds for which Body() reads the
  // saved link. The two lists have to agree, or Body() returns an empty link.
  bool bodyLink = false;  // keeps its creator's parent as the body
  float roll = 0.0f;
  // These defaults fill in what a row's .own leaves out: the shields name no roll and get 0, the
  // Zol arms name no boxes and get none.
  Boxes boxes = Boxes::kNone;
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
// A quarter turn and three quarters of a turn: the escorts end up rolled to opposite sides, half a
// turn apart.
constexpr float kHalfTurnUp = kQuarterTurn;
constexpr float kHalfTurnDown = 1.5f * kPi;
constexpr RowLink kParent = RowLink::kParent;
constexpr RowLink kPart = RowLink::kParentAndOwner;  // it dies with its creator, hits go to the root

// `at` is the offset in the parent's frame (the body's start position);
// `half` is cubic. The homing weapons and the armoured form may pick the
// kinds with homingTarget and saberTarget; enemy homing lasers glance off
// those with beamStop. Kinds 10, 11, 20, 21, 27 and 28 are only reached by
// a rewrite and keep the figures of what they were; 30, 31 and any other
// kind get none.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kController, .half = {}},
    {.kind = K::kBody, .model = kModelA2BossBody, .scale = 3.0f, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1,
     .at = {0.0f, 0.0f, 4.0f}, .own = {.boxes = Boxes::kBody}},
    {.kind = K::kHatchLeft, .model = kModelA2BossHatchLeft, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {-0.5f, 0.095f, 0.0f}, .link = kPart},
    {.kind = K::kHatchRight, .model = kModelA2BossHatchRight, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.5f, 0.095f, 0.0f}, .link = kPart},
    {.kind = K::kSidePartLeft, .model = kModelA2BossSidePartLeft, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {}, .at = {-0.35f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kSidePartRight, .model = kModelA2BossSidePartRight, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {}, .at = {0.35f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kShieldLeft, .model = kModelA2BossShieldLeft, .life = 8000, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {-0.3f, 0.0f, 0.095f}, .link = kParent, .own = {.bodyLink = true, .boxes = Boxes::kShieldLeft}},
    {.kind = K::kShieldRight, .model = kModelA2BossShieldRight, .life = 8000, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.3f, 0.0f, 0.095f}, .link = kParent, .own = {.bodyLink = true, .boxes = Boxes::kShieldRight}},
    {.kind = K::kBatteryLeft, .model = kModelA2BossBatteryLeft, .life = 10, .harm = kHarmBody, .destruction = kLives,
     .half = {}, .at = {0.0f, 0.0f, 0.5f}, .link = kPart},
    {.kind = K::kBatteryRight, .model = kModelA2BossBatteryRight, .life = 10, .harm = kHarmBody,
     .destruction = kLives, .half = {}, .at = {0.0f, 0.0f, 0.5f}, .link = kPart},
    {.kind = K::kClawLeft, .model = kModelA2BossClaw, .destruction = kLives, .half = {}, .at = {-0.35f, 0.0f, 0.0f},
     .link = kPart},
    {.kind = K::kClawRight, .model = kModelA2BossClaw, .destruction = kLives, .half = {}, .at = {0.35f, 0.0f, 0.0f},
     .link = kPart},
    {.kind = K::kAnchorLink, .model = kModelA2BossAnchorLink, .destruction = kLives, .half = {}, .link = kPart},
    {.kind = K::kAnchorTip, .model = kModelA2BossClaw, .destruction = kLives, .half = {}, .link = kPart},
    {.kind = K::kShipHolderLeft, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.3f), .at = {-0.35f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kShipHolderRight, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.3f), .at = {0.35f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kEscortLeft, .model = kModelA2BossEscort, .scale = 1.6f, .life = 10000, .points = 20000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1, .beamStop = 1,
     .at = {-1.0f, 0.0f, 2.0f}, .link = kParent,
     .own = {.bodyLink = true, .roll = kHalfTurnUp, .boxes = Boxes::kEscort}},
    {.kind = K::kEscortRight, .model = kModelA2BossEscort, .scale = 1.6f, .life = 10000, .points = 20000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1, .beamStop = 1,
     .at = {1.0f, 0.0f, 2.0f}, .link = kParent,
     .own = {.bodyLink = true, .roll = kHalfTurnDown, .boxes = Boxes::kEscort}},
    {.kind = K::kArmHolderLeft, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f),
     .at = {0.0f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kArmHolderRight, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f),
     .at = {0.0f, 0.0f, -0.19f}, .link = kPart},
    {.kind = K::kZolArmLeft, .model = kModelA2BossZolArmLeft, .scale = 1.3333f, .life = 8000, .points = 12000,
     .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .beamStop = 1, .at = {-1.0f, 0.0f, 3.5f}, .link = kParent, .own = {.bodyLink = true}},
    {.kind = K::kZolArmRight, .model = kModelA2BossZolArmRight, .scale = 1.3333f, .life = 8000, .points = 12000,
     .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .beamStop = 1, .at = {1.0f, 0.0f, 3.5f}, .link = kParent, .own = {.bodyLink = true}},
    {.kind = K::kArmPiece, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = {}, .link = kPart, .own = {.boxes = Boxes::kArmPiece}},
    // Its words and harm group are the ship's.
    {.kind = K::kHull, .model = kModelPlaceholder, .half = {}, .link = kPart, .own = {.boxes = Boxes::kHull}},
    {.kind = K::kSecondClawLeft, .destruction = kLives, .half = {}, .link = kPart},
    {.kind = K::kSecondClawRight, .destruction = kLives, .half = {}, .link = kPart},
};
// clang-format on

// The kinds whose creator the part keeps: all but the controller (which
// keeps its stage instead), the arm pieces and the hulls.
bool KeepsCreator(int32_t kind) { return kind != K::kController && kind != K::kArmPiece && kind != K::kHull; }

// The object is built for its part and its pointer is dropped, so the layout functions below only
// add boxes and cannot adjust one afterwards.
void Box(CEnemyGlobal* part, float x, float y, float z, float hx, float hy, float hz) {
  new CEnemyDamageObject(part, x, y, z, hx, hy, hz);
}

void Box(CEnemyGlobal* part, float x, float y, float z, float half) { Box(part, x, y, z, half, half, half); }

// The rows of boxes step along z in single precision, as the counts say.
void MakeBodyBoxes(CEnemyGlobal* body) {
  // 1 + 2 * 2 = 5 cubes. Their half size of 0.5 is larger than the distances between them, so they
  // overlap into one solid shape.
  constexpr float kHalf = 0.5f;
  Box(body, 0.0f, 0.0f, 0.3f, kHalf);
  for (float x : {-0.3f, 0.3f}) {
    Box(body, x, 0.0f, 0.1f, kHalf);
    Box(body, x, 0.0f, -0.2f, kHalf);
  }
}

// 16: a spine of five, the tip, two rows of five above and below. The right
// shield mirrors x.
void MakeShieldBoxes(CEnemyGlobal* shield, float side) {
  // Five steps of 0.25 end at z 1.0, and the tip follows at 1.25. Only x is multiplied by side:
  // the spine is at -0.175 for the left shield and at 0.175 for the right.
  float z = 0.0f;
  for (int i = 0; i < 5; ++i, z += 0.25f) Box(shield, side * -0.175f, 0.0f, z, 0.4f);
  Box(shield, side * -0.09f, 0.0f, 1.25f, 0.25f);
  // z has moved on to 1.25 by now and must go back to 0, or the upper and lower rows would start
  // at the tip.
  z = 0.0f;
  for (int i = 0; i < 5; ++i, z += 0.25f) {
    Box(shield, side * -0.1f, 0.15f, z, 0.3f);
    Box(shield, side * -0.1f, -0.15f, z, 0.3f);
  }
}

// 36: the escort ship's stern (its hull shape holds the rest).
void MakeEscortBoxes(CEnemyGlobal* ship) {
  // Sixteen boxes in two outer rows, z from -1.2 down to about -2.6.
  float z = -1.2f;
  for (int i = 0; i < 8; ++i, z -= 0.2f) {
    Box(ship, 0.66f, 0.0f, z, 0.4f);
    Box(ship, -0.66f, 0.0f, z, 0.4f);
  }
  // Two pairs ahead of the outer rows, at z -0.9 and -1.1, the second a little wider than the
  // first.
  for (float x : {0.5f, -0.5f}) Box(ship, x, 0.0f, -0.9f, 0.4f);
  for (float x : {0.65f, -0.65f}) Box(ship, x, 0.0f, -1.1f, 0.4f);
  for (float zz : {-1.2f, -1.45f, -1.7f, -1.95f, -2.2f}) {
    Box(ship, 0.3f, 0.0f, zz, 1.3f);
    Box(ship, -0.3f, 0.0f, zz, 1.3f);
  }
  // Closes the stern crosswise: six boxes from x -0.5 to about 0.5, all at z -2.5.
  float x = -0.5f;
  for (int i = 0; i < 6; ++i, x += 0.2f) Box(ship, x, 0.0f, -2.5f, 0.4f);
}

// 28: a spine of eighteen and a row of ten tall ones beside it.
void MakeArmPieceBoxes(CEnemyGlobal* piece) {
  // The spine's step is half that of the tall row, so 18 boxes reach z 1.125 and 10 reach 1.25:
  // nearly the same length covered at two densities.
  float z = -1.0f;
  for (int i = 0; i < 18; ++i, z += 0.125f) Box(piece, 0.0f, 0.0f, z, 0.5f);
  z = -1.0f;
  // The one layout here that uses unequal half sizes: 1.25 in y against 1.0 in x and z.
  for (int i = 0; i < 10; ++i, z += 0.25f) Box(piece, -0.5f, 0.0f, z, 1.0f, 1.25f, 1.0f);
}

// 70: three lanes along the hull, two more along its middle, and nine rows
// narrowing to the bow.
void MakeHullBoxes(CEnemyGlobal* hull) {
  // Adding 0.2 again and again collects small rounding errors. The loops therefore run on a whole
  // number, and a comparison on z could yield one box more or less. 12 * 3 + 8 * 2 + 9 * 2 = 70.
  float z = -0.8f;
  for (int i = 0; i < 12; ++i, z += 0.2f) {
    Box(hull, 0.5f, 0.0f, z, 0.5f);
    Box(hull, 0.0f, 0.0f, z, 0.8f);
    Box(hull, -0.5f, 0.0f, z, 0.5f);
  }
  z = -0.8f;
  for (int i = 0; i < 8; ++i, z += 0.2f) {
    Box(hull, 0.3f, 0.0f, z, 0.4f);
    Box(hull, -0.3f, 0.0f, z, 0.4f);
  }
  // The narrowing rows begin at z 0.8 while the lanes run on to 1.4, so the two groups overlap for
  // a few steps before the bow stands alone up to z 2.4.
  z = 0.8f;
  for (int r = 0; r < 9; ++r, z += 0.2f) {
    // Drops by 0.035 a row: 0.3, 0.265 and so on to 0.02 in the ninth, still positive, so the two
    // boxes of a pair stay on their own sides.
    const float x = 0.3f - 0.035f * static_cast<float>(r);
    Box(hull, x, 0.0f, z, 0.4f);
    Box(hull, -x, 0.0f, z, 0.4f);
  }
}

// Turns the row's choice into a layout; kNone adds nothing, and such a part has just the extents
// from its row.
void MakeBoxes(CEnemyGlobal* part, Boxes boxes) {
  switch (boxes) {
    case Boxes::kBody:
      MakeBodyBoxes(part);
      break;
    case Boxes::kShieldLeft:
      MakeShieldBoxes(part, 1.0f);
      break;
    case Boxes::kShieldRight:
      MakeShieldBoxes(part, -1.0f);
      break;
    case Boxes::kEscort:
      MakeEscortBoxes(part);
      break;
    case Boxes::kArmPiece:
      MakeArmPieceBoxes(part);
      break;
    case Boxes::kHull:
      MakeHullBoxes(part);
      break;
    case Boxes::kNone:
      break;
  }
}

// The controller's phases: 1 while the fight runs, 5 when the destruction
// begins, 7 after its blast.
constexpr int32_t kControllerFighting = 1;
// Phases 5 and 7 are not reached from within MoveController: they are written from outside, while
// 1, 6 and 8 are set by it.
constexpr int32_t kControllerEnding = 5;
constexpr int32_t kControllerSignal = 7;
constexpr int32_t kControllerDone = 8;
// In phase 8 the controller stays for this many steps before it is removed.
constexpr int32_t kControllerLingers = 300;

}  // namespace

// Fills the part from its row and ties it into the boss. The figures, the links and the boxes are
// done in that order, and a creator is optional for all but the links.
GSBoss02::GSBoss02(CEnemyGlobal* creatorObject, int32_t bossKind) : CBossPart(0), kind(bossKind) {
  chainByte = 0;
  const Row* row = FindRow(kRows, kind);
  // With no row nothing more is set, so kinds outside the table, such as kSecondForm, would come
  // out bare if built directly. They are meant to be reached by changing the kind of a finished
  // part.
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  m.roll = row->own.roll;
  // Writes the position and the remembered offset together, so that the two agree when the part
  // starts.
  m.x = workFloat[kOffsetX] = row->at.x;
  m.y = workFloat[kOffsetY] = row->at.y;
  m.z = workFloat[kOffsetZ] = row->at.z;

  if (kind == kController) {
    // The parameter is the general enemy type, so the stage has to be cast back. The cast gives
    // null for any other object.
    stage = dynamic_cast<CStageController*>(creatorObject);
    // No more of the map's enemies while the boss fights.
    StopMapScroll();
  } else if (KeepsCreator(kind)) {
    creator = creatorObject;
  }
  if (creatorObject != nullptr) {
    // Reads the parent of the creator, one level further up than the link made on the next line.
    if (row->own.bodyLink) body = GetParent(creatorObject);
    LinkToCreator(*this, creatorObject, row->link);
    // The table holds no hit words for the hull, so it starts with those of the ship that made it;
    // MoveHull repeats the copy on each step to follow changes.
    if (kind == kHull) {
      hitFlags.shotHit = creatorObject->hitFlags.shotHit;
      hitFlags.blastHit = creatorObject->hitFlags.blastHit;
      hitFlags.playerHarm = creatorObject->hitFlags.playerHarm;
    }
  }
  MakeBoxes(this, row->own.boxes);
}

// One step of the part. Left and right kinds share a method, which has to tell the sides apart by
// `kind` where they differ.
void GSBoss02::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kHatchLeft:
    case kHatchRight:
      MoveHatch();
      break;
    case kSidePartLeft:
    case kSidePartRight:
      MoveSidePart();
      break;
    case kShieldLeft:
    case kShieldRight:
      MoveShield();
      break;
    case kBatteryLeft:
    case kBatteryRight:
      MoveBattery();
      break;
    case kShieldWreckLeft:
    case kShieldWreckRight:
      MoveShieldWreck();
      break;
    case kClawLeft:
    case kClawRight:
    case kSecondClawLeft:
    case kSecondClawRight:
      MoveClaw();
      break;
    case kAnchorLink:
    case kAnchorTip:
      MoveAnchorPiece();
      break;
    case kShipHolderLeft:
    case kShipHolderRight:
      MoveShipHolder();
      break;
    case kEscortLeft:
    case kEscortRight:
      MoveEscort();
      break;
    case kReleasedHolderLeft:
    case kReleasedHolderRight:
      MoveReleasedHolder();
      break;
    case kArmHolderLeft:
    case kArmHolderRight:
      MoveArmHolder();
      break;
    case kZolArmLeft:
    case kZolArmRight:
      MoveZolArm();
      break;
    case kArmPiece:
      MoveArmPiece();
      break;
    case kSecondForm:
      MoveSecondForm();
      break;
    case kDestruction:
      MoveDestruction();
      break;
    case kHull:
    case kHullAlt:
      MoveHull();
      break;
    // Reached by kinds without a method; they do nothing and are not removed.
    default:
      break;
  }
}

// Makes the body and starts the boss track; stops it when the destruction
// begins; after the blast raises the stage's sub-state once and lingers.
void GSBoss02::MoveController() {
  // Bound to the stored slot: a plain copy would lose the phase changes made below, and the body
  // would be made again on each step.
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      // The phase leaves 0 in this same step, so just one body is made.
      new GSBoss02(this, kBody);
      StartBossTrack();
      phase = kControllerFighting;
      break;
    case kControllerEnding:
      StopTrack(kBossTrack);
      // Moves to 6, which has no case: the stop is not repeated, and the controller waits there
      // for phase 7.
      phase = kControllerEnding + 1;
      break;
    case kControllerSignal:
      SignalStage(stage, StageSignal::kBossDown);
      // Leaves phase 7 at once, so the stage is told a single time.
      phase = kControllerDone;
      break;
    case kControllerDone:
      // Counts first and compares after: from 0, the 300th step in this phase removes the
      // controller.
      if (++workInt[kFrame] >= kControllerLingers) KillObject(this);
      break;
    default:
      break;
  }
}

// The escort ship's hull: its boxes, with the ship's words, until the ship
// is wrecked.
void GSBoss02::MoveHull() {
  // The hull's only link to the ship is its parent; `creator` is not set for this kind.
  const CEnemyGlobal* ship = GetParent(this);
  // Either a lost ship or any wreck state other than 0 ends the hull, so its boxes do not outlast
  // the intact ship.
  if (ship == nullptr || ship->workInt[kWreckState] != 0) {
    KillObject(this);
    return;
  }
  // Copied anew each step, so when the ship's words change, the hull takes hits by the same rules
  // from its next step.
  hitFlags.shotHit = ship->hitFlags.shotHit;
  hitFlags.blastHit = ship->hitFlags.blastHit;
  hitFlags.playerHarm = ship->hitFlags.playerHarm;
  // Cleared before the transform, which works from the position in the parent's frame; zero means
  // the ship's own origin.
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
}

// Moves the opening by one step and returns the state from before it. States 0 and 2 hold the
// value at 0 and 1; 1 and 3 move it by the caller's steps; 4 and 5 swing it with a fixed step
// until another state is written.
int32_t GSBoss02::Animate(float openStep, float closeStep) {
  constexpr float kSwing = 0.01f;
  int32_t& state = workInt[kAnimation];
  float& open = workFloat[kOpen];
  // Saved before the switch, which may change the state: a caller sees 3 on the step that finishes
  // closing, and 0 only on the next one.
  const int32_t before = state;
  switch (state) {
    case 0:
      open = 0.0f;
      break;
    case 1:
      open += openStep;
      if (open > 1.0f) {
        open = 1.0f;
        state = 2;
      }
      break;
    case 2:
      open = 1.0f;
      break;
    case 3:
      open -= closeStep;
      // Zero itself does not end the closing. With closeStep 0.5 the value goes from 1.0 to 0.5,
      // then 0.0 still in state 3, and the third step falls to -0.5, is set to 0 and switches to
      // state 0.
      if (open < 0.0f) {
        open = 0.0f;
        state = 0;
      }
      break;
    case 4:
      open += kSwing;
      // Turns around on reaching 1, and state 5 does the same at 0, so the pair repeats without
      // end. A full swing there and back takes about 200 steps.
      if (open >= 1.0f) state = 5;
      break;
    case 5:
      open -= kSwing;
      if (open <= 0.0f) state = 4;
      break;
    default:
      break;
  }
  return before;
}

// Gives the body for the part that asks, or null when a link on the way is empty or leads to an
// object of another class.
const GSBoss02* GSBoss02::Body() const {
  const auto* parent = dynamic_cast<const GSBoss02*>(GetParent(this));
  switch (kind) {
    case kShieldLeft:
    case kShieldRight:
    case kShieldWreckLeft:
    case kShieldWreckRight:
    case kEscortLeft:
    case kEscortRight:
    case kZolArmLeft:
    case kZolArmRight:
      // The parent of these kinds is not the body, so the link stored by the constructor is used
      // in its place.
      return dynamic_cast<const GSBoss02*>(body.Get());
    case kBatteryLeft:
    case kBatteryRight:
    case kAnchorLink:
    case kAnchorTip:
    case kArmPiece:
      // Passes the question to the parent. An arm piece under a Zol arm, for example, gets the
      // arm's stored link.
      return parent != nullptr ? parent->Body() : nullptr;
    default:
      // The hatches, side parts and other direct children simply have the body as their parent.
      return parent;
  }
}

// The way into the boss for a stage: it yields the controller, which makes the rest from its own
// steps.
GSBoss02* MakeGSBoss02(CStageController* stage) { return new GSBoss02(stage, GSBoss02::kController); }
