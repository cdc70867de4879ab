// The final boss's pieces: their figures, their dispatch, the link rules
// every linked piece follows, and the pieces that only carry others or
// mark the fight's moments: the shoulder pivots, the arm hub, the arm
// segments and their wrecks, and the two glows.
#include "game/areas/area5/lastboss/GSLastBossparts.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using B = GSLastBoss;
using K = GSLastBossparts;

// Figures that only this table needs, carried in each row beside the common ones and applied by
// the constructor.
struct Own {
  int32_t blend = 0;      // 0 keeps the default
  bool placed = false;    // starts at the position given, not its parent's origin
  bool stopsMap = false;  // switches the enemy map off
};
using Row = ConstructionRowOf<Own>;

constexpr HitBoxRow kHandBoxes[] = {
    {{-0.2f, 0.0f, 0.0f}, Cube(0.3f)},
    {{0.2f, 0.0f, 0.0f}, Cube(0.3f)},
    {{-0.4f, 0.0f, 0.0f}, Cube(0.3f)},
    {{0.4f, 0.0f, 0.0f}, Cube(0.3f)},
};
// Runs back along negative z from the piece's origin, while the front's boxes below run forward.
constexpr HitBoxRow kBannerBoxes[] = {
    {{0.0f, 0.0f, -0.25f}, Cube(0.6f)}, {{0.0f, 0.0f, -0.5f}, Cube(0.6f)}, {{0.0f, 0.0f, -0.75f}, Cube(0.6f)}};
constexpr HitBoxRow kFrontBoxes[] = {{{0.0f, 0.0f, 0.2f}, Cube(0.5f)},
                                     {{0.0f, 0.0f, 0.4f}, Cube(0.5f)},
                                     {{0.0f, 0.0f, 0.6f}, Cube(0.5f)},
                                     {{0.0f, 0.0f, 0.8f}, Cube(0.5f)}};
constexpr HitBoxRow kHalfBoxes[] = {
    {{-0.25f, 0.0f, 0.0f}, Cube(0.7f)},
    {{0.25f, 0.0f, 0.0f}, Cube(0.7f)},
    {{-0.5f, 0.0f, 0.0f}, Cube(0.7f)},
    {{0.5f, 0.0f, 0.0f}, Cube(0.7f)},
};
// Along the segment, both ways from its middle.
constexpr HitBoxRow kSegmentBoxes[] = {
    {{0.0f, 0.0f, -0.1f}, Cube(0.2f)}, {{0.0f, 0.0f, 0.1f}, Cube(0.2f)},  {{0.0f, 0.0f, -0.2f}, Cube(0.2f)},
    {{0.0f, 0.0f, 0.2f}, Cube(0.2f)},  {{0.0f, 0.0f, -0.3f}, Cube(0.2f)}, {{0.0f, 0.0f, 0.3f}, Cube(0.2f)},
    {{0.0f, 0.0f, -0.4f}, Cube(0.2f)}, {{0.0f, 0.0f, 0.4f}, Cube(0.2f)},
};

constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kTake = kHitTakesDamage;
constexpr int32_t kLives = kDestroyLivesOn;
// The two kinds of link in the table: parent alone, or parent and owner together. Body() climbs
// the parent chain, so either kind lets a piece find the boss.
constexpr RowLink kParent = RowLink::kParent;
constexpr RowLink kPart = RowLink::kParentAndOwner;
constexpr plat::Vector3 kArmHalf = Cube(0.2f);

// Every row repeats the common figures it keeps (blocks, lives on, harms
// by contact); kinds without a row keep only those.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kPivotLeft, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = Cube(0.1f), .link = kParent, .own = {.stopsMap = true}},
    {.kind = K::kPivotRight, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = Cube(0.1f), .link = kParent, .own = {.stopsMap = true}},
    {.kind = K::kHandLeft, .model = kModelA5LastBossHandLeft, .life = 12000, .points = 100000, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kHandBoxes)},
    {.kind = K::kHandRight, .model = kModelA5LastBossHandRight, .life = 12000, .points = 100000, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kHandBoxes)},
    {.kind = K::kBannerUpperLeft, .model = kModelA5LastBossBannerTop, .life = 12000, .points = 100000, .hit = kTake, .harm = kHarmAttack, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kBannerBoxes)},
    {.kind = K::kBannerLowerLeft, .model = kModelA5LastBossBannerBottom, .life = 12000, .points = 100000, .hit = kTake, .harm = kHarmAttack, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kBannerBoxes)},
    {.kind = K::kBannerUpperRight, .model = kModelA5LastBossBannerTop, .life = 12000, .points = 100000, .hit = kTake, .harm = kHarmAttack, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kBannerBoxes)},
    {.kind = K::kBannerLowerRight, .model = kModelA5LastBossBannerBottom, .life = 12000, .points = 100000, .hit = kTake, .harm = kHarmAttack, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = kPart, .boxes = BoxList(kBannerBoxes)},
    {.kind = K::kWing, .model = kModelA5LastBossWingLeft, .scale = 0.0f, .link = kParent, .own = {.blend = zet::kBlendAdd}},
    {.kind = K::kFront, .model = kModelA5LastBossFront, .life = 8000, .points = 60000, .hit = kBlock, .harm = kHarmBody, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = kParent, .boxes = BoxList(kFrontBoxes)},
    {.kind = K::kHalfLeft, .model = kModelA5LastBossHalfLeft, .life = 12000, .points = 100000, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.75f), .homingTarget = 1, .saberTarget = 1, .link = kParent, .boxes = BoxList(kHalfBoxes)},
    {.kind = K::kHalfRight, .model = kModelA5LastBossHalfRight, .life = 12000, .points = 100000, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = Cube(0.75f), .homingTarget = 1, .saberTarget = 1, .link = kParent, .boxes = BoxList(kHalfBoxes)},
    {.kind = K::kArmHub, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = Cube(0.2f), .homingTarget = 1, .saberTarget = 1, .link = kParent},
    {.kind = K::kRootLeft, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kParent},
    {.kind = K::kRootRight, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kParent},
    {.kind = K::kJointLeft, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kSecondJointLeft, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kTipLeft, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kJointRight, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kSecondJointRight, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kTipRight, .model = kModelPlaceholder, .life = 4000, .points = 10000, .hit = kBlock, .harm = kHarmBody, .half = kArmHalf, .homingTarget = 1, .saberTarget = 1, .link = kPart},
    {.kind = K::kSeekerBit, .model = kModelA5LastBossBit, .scale = 5.0f, .life = 500, .points = 2500, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1, .own = {.blend = zet::kBlendAdd, .placed = true}},
    {.kind = K::kDroneBit, .model = kModelA5LastBossBit, .life = 300, .points = 2500, .hit = kTake, .destruction = kDestroyWithItemRing, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1, .own = {.blend = zet::kBlendOpaque, .placed = true}},
    {.kind = K::kSegmentUpperLeft, .model = kModelA5LastBossArm1Left, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = K::kSegmentMiddleLeft, .model = kModelA5LastBossArm2Left, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = K::kSegmentEndLeft, .model = kModelA5LastBossArm3Left, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = K::kSegmentUpperRight, .model = kModelA5LastBossArm1Right, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = K::kSegmentMiddleRight, .model = kModelA5LastBossArm2Right, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = K::kSegmentEndRight, .model = kModelA5LastBossArm3Right, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = kArmHalf, .link = kPart, .boxes = BoxList(kSegmentBoxes)},
    {.kind = 51, .model = kModelA5LastBossArm1Left, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = 52, .model = kModelA5LastBossArm2Left, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = 53, .model = kModelA5LastBossArm3Left, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = 54, .model = kModelA5LastBossArm1Right, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = 55, .model = kModelA5LastBossArm2Right, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = 56, .model = kModelA5LastBossArm3Right, .scale = 4.375f, .destruction = kLives, .boxes = BoxList(kSegmentBoxes), .own = {.placed = true}},
    {.kind = K::kFinaleGlow, .model = kModelA5BossCore, .scale = 16.0f, .hit = kBlock, .harm = kHarmBody, .half = {}, .link = RowLink::kOwner, .own = {.blend = zet::kBlendAdd, .placed = true}},
    {.kind = K::kAppearanceGlow, .model = kModelA5BossCore, .scale = 16.0f, .hit = kBlock, .harm = kHarmBody, .half = {}, .link = RowLink::kOwner, .own = {.blend = zet::kBlendAdd, .placed = true}},
};
// clang-format on

// The wings' first colour: near black, brightened by their own routine.
constexpr float kWingShade = 8.0f / 255.0f;
// The pulse counter's first value, set in the constructor along with the dark colour.
constexpr int32_t kWingPulseStart = 8;

constexpr int32_t kCameraAppearance = 506;
constexpr int32_t kCameraFinale = 509;
constexpr float kGlowFloor = -5.0f;
// At this rate the floor is reached after 500 frames from y 0.
constexpr float kGlowSink = -0.01f;
constexpr int32_t kGlowLingers = 600;
constexpr int32_t kGlowGlideFrames = 120;
constexpr plat::Vector3 kGlowRest{0.0f, 0.0f, 4.0f};
constexpr float kFadeDepth = 0.00041f;

// The pivots: 1.1 out, 1.65 back, a quarter up while closed; turned a
// half-turn's half while closed, a sixteenth open.
constexpr float kPivotOut = 1.1f;
// Behind the body; like the other two distances, it is divided by the body's scale before it is
// stored as an offset.
constexpr float kPivotBack = -1.65f;
constexpr float kPivotLift = 0.25f;

// The hub: 2.25 back, rising 2 from the arm battle on.
constexpr float kHubBack = -2.25f;
constexpr float kHubRise = 2.0f;
// At body scale 1 the full rise takes 200 frames. The limit is divided by the scale, so at scale 2
// it is 1.0, reached after 100.
constexpr float kHubRiseStep = 0.01f;
constexpr float kSpinStep = 0.001f;
constexpr float kGrowStep = 0.05f;

// Segments sit halfway along the 3.5 between the arm's pieces.
constexpr float kSegmentReach = 1.75f;

// For linked kinds only, whose rows are not placed and so ignore the zeros. Returns the new piece
// so that the caller can set its index.
CEnemyRender3D* NewPart(int32_t kind, CEnemyGlobal* link) { return new GSLastBossparts(kind, 0.0f, 0.0f, 0.0f, link); }

}  // namespace

// Sets common figures first, then the row's, then the wing's, each overriding the one before. The
// link member is set for every kind with a creator, even one whose row gives it no parent.
GSLastBossparts::GSLastBossparts(int32_t partKind, float x, float y, float z, CEnemyGlobal* creator)
    : CBossPart(0), kind(partKind), link(creator) {
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
  chainByte = 0;
  const Row* row = FindRow(kRows, kind);
  // A kind without a row stops here: it keeps the common figures but gets no position, no parent
  // and no hit boxes.
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  // Zero stands for no choice, so a row cannot ask for blend mode 0 by this field.
  if (row->own.blend != 0) m.blendMode = row->own.blend;
  if (row->own.placed) {
    m.x = x;
    m.y = y;
    m.z = z;
  }
  if (row->own.stopsMap) StopMapScroll();
  // Must follow ApplyFigures, which would otherwise put the row's figures over these. A wing
  // neither takes hits nor harms.
  if (kind == kWing) {
    workInt[kWingPulse] = kWingPulseStart;
    m.red = m.green = m.blue = kWingShade;
    m.alpha = 1.0f;
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    destructionClass = kDestroyQuietly;
  }
  // Pieces made with a null creator, such as wrecks and bits, stay unlinked and do not go through
  // the parent rules.
  if (creator != nullptr) LinkToCreator(*this, creator, row->link);
  MakeHitBoxes(this, row->boxes);
}

// Left and right pieces share one routine, which tells its side from the kind. A new kind needs a
// case here as well as a row in the table.
void GSLastBossparts::Move() {
  switch (kind) {
    case kPivotLeft:
    case kPivotRight:
      MovePivot();
      break;
    case kHandLeft:
    case kHandRight:
      MoveHand();
      break;
    case kBannerUpperLeft:
    case kBannerLowerLeft:
    case kBannerUpperRight:
    case kBannerLowerRight:
      MoveBanner();
      break;
    case kWing:
      MoveWing();
      break;
    case kFront:
      MoveFront();
      break;
    case kHalfLeft:
    case kHalfRight:
      MoveHalf();
      break;
    case kArmHub:
      MoveHub();
      break;
    case kRootLeft:
    case kRootRight:
      MoveRoot();
      break;
    case kJointLeft:
    case kJointRight:
      MoveJoint();
      break;
    case kSecondJointLeft:
    case kSecondJointRight:
      MoveSecondJoint();
      break;
    case kTipLeft:
    case kTipRight:
      MoveTip();
      break;
    case kSegmentUpperLeft:
    case kSegmentMiddleLeft:
    case kSegmentEndLeft:
    case kSegmentUpperRight:
    case kSegmentMiddleRight:
    case kSegmentEndRight:
      MoveSegment();
      break;
    case kSeekerBit:
      MoveSeekerBit();
      break;
    case kDroneBit:
      MoveDroneBit();
      break;
    case kFinaleGlow:
      MoveFinaleGlow();
      break;
    case kAppearanceGlow:
      MoveAppearanceGlow();
      break;
    default:
      // Wreck kinds have no names of their own: they are a segment's kind plus kWreckOffset, so
      // they are matched as a range. Other unknown kinds do nothing.
      if (kind >= kWreckFirst && kind <= kWreckLast) MoveWreck();
      break;
  }
}

// Null means either that the parent is lost or that the chain does not end in the boss. Callers
// must return at once, as they go on to read the body's slots.
GSLastBoss* GSLastBossparts::Follow() {
  if (LostParent()) return nullptr;
  return Body();
}

// Climbs from parent to parent up to the top: a hand goes through its pivot to the body. A piece
// without a parent, such as a glow, uses its link instead. The cast gives null when the object
// found is not the boss, so the result must be checked.
GSLastBoss* GSLastBossparts::Body() const {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) return dynamic_cast<GSLastBoss*>(link.Live());
  CEnemyGlobal* top = const_cast<CEnemyGlobal*>(parent);
  while (CEnemyGlobal* up = GetParent(top)) top = up;
  return dynamic_cast<GSLastBoss*>(top);
}

// Falls back to 1 so that the divisions by scale in the placing code still work when no body is
// found.
float GSLastBossparts::BodyScale() const {
  const GSLastBoss* body = Body();
  return body != nullptr ? body->modelBlock.scale : 1.0f;
}

void GSLastBossparts::Effect(int32_t effect, plat::Vector3 at, int32_t parameter, float value) {
  new CEnemyEffectCommon(this, effect, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, value);
}

// Opens the piece to shots and makes its touch count as an attack. A negative row does only that;
// zero or more also shows a life gauge and the lock-on marker.
void GSLastBossparts::BecomeTarget(int32_t gaugeRow) {
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmAttack;
  if (gaugeRow < 0) return;
  ShowLifeGauge(this, gaugeRow);
  Effect(kEffectLockOnMarker, {0.0f, 0.0f, 0.0f});
}

// Returns the flags to the constructor's common figures, so shots are blocked again. The gauge and
// marker from BecomeTarget are not touched here.
void GSLastBossparts::StopBeingTarget() {
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
}

plat::Vector3 GSLastBossparts::Player() {
  // Starts at the origin, so there is a defined position whatever the lookup does.
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return player;
}

// Opens with the body: out and turned forward as the opening value rises;
// from the final battle on it belongs to the body.
void GSLastBossparts::MovePivot() {
  GSLastBoss* body = Follow();
  if (body == nullptr) return;
  int32_t& state = workInt[kState];
  float& w = workFloat[kOpenValue];
  const float s = BodyScale();
  const float side = kind == kPivotLeft ? -1.0f : 1.0f;
  // Above kArmsUp the pivot keeps its last copy. That matters because TurnAround uses the body's
  // same slot for its dive, and copying it then would fold and unfold the shoulders.
  if (state <= B::kArmsUp) w = body->workFloat[B::kOpenValue];
  // Offsets are stored divided by the body's scale: at scale 2 the left pivot gets -1.1 / 2 =
  // -0.55.
  workFloat[kOffsetX] = side * kPivotOut / s;
  workFloat[kOffsetY] = kPivotLift * (1.0f - w) / s;
  workFloat[kOffsetZ] = kPivotBack / s;
  Place();
  zet::ModelDrawBlock& m = modelBlock;
  // The left pivot turns from 0.5 pi closed to 0.0625 pi open, and the right one mirrors it.
  // Halfway, with w at 0.5, the angle is 0.28125 pi.
  m.yaw = -side * kPi * (0.5f * (1.0f - w) + 0.0625f * w);
  m.pitch = m.roll = 0.0f;
  // Builds the four pieces on the first call, after Place, since they start at this pivot's
  // origin. State 0 means not yet built, so the state copied from the body later must not be 0 or
  // they would be built again.
  if (state == 0) {
    const bool left = kind == kPivotLeft;
    NewPart(left ? kHalfLeft : kHalfRight, this);
    NewPart(left ? kHandLeft : kHandRight, this);
    NewPart(left ? kBannerUpperLeft : kBannerUpperRight, this);
    NewPart(left ? kBannerLowerLeft : kBannerLowerRight, this);
    state = 1;
  } else if (state < B::kFinalBattle) {
    // Copying ends once the copied state reaches kFinalBattle; from then on only the owner check
    // below runs.
    state = body->workInt[B::kState];
  } else if (GetOwner(this) != body) {
    // The check keeps the owner from being set again every frame.
    SetOwner(body, this, 1);
  }
}

// Carries the eight arms: spins through the first battle, then stands
// still above the body and grows to 1.25.
void GSLastBossparts::MoveHub() {
  const GSLastBoss* body = Follow();
  if (body == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const float s = BodyScale();
  float& height = workFloat[kOffsetY];
  // Min lets the height stop exactly at the limit, whatever is left of the last step.
  if (state >= B::kArmsUp) height = Min(height + kHubRiseStep, kHubRise / s);
  workFloat[kOffsetZ] = kHubBack / s;
  Place();
  if (state == 0) {
    // Indices 0 to 3 go to the right roots and 4 to 7 to the left ones. The index is set after
    // construction, so the constructor cannot use it.
    for (int32_t i = 0; i < 8; ++i) NewPart(i < 4 ? kRootRight : kRootLeft, this)->workInt[kIndex] = i;
    state = 1;
  } else if (state < B::kFirstBattle) {
    workInt[kFrame] = 0;
    state = body->workInt[B::kState];
  } else if (state == B::kFirstBattle) {
    const int32_t f = body->workInt[B::kFrame];
    // Takes the body's battle frame instead of counting its own, so the spin stays in step with
    // the body's attack pattern.
    workInt[kFrame] = f;
    const int32_t mm = f % 512;
    // The spin speed gains for 128 frames, loses for 256 and gains for 128, which adds up to zero.
    // Starting from 0 it peaks at 0.128, swings to -0.128 and is back at 0 after 512 frames.
    workFloat[kSpin] += (mm < 128 || mm >= 384) ? kSpinStep : -kSpinStep;
    m.roll += workFloat[kSpin];
    state = body->workInt[B::kState];
  } else if (state == B::kRecentre) {
    while (m.roll > kPi) m.roll -= kFullTurn;
    while (m.roll < -kPi) m.roll += kFullTurn;
    // Set here rather than copied, and no later branch changes it, so the hub no longer follows
    // the body's state and the last branch runs from the next frame on.
    state = B::kArmsUp;
  } else {
    m.roll = m.yaw = m.pitch = 0.0f;
    // Five frames take the scale from 1.0 to 1.25.
    m.scale = Min(m.scale + kGrowStep, kHubGrowth);
  }
}

// A visible piece of an arm: follows its parent's state and destroyed
// flag; once its arm is destroyed (in the arm battle) it leaves a wreck
// where it was.
void GSLastBossparts::MoveSegment() {
  // Comes first because the parent is read without a null check just below.
  if (LostParent()) return;
  const CEnemyGlobal* parent = GetParent(this);
  int32_t& state = workInt[kState];
  // The flag is passed down each frame, so a segment learns of its arm's loss from the piece it
  // hangs on and needs no count of its own.
  workInt[kDestroyed] = parent->workInt[kDestroyed];
  workFloat[kOffsetZ] = kSegmentReach / BodyScale();
  Place();
  if (state == 0) {
    state = 1;
  } else if (state < B::kFirstBattle) {
    workInt[kFrame] = 0;
    state = parent->workInt[kState];
  } else if (state == B::kFirstBattle) {
    // Without a body the old frame is kept, and the rest of the branch still runs.
    if (const GSLastBoss* body = Body()) workInt[kFrame] = body->workInt[B::kFrame];
    state = parent->workInt[kState];
    // Only the two end segments fire, timed by the body's frame that was just copied.
    if (kind == kSegmentEndLeft || kind == kSegmentEndRight) EndSegmentBeam(workInt[kFrame]);
  } else if (workInt[kDestroyed] == 1) {
    const zet::ModelDrawBlock& m = modelBlock;
    // The kind offset picks the wreck with the same model as the segment. It has no creator,
    // because it must outlive both the segment and the arm.
    auto* wreck = new GSLastBossparts(kind + kWreckOffset, m.x, m.y, m.z, nullptr);
    wreck->SetYaw(kPi);
    // Killed only after the wreck has been made, since the position is read from this piece's own
    // block.
    KillObject(this);
  }
}

// Tumbles back up the field, slowing, and bursts after 130 frames.
void GSLastBossparts::MoveWreck() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  if (state == 0) {
    // Gives a random sign and 2 to 8 steps of 0.06, so 0.12 to 0.48 radians a frame either way and
    // never 0: a wreck cannot hang still.
    const auto spin = [] {
      const float sign = GameRand() % 2 == 0 ? 1.0f : -1.0f;
      return sign * static_cast<float>(GameRand() % 7 + 2) * 0.06f;
    };
    workFloat[kSpin] = spin();
    // Wrecks do not open, so this slot is free to hold their roll speed.
    workFloat[kOpenValue] = spin();
    velocityZ = 0.25f;
    // The sideways drift is tied to the yaw spin, so a wreck slides to the side it turns toward,
    // by 0.06 to 0.24 a frame.
    velocityX = 0.5f * workFloat[kSpin];
    state = 1;
    return;
  }
  ++frame;
  m.yaw += workFloat[kSpin];
  m.roll += workFloat[kOpenValue];
  // The starting speed of 0.25 is used up after 50 frames; for the other 80 the wreck gathers
  // speed the other way, down the field.
  velocityZ -= 0.005f;
  if (frame == kWreckFrames) {
    // The burst is placed 2 nearer the ship's end than the wreck itself.
    Explode(kExplosionBig, {m.x, m.y, m.z - 2.0f}, {0.0f, 0.0f, 0.0f});
    Sound(kSeExplode3);
    KillObject(this);
  }
}

// The glow the body rises out of: sinks to 5 below the play plane under
// the entrance's camera and goes out once the body has come up to it.
void GSLastBossparts::MoveAppearanceGlow() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0: {
      // Overrides the position given to the constructor, so the glow starts at the origin wherever
      // it was made.
      m.x = m.y = m.z = 0.0f;
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraAppearance, eye.x, eye.y, eye.z);
      state = 1;
      break;
    }
    case 1: {
      // Set every frame and then cancelled at the floor, which also puts back any overshoot.
      velocityY = kGlowSink;
      if (m.y <= kGlowFloor) {
        m.y = kGlowFloor;
        velocityY = 0.0f;
      }
      ++frame;
      const CEnemyGlobal* body = link.Live();
      // A lost body ends the glow too, so it cannot wait for ever. The test looks at the body's z,
      // not its height.
      if (body == nullptr || body->GetZ() <= 0.0f) {
        state = 2;
        frame = 0;
        // Hides the glow but keeps the object for another 600 frames. The rising effect below is
        // still made once on this frame.
        SetModel(this, kModelPlaceholder);
      }
      new CEnemyEffectCommon(this, kEffectRisingGlow, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      break;
    }
    case 2:
      if (++frame > kGlowLingers) KillObject(this);
      break;
    default:
      break;
  }
}

// What the body leaves in its flash: glides to the middle of the field
// under the last camera, throws light rings, and from frame 180 fades the
// screen to white. It goes with the body.
void GSLastBossparts::MoveFinaleGlow() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  if (state == 0) {
    const float frames = static_cast<float>(kGlowGlideFrames);
    // Shares the distance equally over 120 frames: from z -8 the speed is 12 / 120 = 0.1. The goal
    // is fixed here, so the glide must not be disturbed before frame 120.
    velocityX = (kGlowRest.x - m.x) / frames;
    velocityY = (kGlowRest.y - m.y) / frames;
    velocityZ = (kGlowRest.z - m.z) / frames;
    const plat::Vector3 eye = CurrentCameraView().eye;
    new CEnemyCamera(kCameraScript, this, kCameraFinale, eye.x, eye.y, eye.z);
    state = 1;
    return;
  }
  if (f == kGlowGlideFrames) velocityX = velocityY = velocityZ = 0.0f;
  // An exact match on a counter that rises by one each call, so just one mask is made.
  if (f == kGlowFadeFrame) new CFadeMask(CFadeMask::kToWhiteHeld, kGlowFadeFrames, kFadeDepth, 0);
  // Two rings every eighth frame: one with random values from 0 to 1.9 in steps of 0.1, and one
  // with zeros in their place and no creator.
  if (f % 8 == 0) {
    const float a = static_cast<float>(GameRand() % 20) / 10.0f;
    const float b = static_cast<float>(GameRand() % 20) / 10.0f;
    const float c = static_cast<float>(GameRand() % 20) / 10.0f;
    new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 2.0f, 2, a, b, c);
    new CEnemyEffectCommonParent(nullptr, kHolderRingDim, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 2.0f, 2, 0.0f, 0.0f, 0.0f);
  }
  new CEnemyEffectCommon(this, kEffectRisingGlow, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  ++f;
}
