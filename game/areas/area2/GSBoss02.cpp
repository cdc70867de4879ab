/*
 * Builds and steps the parts of the area 2 boss, which all belong to one class and are told apart
 * by `kind`. The constructor looks the kind up in kRows, copies its figures into the object, links
 * it to its creator and hangs its hit boxes on it; Move then hands each step to the method for
 * that kind. The controller comes first: its first step makes the body and swaps the music, then
 * it waits until its phase is set to 5 and later to 7. Parts keep their state in the shared
 * workInt and workFloat slots, and find each other through the parent, creator and body links.
 */
#include "game/areas/area2/GSBoss02.h"

#include "engine/sound/Music.h"
#include "game/areas/AreaContract.h"

namespace {

using K = GSBoss02;

// Marks a row without a model: the constructor then skips SetModel, as it does for the controller,
// the arm holders and the second claws.
constexpr int kModelNone = -1;

// How a part hangs on its creator.
enum class Links {
  kNone,            // the controller and the body
  kParent,          // parent only: it checks its parent itself
  kParentAndOwner,  // parent and owner (update mode 1): it dies with it, hits go to the root
};

// Which hit boxes a kind hangs on itself.
enum class Boxes { kNone, kBody, kShieldLeft, kShieldRight, kEscort, kArmPiece, kHull };

// A row is read once, while the part is being built. Changing `kind` later does not bring in
// another row's figures, so code that does so must write whatever should differ.
struct ConstructionRow {
  int32_t kind;
  // Paired parts with mirrored models use left + 1 for the right side, so those model numbers must
  // stay next to each other. The claws and the escorts use one model for both sides.
  int model;
  float scale;
  int32_t life;
  int32_t points;
  int32_t hit;           // both hit words
  int32_t harm;          // PlayerHarmGroup
  uint8_t targets;       // the homing weapons and the armoured form may pick it
  int32_t mirror;        // enemy homing lasers glance off it
  plat::Vector3 offset;  // in the parent's frame; the body's start position
  // One number goes to x, y and z alike. The body has both this and hit boxes; the shields,
  // escorts, arm pieces and hulls leave it at 0 and hang boxes.
  float half;            // cubic half extents
  // kQuiet for the controller and the hull, kLives for the other rows.
  int32_t destruction;
  Links links;
  bool bodyLink;  // keeps its creator's parent as the body
  float roll;
  Boxes boxes;
};

constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
constexpr int32_t kQuiet = kDestroyQuietly;
// 0.5 pi is 90 degrees and 1.5 pi is 270, so the two escorts lie rolled half a turn apart from
// each other.
constexpr float kHalfTurnUp = 0.5f * kPi;
constexpr float kHalfTurnDown = 1.5f * kPi;

// Kinds 10, 11, 20, 21, 27 and 28 are only reached by a rewrite and keep
// the figures of what they were; 30, 31 and any other kind get none.
// clang-format off
constexpr ConstructionRow kRows[] = {
    // kind            model                  scale   life   points hit     harm         targets mirror
    //   offset                     half  destruction links                 body   roll           boxes
    {K::kController,   kModelNone,            1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kQuiet, Links::kNone,           false, 0.0f,          Boxes::kNone},
    {K::kBody,         K::kModelBody,         3.0f,   12000, 30000, kBlock, kHarmBody,   1, 0,
     {0.0f, 0.0f, 4.0f},            0.8f, kLives, Links::kNone,           false, 0.0f,          Boxes::kBody},
    {K::kHatchLeft,    K::kModelHatchLeft,    1.0f,   12000, 30000, kBlock, kHarmBody,   1, 0,
     {-0.5f, 0.095f, 0.0f},         0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kHatchRight,   K::kModelHatchLeft + 1, 1.0f,  12000, 30000, kBlock, kHarmBody,   1, 0,
     {0.5f, 0.095f, 0.0f},          0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kSidePartLeft, K::kModelSidePartLeft, 1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {-0.35f, 0.0f, -0.19f},        0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kSidePartRight, K::kModelSidePartLeft + 1, 1.0f, 1,   0,     kBlock, kHarmBody,   0, 0,
     {0.35f, 0.0f, -0.19f},         0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kShieldLeft,   K::kModelShieldLeft,   1.0f,   8000,  12000, kBlock, kHarmBody,   1, 0,
     {-0.3f, 0.0f, 0.095f},         0.0f, kLives, Links::kParent,         true,  0.0f,          Boxes::kShieldLeft},
    {K::kShieldRight,  K::kModelShieldLeft + 1, 1.0f, 8000,  12000, kBlock, kHarmBody,   1, 0,
     {0.3f, 0.0f, 0.095f},          0.0f, kLives, Links::kParent,         true,  0.0f,          Boxes::kShieldRight},
    {K::kBatteryLeft,  K::kModelBatteryLeft,  1.0f,   10,    0,     kHitNone, kHarmBody, 0, 0,
     {0.0f, 0.0f, 0.5f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kBatteryRight, K::kModelBatteryLeft + 1, 1.0f, 10,   0,     kHitNone, kHarmBody, 0, 0,
     {0.0f, 0.0f, 0.5f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kClawLeft,     K::kModelClaw,         1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {-0.35f, 0.0f, 0.0f},          0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kClawRight,    K::kModelClaw,         1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.35f, 0.0f, 0.0f},           0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kAnchorLink,   K::kModelAnchorLink,   1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kAnchorTip,    K::kModelClaw,         1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kShipHolderLeft, kModelPlaceholder,   1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {-0.35f, 0.0f, -0.19f},        0.3f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kShipHolderRight, kModelPlaceholder,  1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {0.35f, 0.0f, -0.19f},         0.3f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kEscortLeft,   K::kModelEscort,       1.6f,   10000, 20000, kBlock, kHarmBody,   1, 1,
     {-1.0f, 0.0f, 2.0f},           0.0f, kLives, Links::kParent,         true,  kHalfTurnUp,   Boxes::kEscort},
    {K::kEscortRight,  K::kModelEscort,       1.6f,   10000, 20000, kBlock, kHarmBody,   1, 1,
     {1.0f, 0.0f, 2.0f},            0.0f, kLives, Links::kParent,         true,  kHalfTurnDown, Boxes::kEscort},
    {K::kArmHolderLeft, kModelNone,           1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {0.0f, 0.0f, -0.19f},          0.3f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kArmHolderRight, kModelNone,          1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {0.0f, 0.0f, -0.19f},          0.3f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kZolArmLeft,   K::kModelZolArmLeft,   1.3333f, 8000, 12000, kBlock, kHarmBody,   1, 1,
     {-1.0f, 0.0f, 3.5f},           0.0f, kLives, Links::kParent,         true,  0.0f,          Boxes::kNone},
    {K::kZolArmRight,  K::kModelZolArmLeft + 1, 1.3333f, 8000, 12000, kBlock, kHarmBody, 1, 1,
     {1.0f, 0.0f, 3.5f},            0.0f, kLives, Links::kParent,         true,  0.0f,          Boxes::kNone},
    {K::kArmPiece,     kModelPlaceholder,     1.0f,   1,     0,     kBlock, kHarmBody,   0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kArmPiece},
    // Its words and harm group are the ship's.
    {K::kHull,         kModelPlaceholder,     1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kQuiet, Links::kParentAndOwner, false, 0.0f,          Boxes::kHull},
    {K::kSecondClawLeft, kModelNone,          1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
    {K::kSecondClawRight, kModelNone,         1.0f,   1,     0,     kHitNone, kHarmNone, 0, 0,
     {0.0f, 0.0f, 0.0f},            0.0f, kLives, Links::kParentAndOwner, false, 0.0f,          Boxes::kNone},
};
// clang-format on

const ConstructionRow* FindRow(int32_t kind) {
  // The first match wins, so a kind must have one row at most; a second one would never be
  // reached.
  for (const ConstructionRow& row : kRows)
    if (row.kind == kind) return &row;
  // An ordinary result, not an error: kSecondForm, kDestruction and the wrecks have no row. The
  // caller has to test for it.
  return nullptr;
}

// The kinds whose creator the part keeps: all but the controller (which
// keeps its stage instead), the arm pieces and the hulls.
bool KeepsCreator(int32_t kind) { return kind != K::kController && kind != K::kArmPiece && kind != K::kHull; }

// The box gets the part as its first argument and its pointer is not kept here, so code that needs
// to reach a single box later has to get at it through another route.
void Box(CEnemyGlobal* part, float x, float y, float z, float hx, float hy, float hz) {
  new CEnemyDamageObject(part, x, y, z, hx, hy, hz);
}

void Box(CEnemyGlobal* part, float x, float y, float z, float half) { Box(part, x, y, z, half, half, half); }

// The rows of boxes step along z in single precision, as the counts say.
void MakeBodyBoxes(CEnemyGlobal* body) {
  // Five cubes: one on the centre line at z 0.3, then a pair at x -0.3 and 0.3 for each of z 0.1
  // and -0.2.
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
  // The spine runs z 0, 0.25, 0.5, 0.75, 1.0 and the tip continues it at 1.25. With side 1 the
  // spine lies at x -0.175, with side -1 at x 0.175; y and z are the same for both shields.
  float z = 0.0f;
  for (int i = 0; i < 5; ++i, z += 0.25f) Box(shield, side * -0.175f, 0.0f, z, 0.4f);
  Box(shield, side * -0.09f, 0.0f, 1.25f, 0.25f);
  z = 0.0f;
  for (int i = 0; i < 5; ++i, z += 0.25f) {
    Box(shield, side * -0.1f, 0.15f, z, 0.3f);
    Box(shield, side * -0.1f, -0.15f, z, 0.3f);
  }
}

// 36: the escort ship's stern (its hull shape holds the rest).
void MakeEscortBoxes(CEnemyGlobal* ship) {
  // Eight steps of 0.2 take z from -1.2 to about -2.6, with a box on each side: 16 of the 36.
  float z = -1.2f;
  for (int i = 0; i < 8; ++i, z -= 0.2f) {
    Box(ship, 0.66f, 0.0f, z, 0.4f);
    Box(ship, -0.66f, 0.0f, z, 0.4f);
  }
  for (float x : {0.5f, -0.5f}) Box(ship, x, 0.0f, -0.9f, 0.4f);
  for (float x : {0.65f, -0.65f}) Box(ship, x, 0.0f, -1.1f, 0.4f);
  // Ten large boxes, 1.3 in half size, set only 0.25 apart, so neighbours overlap heavily and
  // leave no gap along the middle.
  for (float zz : {-1.2f, -1.45f, -1.7f, -1.95f, -2.2f}) {
    Box(ship, 0.3f, 0.0f, zz, 1.3f);
    Box(ship, -0.3f, 0.0f, zz, 1.3f);
  }
  // This row runs across the ship instead of along it: x goes from -0.5 to about 0.5 at a fixed z.
  // The sum is 16 + 2 + 2 + 10 + 6 = 36.
  float x = -0.5f;
  for (int i = 0; i < 6; ++i, x += 0.2f) Box(ship, x, 0.0f, -2.5f, 0.4f);
}

// 28: a spine of eighteen and a row of ten tall ones beside it.
void MakeArmPieceBoxes(CEnemyGlobal* piece) {
  // Both rows start at z -1.0 but step differently: the spine ends at -1.0 + 17 * 0.125 = 1.125,
  // the tall row at -1.0 + 9 * 0.25 = 1.25. That is why z is set back between the loops.
  float z = -1.0f;
  for (int i = 0; i < 18; ++i, z += 0.125f) Box(piece, 0.0f, 0.0f, z, 0.5f);
  z = -1.0f;
  for (int i = 0; i < 10; ++i, z += 0.25f) Box(piece, -0.5f, 0.0f, z, 1.0f, 1.25f, 1.0f);
}

// 70: three lanes along the hull, two more along its middle, and nine rows
// narrowing to the bow.
void MakeHullBoxes(CEnemyGlobal* hull) {
  // 0.2 has no exact float value, so the running sum drifts a little. The loops count in whole
  // numbers, which keeps the number of boxes fixed whatever the rounding does. These twelve steps
  // of three give 36 boxes, up to z 1.4.
  float z = -0.8f;
  for (int i = 0; i < 12; ++i, z += 0.2f) {
    Box(hull, 0.5f, 0.0f, z, 0.5f);
    Box(hull, 0.0f, 0.0f, z, 0.8f);
    Box(hull, -0.5f, 0.0f, z, 0.5f);
  }
  z = -0.8f;
  // Eight pairs between the lanes, from z -0.8 to about 0.6, add 16 boxes.
  for (int i = 0; i < 8; ++i, z += 0.2f) {
    Box(hull, 0.3f, 0.0f, z, 0.4f);
    Box(hull, -0.3f, 0.0f, z, 0.4f);
  }
  z = 0.8f;
  for (int r = 0; r < 9; ++r, z += 0.2f) {
    // Row 0 has x 0.3 and row 8 has 0.3 - 0.28 = 0.02, so the pair almost meets at the end. A
    // tenth row would give -0.015 and the two sides would cross. Nine pairs add the last 18 of the
    // 70.
    const float x = 0.3f - 0.035f * static_cast<float>(r);
    Box(hull, x, 0.0f, z, 0.4f);
    Box(hull, -x, 0.0f, z, 0.4f);
  }
}

// The two shields share one layout and differ only in the sign passed on. The switch has no
// default, so compilers that warn about unhandled enum values can point here when a new one is
// added.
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

// Music slots of an area scene.
constexpr int kAreaTrack = 0;
constexpr int kBossTrack = 1;

// Takes the operation as a member pointer so that Play and Stop share one null test; an empty slot
// is passed over silently.
void Track(int slot, void (zet::CzetMusic::*operation)()) {
  if (zet::gMusic[slot] != nullptr) (zet::gMusic[slot]->*operation)();
}

// The controller's phases: 1 while the fight runs, 5 when the destruction
// begins, 7 after its blast.
constexpr int32_t kControllerFighting = 1;
constexpr int32_t kControllerEnding = 5;
constexpr int32_t kControllerSignal = 7;
constexpr int32_t kControllerDone = 8;
// Counted in controller steps spent in phase 8.
constexpr int32_t kControllerLingers = 300;

}  // namespace

// Sets up a part in a fixed order: figures from the row, then the links to the creator, then the
// hit boxes. The kind picks the row, so it has to be right from the start.
GSBoss02::GSBoss02(CEnemyGlobal* creatorObject, int32_t bossKind) : CEnemyRender3D(0), kind(bossKind) {
  chainByte = 0;
  const ConstructionRow* row = FindRow(kind);
  // A kind without a row stops here: it keeps the base class's values and gets no creator, links
  // or boxes, even if a creator was passed in.
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  if (row->model != kModelNone) SetModel(this, row->model);
  m.scale = row->scale;
  m.roll = row->roll;
  life = row->life;
  points = row->points;
  hitFlags.shotHit = hitFlags.blastHit = row->hit;
  hitFlags.playerHarm = row->harm;
  homingTarget = saberTarget = row->targets;
  beamStop = row->mirror;
  halfExtentX = halfExtentY = halfExtentZ = row->half;
  destructionClass = row->destruction;
  // The offset is stored twice. The model block holds the working position, while the workFloat
  // copy stays as the reference that Place loads again.
  m.x = workFloat[kOffsetX] = row->offset.x;
  m.y = workFloat[kOffsetY] = row->offset.y;
  m.z = workFloat[kOffsetZ] = row->offset.z;

  if (kind == kController) {
    // The controller's creator is the stage, which MoveController signals at the end; it goes into
    // its own link, not into `creator`.
    stage = creatorObject;
    // No more of the map's enemies while the boss fights.
    gMapScrollEnabled = 0;
  } else if (KeepsCreator(kind)) {
    creator = creatorObject;
  }
  // Without a creator the part still has its figures and boxes, but no parent, owner or body.
  if (creatorObject != nullptr) {
    // Takes the creator's parent, not the creator itself: a part made by a child of the body
    // reaches the body this way. Body() hands this link out later.
    if (row->bodyLink) body = GetParent(creatorObject);
    switch (row->links) {
      case Links::kParent:
        SetParent(this, creatorObject);
        break;
      case Links::kParentAndOwner:
        SetParent(this, creatorObject);
        SetOwner(creatorObject, this, 1);
        break;
      case Links::kNone:
        break;
    }
    // The hull's row says kHitNone and kHarmNone, so the creator's words are copied at once;
    // otherwise the hull would hold the row's values until its first MoveHull.
    if (kind == kHull) {
      hitFlags.shotHit = creatorObject->hitFlags.shotHit;
      hitFlags.blastHit = creatorObject->hitFlags.blastHit;
      hitFlags.playerHarm = creatorObject->hitFlags.playerHarm;
    }
  }
  MakeBoxes(this, row->boxes);
}

// The kind is read on each call, so a part whose kind is rewritten runs its new method from the
// next step on, with its work slots as the old one left them.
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
    // An unknown kind simply stands still.
    default:
      break;
  }
}

// Makes the body and starts the boss track; stops it when the destruction
// begins; after the blast raises the stage's sub-state once and lingers.
void GSBoss02::MoveController() {
  // A reference into the work slot, so that the assignments below change the phase that is stored
  // in the object.
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      // The body keeps the controller as its creator, but its row has Links::kNone, so it gets no
      // parent.
      new GSBoss02(this, kBody);
      Track(kAreaTrack, &zet::CzetMusic::Stop);
      Track(kBossTrack, &zet::CzetMusic::Play);
      phase = kControllerFighting;
      break;
    case kControllerEnding:
      Track(kBossTrack, &zet::CzetMusic::Stop);
      // Phase 6 has no case, so the track is stopped once and the controller idles until the phase
      // becomes 7.
      phase = kControllerEnding + 1;
      break;
    case kControllerSignal:
      // The stage may be gone by now, so the link is tested first. The phase moves on either way,
      // which keeps the signal from being given twice.
      if (CEnemyGlobal* s = stage.Live()) ++s->workInt[kPhase];
      phase = kControllerDone;
      break;
    case kControllerDone:
      if (++workInt[kFrame] >= kControllerLingers) KillObject(this);
      break;
    default:
      break;
  }
}

// The escort ship's hull: its boxes, with the ship's words, until the ship
// is wrecked.
void GSBoss02::MoveHull() {
  const CEnemyGlobal* ship = GetParent(this);
  // The missing parent must be tested first, since the wreck state is read through it.
  if (ship == nullptr || ship->workInt[kWreckState] != 0) {
    KillObject(this);
    return;
  }
  hitFlags.shotHit = ship->hitFlags.shotHit;
  hitFlags.blastHit = ship->hitFlags.blastHit;
  hitFlags.playerHarm = ship->hitFlags.playerHarm;
  // No offset of its own: zero in the parent's frame puts the boxes right on the ship.
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
}

void GSBoss02::Place() {
  // Reloads the fixed offset before the transform, so each call starts from the parent's frame and
  // not from the last result.
  modelBlock.x = workFloat[kOffsetX];
  modelBlock.y = workFloat[kOffsetY];
  modelBlock.z = workFloat[kOffsetZ];
  ApplyParentTransform();
}

// Steps the opening, held between 0 and 1: state 0 is shut, 1 opening, 2 open, 3 closing, and 4
// and 5 swing to and fro. States 1 and 3 end by themselves in 2 and 0; leaving 0 or 2 takes a
// write to kAnimation from outside.
int32_t GSBoss02::Animate(float openStep, float closeStep) {
  constexpr float kSwing = 0.01f;
  int32_t& state = workInt[kAnimation];
  float& open = workFloat[kOpen];
  const int32_t before = state;
  switch (state) {
    case 0:
      open = 0.0f;
      break;
    case 1:
      open += openStep;
      // The test is strict, so landing exactly on 1 does not end the state. With openStep 0.25 the
      // fourth step gives 1.0 and stays in state 1; the fifth gives 1.25, is cut to 1.0 and moves
      // on to state 2.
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
      if (open < 0.0f) {
        open = 0.0f;
        state = 0;
      }
      break;
    case 4:
      // The swing ignores both step arguments and takes about 100 steps each way. The value is not
      // clamped here, so it can pass 1 or 0 by up to about one step.
      open += kSwing;
      if (open >= 1.0f) state = 5;
      break;
    case 5:
      open -= kSwing;
      if (open <= 0.0f) state = 4;
      break;
    default:
      break;
  }
  // The state as it was when the step began: the step that finishes the opening still returns 1,
  // and the next returns 2.
  return before;
}

bool GSBoss02::LostParent() {
  // Returns true after killing the part, so that the calling method can leave at once instead of
  // working on without a parent.
  if (GetParent(this) != nullptr) return false;
  KillObject(this);
  return true;
}

const GSBoss02* GSBoss02::Body() const {
  // Finds the body from any part, by one of three routes depending on the kind. The cast gives
  // null for a missing parent or one of another class, so callers must be ready for null.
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
      // These kinds hang on something other than the body, so they use the link saved at
      // construction.
      return dynamic_cast<const GSBoss02*>(body.Get());
    case kBatteryLeft:
    case kBatteryRight:
    case kAnchorLink:
    case kAnchorTip:
    case kArmPiece:
      // Goes up one level and asks again. A part hanging on a shield, for instance, gets the
      // shield's saved body link.
      return parent != nullptr ? parent->Body() : nullptr;
    default:
      // For the kinds that hang directly on the body, the parent is the answer.
      return parent;
  }
}

// The pan follows the part's own position.
void GSBoss02::Sound(int32_t slot) const { PlaySoundEffect(slot, ComputeSoundPan(GetPosition())); }

// Only the controller is made here; the body appears with the controller's first step, but the map
// scroll stops at once.
GSBoss02* MakeGSBoss02(CEnemyGlobal* stage) { return new GSBoss02(stage, GSBoss02::kController); }
