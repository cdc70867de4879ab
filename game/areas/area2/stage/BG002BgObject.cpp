/*
 * Builds area 2's scenery and fortress from one class, whose kind picks a row of figures, the
 * children built in the constructor and the branch that Move takes each frame. Making a holder
 * therefore sets up nearly the whole fortress in one nested call: the holder, its sections, then
 * their walls, ships and turrets. A moving piece such as the holder keeps its position in the work
 * data, and Place copies it into the model block before the parent's transform is applied. Timed
 * pieces read the stage's phase, sub-state and counter, and the holder signals back when its
 * finale begins.
 */
#include "game/areas/area2/stage/BG002BgObject.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/Area2Script.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

// The fortress reads the holder's state where Area2Script.h says.
static_assert(CBG002_BgObject::kState == area2::kHolderStateSlot);

// The cast comes first because kind exists only in this class; a null pointer or an object of
// another class gives false.
bool area2::IsFortressHolder(const CEnemyGlobal* object) {
  const auto* piece = dynamic_cast<const CBG002_BgObject*>(object);
  return piece != nullptr && piece->kind == CBG002_BgObject::kHolder;
}

namespace {

using K = CBG002_BgObject;
using zet::kBlendAdd;
using zet::kBlendAlpha;
using zet::kBlendOpaque;
using zet::kBlendScreen;

// A kind's look beside its figures.
struct Look {
  int32_t blendMode = kBlendOpaque;
  float colour[4] = {1, 1, 1, 1};  // red, green, blue, alpha
  bool unfogged = false;
};
using Row = ConstructionRowOf<Look>;

constexpr int32_t kBlocks = kHitBlocks;
constexpr plat::Vector3 kNoBox{};

// Owned pieces run only while their parent lives; the fortress's pieces
// stop the ship's weapons and harm it on contact.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kStarDome, .model = kModelA2StarDome, .scale = 64.0f, .half = kNoBox, .link = RowLink::kOwner,
     .own = {.unfogged = true}},
    {.kind = K::kHolder, .model = kModelPlaceholder, .scale = 4.0f, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox},
    {.kind = K::kMiddleSection, .model = kModelA2Section, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kTopSection, .model = kModelA2Section, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kBottomSection, .model = kModelA2Section, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kWallSegment, .model = kModelPlaceholder, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kColumnWall, .model = kModelPlaceholder, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kWallCarrier, .model = kModelPlaceholder, .hit = kBlocks, .harm = kHarmBody, .half = kNoBox,
     .link = RowLink::kOwner},
    {.kind = K::kEarth, .model = kModelA2Earth, .scale = 2.0f, .half = kNoBox, .link = RowLink::kOwner,
     .own = {.blendMode = kBlendAlpha, .colour = {0, 0, 0, 0}, .unfogged = true}},
    {.kind = K::kEarthPlane, .model = kModelA2EarthPlane, .half = kNoBox, .link = RowLink::kOwner},
    {.kind = K::kPlaneSpawner, .model = kModelPlaceholder, .scale = 34.0f, .half = kNoBox, .link = RowLink::kOwner},
    {.kind = K::kNebula, .model = kModelA2Nebula, .scale = 56.0f, .half = kNoBox, .link = RowLink::kOwner,
     .own = {.blendMode = kBlendScreen, .colour = {0, 0, 0, 1}, .unfogged = true}},
    {.kind = K::kDust, .model = kModelPlaceholder, .half = kNoBox, .link = RowLink::kOwner,
     .own = {.blendMode = kBlendScreen, .colour = {0, 0, 0, 0}, .unfogged = true}},
    {.kind = K::kParkedShip, .model = kModelA2ParkedShip, .half = kNoBox, .link = RowLink::kOwner},
};
// clang-format on

// Each section turns its own way.
constexpr float kMiddleTurn = 0.003f, kTopTurn = -0.003f, kBottomTurn = 0.001f;
// The top and bottom sections sit this far above and below the middle one, which is at the
// holder's own origin.
constexpr float kSectionRise = 5.9f;
constexpr float kHubY = -2.7f;
constexpr float kSquareRadius = 3.1f;
constexpr float kHatchRadius = 2.9f, kHatchY = 0.7f;
constexpr float kCoreTopY = 1.2f, kCoreBottomY = -4.5f;
constexpr float kWallRadius = 2.8f;
// Each lamp stands 13 units out along one axis and 0.2 to one side on the other, which makes close
// pairs.
constexpr float kLampDistance = 13.0f, kLampSpread = 0.2f, kLampScale = 0.2f;
constexpr int32_t kLampCell = 6;

// The walls' hit boxes: a wall segment's pairs along its face; a column
// wall's and the carrier's crossed slabs round the axis.
constexpr float kSegmentHalf[3] = {1.0f, 1.25f, 1.0f};
constexpr float kColumnHalves[4][3] = {{1.2f, 4, 3.5f}, {2.2f, 4, 3}, {3, 4, 2.2f}, {3.5f, 4, 1.2f}};
constexpr float kCarrierHalves[5][3] = {{1.2f, 4, 4.5f}, {2.2f, 4, 4}, {3.5f, 4, 3.5f}, {4, 4, 2.2f}, {4.5f, 4, 1.2f}};

// The wall carrier's moves (the controller's sub-state and frame).
struct CarrierMove {
  int32_t subState, frame;
  bool toMiddle;  // else the bottom (sub-state 3) or the top (8)
};
// The carrier starts on the top section, goes to the middle and then the bottom during sub-state
// 3, and returns by the middle to the top during sub-state 8. The frames must stay below the
// lengths the controller gives those sub-states (1700 and 1180), or the move never comes.
constexpr CarrierMove kCarrierMoves[] = {{3, 1100, true}, {3, 1550, false}, {8, 340, true}, {8, 764, false}};

// The holder.
constexpr float kHolderFloor = -64.0f;
constexpr float kHolderFall = -2.0f;
constexpr int32_t kArrivalCamera = 201;
constexpr int32_t kCameraReleaseFrame = 60;
constexpr int32_t kSightsFrom = 31, kSightsUntil = 119;

// The earth grows to 30 times its size.
constexpr float kEarthGrowth = 0.005f, kEarthScale = 30.0f;

int32_t StageSub(const CEnemyGlobal* piece) { return StageOf(piece)->SubState(); }
int32_t StageFrame(const CEnemyGlobal* piece) { return StageOf(piece)->Counter(); }

}  // namespace

// Sets the defaults, the parent and the row's figures first, then makes the children, which take
// this piece as their parent. A piece's children can run their own constructors to the end before
// this one returns.
CBG002_BgObject::CBG002_BgObject(CEnemyGlobal* parent, int32_t pieceKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(pieceKind) {
  zet::ModelDrawBlock& m = modelBlock;
  // The position is stored twice: Place reloads the model block from the work data, so a lasting
  // move has to change kBase and not the model block.
  m.x = workFloat[kBase] = x;
  m.y = workFloat[kBase + 1] = y;
  m.z = workFloat[kBase + 2] = z;
  listChoice = 0;
  hitFlags = HitFlags{};
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  if (parent != nullptr) SetParent(this, parent);
  const Row* row = FindRow(kRows, kind);
  // A kind without a row stays at the defaults above, with no link to its creator and no children;
  // Move then merely places it.
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  m.blendMode = row->own.blendMode;
  m.red = row->own.colour[0];
  m.green = row->own.colour[1];
  m.blue = row->own.colour[2];
  m.alpha = row->own.colour[3];
  if (row->own.unfogged) m.fog = 0;
  LinkToCreator(*this, parent, row->link);
  using B = CEnemyZolBattery;
  // Four batteries on the diagonals: a counts in units of pi, so 0.25 is 45 degrees and gives x
  // and z of about 2.19. Angle 0 points along +z, and each battery is told its angle.
  const auto squareBatteries = [this] {
    for (const float a : {0.25f, 0.75f, 1.25f, 1.75f}) {
      auto* b = new B(this, B::kSquareBattery, kSquareRadius * SinF(a * kPi), 0.0f, kSquareRadius * CosF(a * kPi));
      b->workFloat[B::kRingAngle] = a * kPi;
    }
  };
  const auto hub = [this](int32_t mode) {
    auto* h = new B(this, B::kHub, 0.0f, kHubY, 0.0f);
    h->workInt[B::kHubMode] = mode;
  };
  switch (kind) {
    case kHolder: {
      auto* t = new CBG002_BgObject(this, kTopSection, 0.0f, kSectionRise, 0.0f);
      auto* mid = new CBG002_BgObject(this, kMiddleSection, 0.0f, 0.0f, 0.0f);
      auto* b = new CBG002_BgObject(this, kBottomSection, 0.0f, -kSectionRise, 0.0f);
      top = t;
      middle = mid;
      bottom = b;
      break;
    }
    case kMiddleSection:
      // The column is stacked from separate walls: one at 0.5, then -1.25, -2.25 and -3.25. The
      // top and bottom sections add a fourth below, at -4.25.
      new CBG002_BgObject(this, kColumnWall, 0.0f, 0.5f, 0.0f);
      for (int i = 0; i < 3; ++i) new CBG002_BgObject(this, kColumnWall, 0.0f, -1.25f - static_cast<float>(i), 0.0f);
      hub(B::kMiddleHub);
      new CBG002_BgObject(this, kParkedShip, 0.0f, 0.0f, 0.0f);
      squareBatteries();
      break;
    case kTopSection:
      for (int i = 0; i < 8; ++i) {
        // Eight rows, 45 degrees apart. The minus signs put each row half a turn across from its
        // stored angle: row 0 has angle 0 but stands at z = -2.9.
        const float a = 0.25f * static_cast<float>(i);
        auto* row = new B(this, B::kHatchRow, -kHatchRadius * SinF(a * kPi), kHatchY, -kHatchRadius * CosF(a * kPi));
        row->workFloat[B::kRingAngle] = a * kPi;
      }
      new CBG002_BgObject(this, kWallCarrier, 0.0f, 0.0f, 0.0f);
      new CBG002_BgObject(this, kColumnWall, 0.0f, 0.5f, 0.0f);
      for (int i = 0; i < 4; ++i) new CBG002_BgObject(this, kColumnWall, 0.0f, -1.25f - static_cast<float>(i), 0.0f);
      hub(B::kTopHub);
      squareBatteries();
      new CBG002_BgObject(this, kParkedShip, 0.0f, 0.0f, 0.0f);
      new B(this, B::kCoreTop, 0.0f, kCoreTopY, 0.0f);
      break;
    case kBottomSection:
      new CBG002_BgObject(this, kColumnWall, 0.0f, 0.75f, 0.0f);
      for (int i = 0; i < 4; ++i) new CBG002_BgObject(this, kColumnWall, 0.0f, -1.25f - static_cast<float>(i), 0.0f);
      hub(B::kBottomHub);
      squareBatteries();
      new CBG002_BgObject(this, kParkedShip, 0.0f, 0.0f, 0.0f);
      new B(this, B::kCoreBottom, 0.0f, kCoreBottomY, 0.0f);
      break;
    case kWallSegment:
      // Ten overlapping boxes: five centres from x = -1 to 1 at two heights. With their half sizes
      // they cover x from -2 to 2 and y from -1.55 to 1.55.
      for (const float s : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
        for (const float y : {0.3f, -0.3f})
          new CEnemyDamageObject(this, s - 1.0f, y, 0.0f, kSegmentHalf[0], kSegmentHalf[1], kSegmentHalf[2]);
      break;
    case kColumnWall:
      for (const auto& h : kColumnHalves) new CEnemyDamageObject(this, 0.0f, 0.0f, 0.0f, h[0], h[1], h[2]);
      break;
    case kEarth:
    case kDust:
      workInt[kFade] = 0;
      break;
    default:
      break;
  }
}

void CBG002_BgObject::Move() {
  // Checked before anything else, so no piece goes on moving once another scene is current.
  if (gCurrentScene != kSceneArea2) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kStarDome:
      MoveStarDome();
      break;
    case kNebula:
      FollowParentRotation(this);
      if (gStagePhase == 3) KillObject(this);
      break;
    case kEarth:
      MoveEarth();
      break;
    case kEarthPlane:
    case kWallSegment:
    case kColumnWall:
      // Reloaded each frame like the position, before the parent's transform; the earth planes
      // keep the yaw they have.
      if (kind != kEarthPlane) modelBlock.yaw = workFloat[kWallYaw];
      Place();
      break;
    case kPlaneSpawner:
      MovePlaneSpawner();
      break;
    case kDust:
      MoveDust();
      break;
    case kMiddleSection:
    case kTopSection:
    case kBottomSection:
      MoveSection();
      break;
    case kWallCarrier:
      MoveWallCarrier();
      break;
    case kParkedShip:
      if (GetParent(this) == nullptr) {
        KillObject(this);
        break;
      }
      Place();
      break;
    case kHolder:
      MoveHolder();
      break;
    default:
      Place();
      break;
  }
}

// Starts again from the stored position each time, so calling it twice in a frame, as MoveEarth
// does, adds no movement.
void CBG002_BgObject::Place() {
  modelBlock.x = workFloat[kBase];
  modelBlock.y = workFloat[kBase + 1];
  modelBlock.z = workFloat[kBase + 2];
  ApplyParentTransform();
}

// Keeps the dome centred in x and z and sets its height by phase; phases 1 and 2 leave the height
// alone. In phase 4 it climbs 0.01 a frame from -40, which takes 1000 frames to reach -30, and
// phase 5 sets -30 outright in case the fight was shorter.
void CBG002_BgObject::MoveStarDome() {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.z = 0.0f;
  switch (gStagePhase) {
    case 0:
      m.y = 0.0f;
      break;
    case 3:
      SetModel(this, kModelA2Stratosphere);
      m.y = -40.0f;
      break;
    case 4:
      m.y = Min(m.y + 0.01f, -30.0f);
      break;
    case 5:
      m.y = -30.0f;
      break;
    default:
      break;
  }
  ApplyParentTransform();
}

void CBG002_BgObject::MoveEarth() {
  zet::ModelDrawBlock& m = modelBlock;
  // From the row's scale of 2 to the limit of 30 takes about 5600 frames, whereas the fade below
  // is complete after 255.
  m.scale += kEarthGrowth;
  if (m.scale >= kEarthScale) m.scale = kEarthScale;
  Place();
  int32_t& fade = workInt[kFade];
  fade = Min(fade + 1, 255);
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(fade) / 255.0f;
  if (gStagePhase >= 3) KillObject(this);
  Place();
}

// Carries the earth planes as its children, so moving its own base moves all three. Place runs
// first, so a step made here shows on the next frame.
void CBG002_BgObject::MovePlaneSpawner() {
  Place();
  float& y = workFloat[kBase + 1];
  float& z = workFloat[kBase + 2];
  z -= 0.01f;
  // From the starting height of -50 the climb reaches the cap of -40 after about 200 frames.
  y += 0.05f;
  int32_t& state = workInt[kState];
  if (state == 0) {
    for (const float pz : {-8.0f, 0.0f, 8.0f}) new CBG002_BgObject(this, kEarthPlane, 0.0f, 0.0f, pz);
    // State 1 waits for phase 5 and state 2 does nothing more, so the planes and the haze are each
    // made once.
    state = 1;
  } else if (state == 1 && gStagePhase == 5) {
    y = -40.0f;
    z = 3.0f;
    new CEnemyFog(kFogHaze);
    state = 2;
  }
  y = Min(y, -40.0f);
  // Wraps by the full 256 units, so z stays above -128 however long the drift lasts.
  if (z <= -128.0f) z += 256.0f;
}

// Streams through a 40-unit box around the controller: near white while
// the scene drifts, gone once the fortress has come.
bool CBG002_BgObject::MoveDust() {
  zet::ModelDrawBlock& m = modelBlock;
  // The controller keeps this between -0.5 and 0, so it is negative while the dust streams: at
  // -0.5 a speck moves 1 back in z and 0.5 up each frame.
  const float s = StageOf(this)->Scroll().z;
  m.x = workFloat[kBase];
  m.y = workFloat[kBase + 1];
  m.z = workFloat[kBase + 2];
  float& y = workFloat[kBase + 1];
  float& z = workFloat[kBase + 2];
  z += 2.0f * s;
  y -= s;
  if (z < -20.0f) z += 40.0f;
  if (y > 20.0f) y -= 40.0f;
  // With a negative scroll the scale is negative too, -1 at full drift, and it reaches 0 when the
  // scroll stops.
  m.scale = Min(2.0f * s, 1.0f);
  ApplyParentTransform();
  // Set after the parent's transform, so these fixed angles stand whatever the transform left
  // there.
  m.yaw = kPi;
  m.pitch = -kPi / 8.0f;
  int32_t& fade = workInt[kFade];
  int32_t& counter = workInt[kFrame];
  switch (gStagePhase) {
    case 0:
    case 1:
      ++fade;
      SetModel(this, kModelA2Dust);
      break;
    case 2:
    case 3:
    case 4:
      // One step down every eighth frame: from the full 12, the thirteenth step falls below zero
      // and removes the speck. The clamp further down must stay after this test, or the fade would
      // never be seen below zero.
      if (counter % 8 == 0 && --fade < 0) {
        KillObject(this);
        return false;
      }
      break;
    default:
      break;
  }
  ++counter;
  m.blendMode = kBlendAdd;
  // The cap makes the fade-in last 12 frames and keeps the count from growing through the long
  // drift, which would delay the fade-out.
  fade = Clamp(fade, 0, 12);
  // The low byte of the product, so a negative one wraps (-12 gives 244).
  const auto level = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(fade) * m.scale));
  m.red = m.green = m.blue = m.alpha = static_cast<float>(level) / 255.0f;
  return true;
}

// Adds a fixed turn each frame: at 0.003 radians the middle section goes round in about 2094
// frames, the top one equally fast the other way, and the bottom one takes three times as long.
void CBG002_BgObject::MoveSection() {
  const float turn = kind == kMiddleSection ? kMiddleTurn : kind == kTopSection ? kTopTurn : kBottomTurn;
  modelBlock.yaw += turn;
  Place();
  int32_t& state = workInt[kState];
  // The lamps are made on the first call only; state 1 marks them as done.
  if (state != 0) return;
  // Its lamps, two at each quarter of its rim.
  constexpr float d = kLampDistance, e = kLampSpread;
  constexpr float kLamps[8][2] = {{e, d}, {-e, d}, {e, -d}, {-e, -d}, {d, -e}, {d, e}, {-d, -e}, {-d, e}};
  for (const auto& l : kLamps)
    new BackGroundBbObject001(this, kBgPulseLampAdd, l[0], 0.0f, l[1], kLampCell, kLampScale);
  state = 1;
}

// Builds its ring of walls once, then moves between sections by changing its parent. Here kFrame
// is only a flag for the finished ring, not a count.
void CBG002_BgObject::MoveWallCarrier() {
  Place();
  int32_t& frame = workInt[kFrame];
  const int32_t sub = StageSub(this), stageFrame = StageFrame(this);
  // This can't be done in the constructor: the carrier is built inside the top section, before the
  // holder has stored its three sections. It must also happen while the controller is still in
  // sub-state 0, or the ring is never made.
  if (frame == 0 && sub == 0) {
    // The holder is its parent's parent.
    if (auto* holder = dynamic_cast<CBG002_BgObject*>(GetParent(GetParent(this)))) {
      top = holder->top.Live();
      middle = holder->middle.Live();
      bottom = holder->bottom.Live();
    }
    for (int i = 0; i < 8; ++i) {
      const float a = 0.25f * static_cast<float>(i);
      auto* wall =
          new CBG002_BgObject(this, kWallSegment, kWallRadius * SinF(a * kPi), 0.0f, kWallRadius * CosF(a * kPi));
      // Each segment is turned by the same angle that places it, so it lies along the ring:
      // segment 2 stands at x = 2.8 with a quarter turn.
      wall->workFloat[kWallYaw] = a * kPi;
    }
    for (const auto& h : kCarrierHalves) new CEnemyDamageObject(this, 0.0f, 0.0f, 0.0f, h[0], h[1], h[2]);
    frame = 1;
  }
  for (const CarrierMove& move : kCarrierMoves) {
    // The frame must match exactly, so each move happens once.
    if (sub != move.subState || stageFrame != move.frame) continue;
    CEnemyGlobal* to = move.toMiddle ? middle.Live() : move.subState == 3 ? bottom.Live() : top.Live();
    // If the target section is gone, the carrier stays where it is. Otherwise its base of zero now
    // counts from the new section's centre, so it jumps there at once.
    if (to != nullptr) {
      DetachFromParent(this);
      SetParent(this, to);
    }
  }
}

// A state machine that trails the controller: each state sets the speeds, moves the base and waits
// for a given sub-state. Speeds carry over from one state to the next, so changing a state's
// limits also changes how the following one starts.
void CBG002_BgObject::MoveHolder() {
  Place();
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& vy = workFloat[kMotionY];
  float& vz = workFloat[kMotionZ];
  float& y = workFloat[kBase + 1];
  float& z = workFloat[kBase + 2];
  const int32_t sub = StageSub(this);
  // Takes the next state when the controller's sub-state has reached it.
  const auto follow = [&](int32_t next) {
    // Tests for equality, so a sub-state that passed while the holder was in another state would
    // leave it waiting.
    if (sub != next) return;
    state = next;
    frame = 0;
  };
  const auto move = [&] {
    y += vy;
    z += vz;
  };
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // Falls at 2 a frame while it is above y = 0, then slows with the distance left: at y = -32
      // the step is 1. It nears -64 without a sudden stop.
      vy = Max((kHolderFloor - y) / 32.0f, kHolderFall);
      y += vy;
      if (sub == CBGArea002::kFortressArrival) {
        state = 2;
        frame = 0;
        const plat::Vector3 at = GetPosition();
        new CEnemyCamera(kCameraScript, this, kArrivalCamera, 0.0f, 0.0f, 0.0f);
        SetPlayerSequenceHold(1);
        if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
        gCameraScriptRunning = 1;
      }
      break;
    case 2:
      // Of the holder's states only this frame lifts the hold and the camera script set on
      // arrival, so sub-state 3 must not come before it.
      if (frame == kCameraReleaseFrame) {
        SetCameraMode(kCameraPlay, 0);
        SetPlayerSequenceHold(0);
        gCameraScriptRunning = 0;
      }
      // Gives one sight every fourth frame from 32 to 116, 22 in all.
      if (frame >= kSightsFrom && frame <= kSightsUntil && frame % 4 == 0)
        new CEnemyEffectCommon(this, kEffectShipSight, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      ++frame;
      follow(3);
      break;
    case 3:
      vy = Min(vy + 0.001f, 0.05f);
      // Set afresh each frame and cancelled at the limit below; the way from z = 30 to 16 takes
      // about 700 frames.
      vz = -0.02f;
      if (z <= 16.0f) {
        z = 16.0f;
        vz = 0.0f;
      }
      move();
      follow(4);
      break;
    case 4:
      // The braking is very weak, 5000 frames from full speed to rest, so the holder goes on
      // rising until sub-state 5 stops it.
      vy = Max(vy - 0.00001f, 0.0f);
      y += vy;
      follow(5);
      break;
    case 5:
      if (sub == CBGArea002::kBottomRing) {
        state = 6;
        frame = 0;
        StartMapScroll();
      }
      break;
    case 6:
      ++frame;
      vy = Max(vy - 0.001f, -0.05f);
      vz = -0.02f;
      if (z <= 8.0f) {
        z = 8.0f;
        vz = 0.0f;
      }
      // The approach to z = 8 is over by then, after about 400 frames, so from here the holder
      // hangs still.
      if (frame >= 750) vy = 0.0f;
      move();
      follow(7);
      break;
    case 7:
      vy = Max(vy - 0.002f, -0.05f);
      vz = Min(vz + 0.002f, 0.05f);
      if (z >= 10.0f) {
        z = 10.0f;
        vz = 0.0f;
      }
      move();
      follow(8);
      break;
    case 8:
      y += vy;
      follow(9);
      break;
    case 9:
      vz = -0.02f;
      vy = Min(vy + 0.002f, 0.0f);
      move();
      // This state ends by position, not by sub-state: from z = 10 the way takes about 500 frames.
      if (z <= 0.0f) {
        vz = 0.0f;
        state = 10;
        frame = 0;
      }
      break;
    case 10:
      // The controller stays in this sub-state until the finale's signal, so the holder still
      // catches it if the core fell while state 9 was running.
      follow(kHolderSinking);
      break;
    case kHolderSinking:
      ++frame;
      vy = Max(vy - 0.0005f, -0.5f);
      y += vy;
      // Blasts run through frame 299, the finale comes once at 300, and the holder itself goes 128
      // frames later.
      if (frame < kFinaleFrame) HolderExplosions(frame);
      if (frame == kFinaleFrame) HolderFinale();
      if (frame == kHolderGoneFrame) KillObject(this);
      break;
    default:
      break;
  }
}

// Scatters blasts round the sinking holder in a pattern that repeats every 8 frames: two each on
// remainders 0, 2, 4, 5 and 6, none on 1, 3 and 7. Every 32nd frame adds one more.
void CBG002_BgObject::HolderExplosions(int32_t frame) {
  const plat::Vector3 at = GetPosition();
  const auto randomPoint = [&at] {
    // Separate statements fix the order of the draws; swapping them would give each axis a
    // different random number.
    const float x = GameJitter(300);
    const float y = GameJitter(600);
    const float z = GameJitter(300);
    return plat::Vector3{at.x + x, at.y + y, at.z + z};
  };
  const auto burst = [&](int32_t explosion) { Explode(explosion, randomPoint(), {0.0f, 0.0f, 0.0f}); };
  if (frame % 8 == 0) {
    burst(2);
    burst(2);
  } else if (frame % 8 == 4 || frame % 8 == 5) {
    burst(12);
    burst(12);
  }
  if (frame % 4 == 2) {
    burst(3);
    burst(3);
  }
  if (frame % 32 == 0) burst(13);
}

// The fortress's last blast: the stage goes on to the stratosphere.
void CBG002_BgObject::HolderFinale() {
  // Moves the controller from sub-state 11 to 12, which opens phase 3; the holder no longer reads
  // the sub-state by now, so the reset to 0 doesn't disturb it.
  StageOf(this)->Signal(StageSignal::kSetPieceDone);
  ScreenEffects().zoomBlur = 3.0f;
  new CEnemyLight(kLightDip, this);
  const plat::Vector3 at = GetPosition();
  Explode(16, {at.x, at.y + 20.0f, at.z}, {0.0f, 0.0f, 0.0f});
  for (int i = 0; i < 16; ++i) {
    const float x = GameJitter(600);
    const float y = GameJitter(1200);
    const float z = GameJitter(600);
    const float vx = GameJitter(100, 800.0f);
    const float vy = GameJitter(100, 800.0f);
    const float vz = GameJitter(100, 800.0f);
    Explode(14, {at.x + x, at.y + y, at.z + z}, {vx, vy, vz});
  }
  new CEnemyFog(kFogFlash);
  // Shrunk to almost nothing rather than removed, because the holder still runs until
  // kHolderGoneFrame.
  modelBlock.scale = 0.0001f;
}
