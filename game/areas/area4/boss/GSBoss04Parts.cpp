// The parts of area 4's boss: their construction, their dispatch, the step
// every parented part follows its parent by, and the arena's set pieces
// (the shaft the body brings with it, the hatch that closes it).
#include "game/areas/area4/boss/GSBoss04Parts.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Script.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss04Parts;

// Short names for the values the table below repeats; a row that leaves the hit, harm or
// destruction column out gets the default of ConstructionRowOf, not these.
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
// Parented kinds hang in their creator's frame. Only the rear and the tail's root take kPart,
// which links an owner as well, and only the shaft's pivot is linked by owner alone.
constexpr RowLink kParent = RowLink::kParent;
constexpr RowLink kPart = RowLink::kParentAndOwner;

// The arms' boxes: two along the fist, two along the forearm, which the
// right arm mirrors.
constexpr HitBoxRow kLeftArmBoxes[] = {{{0.0f, 0.0f, 0.2f}, Cube(0.4f)},
                                       {{0.0f, 0.0f, 0.4f}, Cube(0.4f)},
                                       {{-0.05f, 0.0f, -0.3f}, Cube(0.6f)},
                                       {{-0.05f, 0.0f, -0.62f}, Cube(0.6f)}};
// The left arm's boxes with the x of the two forearm boxes turned from -0.05 to 0.05. A change to
// one arm needs the mirrored change in the other.
constexpr HitBoxRow kRightArmBoxes[] = {{{0.0f, 0.0f, 0.2f}, Cube(0.4f)},
                                        {{0.0f, 0.0f, 0.4f}, Cube(0.4f)},
                                        {{0.05f, 0.0f, -0.3f}, Cube(0.6f)},
                                        {{0.05f, 0.0f, -0.62f}, Cube(0.6f)}};
constexpr HitBoxRow kPlateBoxes[] = {{{0.0f, 0.0f, 0.25f}, Cube(0.3f)}};
constexpr HitBoxRow kRearBoxes[] = {
    {{-0.3f, 0.0f, -0.5f}, Cube(0.7f)}, {{0.0f, 0.0f, -0.5f}, Cube(0.9f)}, {{0.3f, 0.0f, -0.5f}, Cube(0.7f)}};

// A kind's columns beside its figures.
struct Own {
  // Only the drone's row sets it, to kPi, so the drone starts turned half round. The hatch gets
  // its yaw in its first step instead.
  float yaw = 0.0f;
  bool red = false;  // an afterimage: red, added, from the creator's place
};
using Row = ConstructionRowOf<Own>;

// Used in two frames: as the wall's first offset from its pivot and as the hatch's start height in
// the world. Changing it changes how long both take to arrive.
constexpr float kShaftDepth = -60.0f;

// Every part blocks the ship's weapons and harms it as a body unless its
// row says otherwise; the set pieces do neither. `at` is the start place:
// the offset in the parent's frame for parented kinds, the world's for the
// drone and the hatch. Kinds 24 and 25 are only reached by a plate's
// rewrite and keep its figures.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kArmLeft, .model = kModelA4BossArmLeft, .life = 6000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.4f), .homingTarget = 1, .saberTarget = 1,
     .link = kParent, .boxes = BoxList(kLeftArmBoxes)},
    {.kind = K::kArmRight, .model = kModelA4BossArmRight, .life = 6000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.4f), .homingTarget = 1, .saberTarget = 1,
     .link = kParent, .boxes = BoxList(kRightArmBoxes)},
    {.kind = K::kPlateTopLeft, .model = kModelA4BossFrontTop, .life = 8000, .points = 10000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1,
     .link = kParent, .boxes = BoxList(kPlateBoxes)},
    {.kind = K::kPlateTopRight, .model = kModelA4BossFrontTop, .life = 8000, .points = 10000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1,
     .link = kParent, .boxes = BoxList(kPlateBoxes)},
    {.kind = K::kPlateBottomLeft, .model = kModelA4BossFrontBottom, .life = 8000, .points = 10000,
     .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1, .link = kParent,
     .boxes = BoxList(kPlateBoxes)},
    {.kind = K::kPlateBottomRight, .model = kModelA4BossFrontBottom, .life = 8000, .points = 10000,
     .destruction = kLives, .half = Cube(0.3f), .homingTarget = 1, .saberTarget = 1, .link = kParent,
     .boxes = BoxList(kPlateBoxes)},
    {.kind = K::kRear, .model = kModelA4BossRear, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.9f), .homingTarget = 1, .link = kPart, .boxes = BoxList(kRearBoxes)},
    {.kind = K::kLinkLeft, .model = kModelA4BossArmLink, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.4f), .link = kParent},
    {.kind = K::kLinkRight, .model = kModelA4BossArmLink, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.4f), .link = kParent},
    {.kind = K::kTailRoot, .model = kModelA4BossTailRoot, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.5f), .link = kPart},
    {.kind = K::kTailSegment, .model = kModelA4BossTailSegment, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.45f), .link = kParent},
    {.kind = K::kPincerBase, .model = kModelA4BossPincer, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.4f), .link = kParent},
    {.kind = K::kPincerInner, .model = kModelA4BossPincer, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.2f), .link = kParent},
    {.kind = K::kPincerOuter, .model = kModelA4BossPincer, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.2f), .link = kParent},
    {.kind = K::kBattery, .model = kModelA4BossBattery, .life = 4500, .points = 7500, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.4f), .link = kParent},
    {.kind = K::kBatteryFlap, .model = kModelA4BossBattery, .life = 4500, .points = 7500, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .link = kParent},
    {.kind = K::kDrone, .model = kModelA4BossArmLink, .scale = 3.5f, .life = 100, .points = 3000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kDestroyWithItemRing, .half = Cube(0.4f), .homingTarget = 1,
     .saberTarget = 1, .at = {0.0f, 0.0f, 2.0f}, .own = {.yaw = kPi}},
    {.kind = K::kAfterimageLeft, .model = kModelA4BossArmLeftGlow, .scale = 4.0f, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .own = {.red = true}},
    {.kind = K::kAfterimageRight, .model = kModelA4BossArmRightGlow, .scale = 4.0f, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .own = {.red = true}},
    {.kind = K::kShaftPivot, .model = kModelPlaceholder, .scale = 8.0f, .destruction = kLives,
     .link = RowLink::kOwner},
    {.kind = K::kShaft, .destruction = kLives, .at = {0.0f, kShaftDepth, 0.0f}, .link = kParent},
    {.kind = K::kHatch, .scale = 8.0f, .at = {0.0f, kShaftDepth, 0.0f}},
    {.kind = K::kHatchDoorA, .at = {0.0f, 0.0f, 2.0f}, .link = kParent},
    {.kind = K::kHatchDoorB, .at = {0.0f, 0.0f, -2.0f}, .link = kParent},
};
// clang-format on

constexpr int32_t kRedAfterimage = 255;

// The shaft's pivot tilts it a little while the body fights in front of
// it, follows the body's dive and chase through the final phase, and
// levels out once the body's end begins.
constexpr float kTiltStep = 0.002f, kTiltMost = 0.392699f;
// The pitch the following pivot eases to outside the dive. During the dive, and once it levels
// out, the target is 0.
constexpr float kUpright = kQuarterTurn;
constexpr float kRollWrap = 2.0f;
constexpr float kPivotRoll = -0.025f;
// Marks on the body's frame count, read only while the pivot follows. Before 440 and from 1400 to
// 1999 it uprights and unrolls, from 440 to 1039 its pitch eases to 0, from 1040 to 1399 it rolls.
// From 2000 on no branch applies and the last velocities stay in force.
constexpr int32_t kDiveFrom = 440, kSpinFrom = 1040, kHomeFrom = 1400, kFollowEnd = 2000;
// The wall scrolls up a quarter a frame and jumps back by a whole 14.
constexpr float kWallRise = 0.25f, kWallTurn = 0.002f;
// At 7.0 the next step gives 7.25, which is over the top and becomes -6.75. The jump stays hidden
// only while it matches the length at which the wall's pattern repeats.
constexpr float kWallRepeat = 14.0f, kWallTop = 7.0f;
// From 255 the fade stands at 1 after 127 steps; the 128th takes it to -1 and removes the wall.
constexpr int32_t kFadeStep = 2;
// The hatch: up the shaft from 60 below, slowing, its doors sliding shut.
constexpr float kHatchYaw = kQuarterTurn;
// The first step launches at 2.0. Another 49 steps of 0.035 would leave 0.285, so from there the
// speed is held at 0.3 until the hatch is above 30.
constexpr float kHatchLaunch = 2.0f, kHatchSlowing = 0.035f, kHatchSlowest = 0.3f, kHatchGone = 30.0f;
constexpr float kHatchTurn = 0.002f;
constexpr float kDoorSlide = 0.02f;

// Brings a roll to at most 2.0 and above 2.0 less a full turn, so the result may be negative. A
// spin of 360 frames at -0.025 leaves -9.0; two full turns added give 3.57, which is over 2.0 and
// loses one again, giving -2.72. The pivot then unwinds less than half a turn instead of the whole
// spin. A result fed in again comes out the same, so calling it each frame is harmless.
float Normalised(float roll) {
  while (roll < 0.0f) roll += kFullTurn;
  while (roll > kRollWrap) roll -= kFullTurn;
  return roll;
}

}  // namespace

// The hatch runs by itself from here: it makes its doors in its first step and removes itself
// above height 30, so the pointer is not one to keep past that.
GSBoss04Parts* MakeGSBoss04Hatch(CEnemyGlobal* controller) {
  return new GSBoss04Parts(GSBoss04Parts::kHatch, controller);
}

// Fills the part from its kind's row: figures first, then place and colour, then links and hit
// boxes. No other part is made here; kinds with children make them in their first step.
GSBoss04Parts::GSBoss04Parts(int32_t partKind, CEnemyGlobal* creatorObject) : CBossPart(0), kind(partKind) {
  chainByte = 0;
  const Row* row = FindRow(kRows, kind);
  // A kind without a row, such as 24, leaves with no figures, link or boxes. That is why a wreck
  // comes from rewriting a finished plate's kind and not from constructing one.
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  m.yaw = row->own.yaw;
  // The start place goes to the drawn position and to the offset alike: parented kinds are placed
  // from the offset, while the drone and the hatch move on from the drawn position.
  m.x = workFloat[kOffsetX] = row->at.x;
  m.y = workFloat[kOffsetY] = row->at.y;
  m.z = workFloat[kOffsetZ] = row->at.z;
  // Held apart from the parent and owner links, as the drone's row names neither. For other kinds
  // the reference stays empty.
  if (kind == kDrone) creator = creatorObject;
  if (row->own.red) {
    m.red = 1.0f;
    m.green = m.blue = 0.0f;
    m.alpha = 1.0f;
    m.blendMode = zet::kBlendAdd;
    workInt[31] = kRedAfterimage;
    // An afterimage's row gives no start place, so the zeros written above are replaced by where
    // the creator is at this moment. Later moves of the creator do not reach it from here.
    if (creatorObject != nullptr) {
      const plat::Vector3 at = creatorObject->GetPosition();
      m.x = at.x;
      m.y = at.y;
      m.z = at.z;
    }
  }
  if (creatorObject != nullptr) LinkToCreator(*this, creatorObject, row->link);
  MakeHitBoxes(this, row->boxes);
}

void GSBoss04Parts::Move() {
  // Tested before the dispatch, so that after a change of scene no routine runs on or makes
  // further parts.
  if (gCurrentScene != kSceneArea4) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kArmLeft:
    case kArmRight:
      MoveArm();
      break;
    case kPlateTopLeft:
    case kPlateTopRight:
    case kPlateBottomLeft:
    case kPlateBottomRight:
      MovePlate();
      break;
    case kRear:
      MoveRear();
      break;
    case kLinkLeft:
    case kLinkRight:
      MoveLink();
      break;
    case kTailRoot:
      MoveTailRoot();
      break;
    case kTailSegment:
      MoveTailSegment();
      break;
    case kPincerBase:
      MovePincerBase();
      break;
    case kPincerInner:
    case kPincerOuter:
      MovePincerBlade();
      break;
    case kBattery:
      MoveBattery();
      break;
    case kBatteryFlap:
      MoveBatteryFlap();
      break;
    case kAfterimageLeft:
    case kAfterimageRight:
      MoveAfterimage();
      break;
    case kDrone:
      MoveDrone();
      break;
    // kPlateWreck is added to a plate's kind, giving 24 to 27. It shares the value 20 with
    // kAfterimageRight, but the sums do not meet that case. A wreck only follows its parent and
    // runs none of the plate's logic.
    case kPlateTopLeft + kPlateWreck:
    case kPlateTopRight + kPlateWreck:
    case kPlateBottomLeft + kPlateWreck:
    case kPlateBottomRight + kPlateWreck:
      FollowParent();
      break;
    case kShaftPivot:
      MoveShaftPivot();
      break;
    case kShaft:
      MoveShaft();
      break;
    case kHatch:
      MoveHatch();
      break;
    case kHatchDoorA:
    case kHatchDoorB:
      MoveHatchDoor();
      break;
    default:
      break;
  }
}

// Steps the pivot through its own states by watching the body. The pivot is owned and not
// parented, so a lost body is caught by the cast here and not by LostParent.
void GSBoss04Parts::MoveShaftPivot() {
  const auto* body = dynamic_cast<const GSBoss04*>(GetOwner(this));
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const int32_t bodyState = body->State();
  switch (state) {
    case 0:
      // The wall is the pivot's child, so turning the pivot turns the wall. State 0 is not entered
      // again, which keeps it to one wall.
      new GSBoss04Parts(kShaft, this);
      state = kTilting;
      break;
    case kTilting:
    case kTiltingFront:
      m.pitch += kTiltStep;
      if (m.pitch > kTiltMost) m.pitch = kTiltMost;
      // The front phase has to be seen before the final phase counts: a pivot still in kTilting
      // ignores kFinalPhase. The body's state is read once, so the pivot advances at most one
      // state a frame.
      if (state == kTilting && bodyState == GSBoss04::kFrontPhase) state = kTiltingFront;
      if (state == kTiltingFront && bodyState == GSBoss04::kFinalPhase) state = kFollowing;
      break;
    case kFollowing: {
      const int32_t b = body->Frame();
      if (b < kDiveFrom || (b >= kHomeFrom && b < kFollowEnd)) {
        // A 32nd of the remaining angle, worked out anew each frame, so the turn slows toward its
        // target and needs no stop test. From the full tilt of 0.3927 to a quarter turn, 1.5708,
        // the first value is about 0.037.
        pitchVelocity = (kUpright - m.pitch) / 32.0f;
        m.roll = Normalised(m.roll);
        rollVelocity = -m.roll / 32.0f;
      } else if (b < kSpinFrom) {
        // Only the pitch is steered in the dive; the roll velocity keeps what the window before
        // last gave it.
        pitchVelocity = -m.pitch / 32.0f;
      } else if (b < kHomeFrom) {
        rollVelocity = kPivotRoll;
        pitchVelocity = (kUpright - m.pitch) / 32.0f;
      }
      // Tested after the velocities are set, so this frame still follows the old course and
      // levelling begins with the next.
      if (bodyState == GSBoss04::kBurning || bodyState == GSBoss04::kFlyingOff) {
        workInt[kFrame] = 0;
        state = kLevelling;
      }
      break;
    }
    case kLevelling:
      // The roll is taken as it stands, without Normalised, so whole turns left in it are unwound
      // too. This state has no exit; the pivot goes when its owner is gone.
      pitchVelocity = -m.pitch / 32.0f;
      rollVelocity = -m.roll / 32.0f;
      break;
    default:
      break;
  }
}

void GSBoss04Parts::MoveShaft() {
  if (LostParent()) return;
  const CEnemyGlobal* pivot = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  float& y = workFloat[kOffsetY];
  int32_t& fade = workInt[kFade];
  int32_t& state = workInt[kState];
  // Runs before the switch in every state, the first included. From -60 the wall passes 7.0 on its
  // 269th step and loops from then on.
  y += kWallRise;
  switch (state) {
    case 0:
      // The wall's row names no model, so it is given here, once, on the first step.
      SetModel(this, kModelA4Shaft);
      fade = kFullFade;
      state = kScrolling;
      break;
    case kScrolling: {
      m.yaw += kWallTurn;
      if (y > kWallTop) y -= kWallRepeat;
      // The wall is linked to the pivot alone and reaches the body through the pivot's owner. If
      // the cast fails it just goes on scrolling.
      const auto* body = dynamic_cast<const GSBoss04*>(GetOwner(pivot));
      if (body != nullptr && body->State() == GSBoss04::kGone) state = kFading;
      break;
    }
    case kFading: {
      m.yaw += kWallTurn;
      if (y > kWallTop) y -= kWallRepeat;
      fade -= kFadeStep;
      m.blendMode = zet::kBlendScreen;
      // Tested before the colour is worked out; the return keeps a removed wall from being placed
      // again.
      if (fade < 1) {
        KillObject(this);
        return;
      }
      const float f = static_cast<float>(fade) / static_cast<float>(kFullFade);
      // The colour sinks along with the alpha because under screen blending a black wall adds
      // nothing to the picture. The first fading step gives 253 / 255, about 0.99.
      m.red = m.green = m.blue = m.alpha = f;
      break;
    }
    default:
      break;
  }
  Place();
}

void GSBoss04Parts::MoveHatch() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  if (state == 0) {
    SetModel(this, kModelA4ShaftHatch);
    workInt[kFade] = kFullFade;
    state = 1;
    // The doors are parented to the hatch, so they rise with it and need no removal of their own
    // when it goes.
    new GSBoss04Parts(kHatchDoorA, this);
    new GSBoss04Parts(kHatchDoorB, this);
    m.yaw = kHatchYaw;
    velocityY = kHatchLaunch;
    PlaySoundEffect(kSeArea4HatchMove, 0);
  } else {
    velocityY -= kHatchSlowing;
    if (m.y > kHatchGone) {
      KillObject(this);
      return;
    }
  }
  // Clamped after the slowing, so the hatch cannot stop or sink back before it reaches the height
  // that removes it.
  velocityY = Max(velocityY, kHatchSlowest);
  m.yaw += kHatchTurn;
}

void GSBoss04Parts::MoveHatchDoor() {
  if (LostParent()) return;
  float& z = workFloat[kOffsetZ];
  float& speed = workFloat[kDoorSpeed];
  int32_t& state = workInt[kState];
  if (state == 0) {
    const bool a = kind == kHatchDoorA;
    SetModel(this, a ? kModelA4ShaftHatchA : kModelA4ShaftHatchB);
    speed = a ? -kDoorSlide : kDoorSlide;
    workInt[kFade] = kFullFade;
    state = 1;
  } else if (state == 1) {
    // Door A comes down from 2 and door B up from -2, so each tests for crossing 0 from its own
    // side. At 0.02 a frame that takes about 100 frames.
    const bool shut = kind == kHatchDoorA ? z <= 0.0f : z > 0.0f;
    if (shut) {
      z = 0.0f;
      // The doors meet at about the same time; one of them sounding is enough.
      if (kind == kHatchDoorA) PlaySoundEffect(kSeMachine2, 0);
      speed = 0.0f;
      state = 2;
    }
  }
  // In the frame of shutting the speed is already 0, so the door stays at exactly 0 and no longer
  // moves in state 2.
  z += speed;
  Place();
}
