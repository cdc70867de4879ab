/*
 * Runs the mid-boss as a tree of objects of one class, told apart by their variant. A controller
 * flies in and builds two gunship bodies, and each body builds two wings and four batteries, each
 * linked to its maker as parent. The bodies read the controller's state to know when to arm and
 * its count to know when one of them fights alone, while the controller turns that count into the
 * global extra-wave flag. Pieces keep an offset in the parent's frame and are placed from it each
 * frame; once the parent is dead, FollowParent removes them.
 */
#include "game/areas/area2/GEnemyBM02.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "game/areas/AreaContract.h"

namespace {

// Area 2's model slots of the mid-boss.
constexpr int kModelBody = 325;       // "a02me02_body.x"
constexpr int kModelLeftWing = 326;   // "a02me02_lwing.x"
constexpr int kModelRightWing = 327;  // "a02me02_rwing.x"
constexpr int kModelBattery = 328;    // "a02me02_btry.x"

// Both vectors are relative to the piece that carries the box: where its centre lies, and half its
// size along each axis.
struct HitBox {
  plat::Vector3 offset;
  plat::Vector3 half;
};

// A body's boxes: its nose, its middle and three along each flank.
constexpr HitBox kBodyBoxes[] = {
    {{0.0f, 0.0f, 0.4f}, {0.45f, 0.45f, 0.45f}}, {{0.0f, 0.0f, 0.05f}, {1.0f, 0.8f, 1.3f}},
    {{-0.2f, 0.0f, 0.05f}, {0.4f, 0.4f, 1.0f}},  {{-0.35f, 0.0f, 0.0f}, {0.4f, 0.4f, 1.0f}},
    {{-0.5f, 0.0f, -0.05f}, {0.4f, 0.4f, 1.0f}}, {{0.2f, 0.0f, 0.05f}, {0.4f, 0.4f, 1.0f}},
    {{0.35f, 0.0f, 0.0f}, {0.4f, 0.4f, 1.0f}},   {{0.5f, 0.0f, -0.05f}, {0.4f, 0.4f, 1.0f}},
};
// The left wing's boxes from its root outwards; the right wing's mirror them.
constexpr HitBox kLeftWingBoxes[] = {
    {{0.0f, 0.0f, -0.11f}, {0.2f, 0.2f, 1.2f}},
    {{-0.1f, 0.0f, -0.05f}, {0.3f, 0.4f, 0.85f}},
    {{-0.2f, 0.05f, 0.025f}, {0.3f, 0.4f, 0.75f}},
    {{-0.3f, 0.1f, 0.1f}, {0.3f, 0.4f, 0.65f}},
};

// Rows are found by variant, not by position, so their order is free. A variant without a row
// keeps only the defaults the constructor sets before its lookup.
struct Construction {
  int32_t variant;
  int model;
  int32_t life;
  int32_t points;
  float scale;
  plat::Vector3 half;
  plat::Vector3 offset;  // in the parent's frame
};

// clang-format off
constexpr Construction kConstruction[] = {
    // variant                          model              life  points  scale  half extents           offset
    {GEnemyBM02::kController,         kModelPlaceholder, 1,    0,      1.0f,  {0.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 0.0f}},
    {GEnemyBM02::kLeftBody,           kModelBody,        9000, 15000,  4.5f,  {0.5f, 0.8f, 1.5f},    {0.0f, 0.0f, 0.0f}},
    {GEnemyBM02::kRightBody,          kModelBody,        9000, 15000,  4.5f,  {0.5f, 0.8f, 1.5f},    {0.0f, 0.0f, 0.0f}},
    {GEnemyBM02::kLeftWing,           kModelLeftWing,    0,    0,      1.0f,  {0.3f, 0.5f, 0.8f},    {-0.7f, 0.0f, 0.0f}},
    {GEnemyBM02::kRightWing,          kModelRightWing,   0,    0,      1.0f,  {0.3f, 0.5f, 0.8f},    {0.7f, 0.0f, 0.0f}},
    {GEnemyBM02::kBatteryOuterLeft,   kModelBattery,     1,    0,      1.0f,  {0.5f, 0.5f, 0.6f},    {-0.55f, 0.05f, -0.2f}},
    {GEnemyBM02::kBatteryInnerLeft,   kModelBattery,     1,    0,      1.0f,  {0.5f, 0.5f, 0.6f},    {-0.32f, 0.05f, -0.15f}},
    {GEnemyBM02::kBatteryInnerRight,  kModelBattery,     1,    0,      1.0f,  {0.5f, 0.5f, 0.6f},    {0.32f, 0.05f, -0.15f}},
    {GEnemyBM02::kBatteryOuterRight,  kModelBattery,     1,    0,      1.0f,  {0.5f, 0.5f, 0.6f},    {0.55f, 0.05f, -0.2f}},
};
// clang-format on

const Construction* FindConstruction(int32_t variant) {
  for (const Construction& c : kConstruction)
    if (c.variant == variant) return &c;
  return nullptr;
}

// The controller comes in from z 15 to z 1, unwinding a roll of 3 pi.
constexpr float kArrivalZ = 1.0f;
// The easing covers a twentieth of the remaining way each time and so never quite reaches
// kArrivalZ; this slightly larger z ends the arrival instead.
constexpr float kArrivedZ = 1.05f;
constexpr float kArrivalRoll = 3.0f * kPi;
constexpr float kArrivalEase = 20.0f;
// Caps the unrolling: at 3 pi the easing alone would ask for about -0.47, and the cap holds until
// the roll is down to 5 radians.
constexpr float kMaxUnroll = -0.25f;
// Both are added to the velocity each frame, so the departure speeds up: after 100 frames it has
// gained 0.2 in z and -0.3 in y.
constexpr float kLeaveClimb = 0.002f;
constexpr float kLeaveSink = -0.003f;

// The bodies: each on an ellipse about the controller.
constexpr float kOrbitStep = 0.002f;
// The orbit is counted in half-turns, 2.0 being a full round, so a step of 0.002 takes 1000 frames
// to circle the field.
constexpr float kOrbitX = 10.0f, kOrbitZ = 9.0f;
// Added to the roll each frame while rollVelocity takes back a twentieth of it; the two balance at
// a bank of 0.1 radians.
constexpr float kBank = 0.005f;
constexpr float kFlameX = 0.2f, kFlameZ = -0.5f, kFlameSize = 0.4f;
constexpr int32_t kGaugeKind = 0;

// The last gunship's spread: seven bullets on frames 70, 77, 84 and 91 of
// every 128, each spread a hundredth faster.
constexpr int32_t kSpreadFrom = 64, kSpreadUntil = 96, kSpreadEvery = 7;
constexpr int32_t kBodyCycle = 128;
// Half-turns either side of the aim, paired by index with the speeds below. The positive side
// comes first, so the negative side's bullets are the faster ones: 0.2 leaves at 0.13 but -0.2 at
// 0.145.
constexpr float kSpreadAngles[7] = {0.0f, 0.2f, 0.4f, 0.6f, -0.2f, -0.4f, -0.6f};
constexpr float kSpreadSpeeds[7] = {0.125f, 0.13f, 0.135f, 0.14f, 0.145f, 0.15f, 0.155f};
constexpr float kSpreadStep = 0.01f;
constexpr int32_t kSpreadBullet = 2;

enum BodyState : int32_t { kBodySetUp = 0, kWaiting = 1, kReady = 2, kFighting = 3 };

}  // namespace

GEnemyBM02::GEnemyBM02(int32_t piece, CEnemyGlobal* parent) : CEnemyRender3D(0), variant(piece) {
  // Every piece starts by stopping shots without damage. The bodies keep this until MoveBody arms
  // them, so their life cannot be shot down during the arrival.
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  // A piece of this class stays alive at life 0, which lets the wings start with none and lets a
  // body turn itself into its own wreck.
  destructionClass = kDestroyLivesOn;
  const Construction* c = FindConstruction(variant);
  if (c == nullptr) return;  // a broken piece is never made as one
  zet::ModelDrawBlock& m = modelBlock;
  SetModel(this, c->model);
  life = c->life;
  points = c->points;
  m.scale = c->scale;
  halfExtentX = c->half.x;
  halfExtentY = c->half.y;
  halfExtentZ = c->half.z;
  workFloat[kOffsetX] = c->offset.x;
  workFloat[kOffsetY] = c->offset.y;
  workFloat[kOffsetZ] = c->offset.z;
  if (variant != kController && parent != nullptr) SetParent(this, parent);
  switch (variant) {
    case kController:
      destructionClass = kDestroyQuietly;
      m.z = 15.0f;
      m.roll = kArrivalRoll;
      break;
    case kLeftBody:
    case kRightBody:
      homingTarget = 1;
      saberTarget = 1;
      bladeStop = 1;
      for (const HitBox& b : kBodyBoxes)
        new CEnemyDamageObject(this, b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
      workInt[kSide] = variant == kLeftBody ? 0 : 1;
      // Puts the two bodies on opposite ends of the ellipse: 1.5 gives x -10 and 0.5 gives x 10,
      // both at z 0 from the controller.
      workFloat[kOrbit] = variant == kLeftBody ? 1.5f : 0.5f;
      // Straight down the field until it has seen the ship.
      workFloat[kAim] = 1.0f;
      break;
    case kLeftWing:
    case kRightWing: {
      if (parent != nullptr) SetOwner(parent, this, 1);
      homingTarget = 0;
      saberTarget = 0;
      const bool left = variant == kLeftWing;
      m.roll = left ? -kPi / 2.0f : kPi / 2.0f;
      workInt[kSide] = left ? 0 : 1;
      // Only x changes sign for the right wing; the boxes' y, z and sizes serve both sides.
      const float mirror = left ? 1.0f : -1.0f;
      for (const HitBox& b : kLeftWingBoxes)
        new CEnemyDamageObject(this, mirror * b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
      break;
    }
    default:  // the batteries: never hit, never harmful
      hitFlags = HitFlags{};
      saberTarget = 0;
      m.pitch = kPi;
      break;
  }
}

// The variant is looked up afresh each frame, so a piece changes its routine by assigning a new
// one, as MoveBody does with kWreck.
void GEnemyBM02::Move() {
  switch (variant) {
    case kController:
      MoveController();
      break;
    case kLeftBody:
    case kRightBody:
      MoveBody();
      break;
    case kLeftWing:
    case kRightWing:
      MoveWing();
      break;
    case kBatteryOuterLeft:
    case kBatteryInnerLeft:
    case kBatteryInnerRight:
    case kBatteryOuterRight:
      MoveBattery();
      break;
    case kBrokenWing:
      MoveBrokenWing();
      break;
    case kBurntBattery:
      MoveBurntBattery();
      break;
    case kWreck:
      MoveWreck();
      break;
    default:
      break;
  }
}

// False means this object has just been killed, and the caller must return at once. After true,
// GetParent is known to give a live parent, which MoveBody relies on when it reads the controller.
bool GEnemyBM02::FollowParent() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return false;
  }
  PlaceOnParent();
  return true;
}

// The stored offset is reloaded each time because the transform works on the model's position in
// place; without that, last frame's result would be transformed again.
void GEnemyBM02::PlaceOnParent() {
  modelBlock.x = workFloat[kOffsetX];
  modelBlock.y = workFloat[kOffsetY];
  modelBlock.z = workFloat[kOffsetZ];
  ApplyParentTransform();
}

void GEnemyBM02::Sound(int32_t slot) const { PlaySoundEffect(slot, ComputeSoundPan(GetPosition())); }

// Builds the gunships, rolls them in, counts their fight and takes them away
// 1500 frames into it. From the first finished wreck until then the map's
// extra waves spawn.
void GEnemyBM02::MoveController() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  switch (state) {
    case kBuild:
      new GEnemyBM02(kLeftBody, this);
      new GEnemyBM02(kRightBody, this);
      state = kArrive;
      break;
    case kArrive:
      velocityZ = (kArrivalZ - m.z) / kArrivalEase;
      rollVelocity = std::max(-m.roll / kArrivalEase, kMaxUnroll);
      // The roll is set to exactly 0 because the bodies are placed through this transform and a
      // remainder would tilt their orbit. The z is left as it is, just under 1.05.
      if (m.z < kArrivedZ) {
        state = kFight;
        velocityZ = 0.0f;
        rollVelocity = 0.0f;
        m.roll = 0.0f;
      }
      break;
    case kFight:
      // Counting starts only with the fight, so the length of the arrival does not shorten it, and
      // it goes on in kBothDown: downing both gunships does not bring the departure forward.
      ++counter;
      if (workInt[kCount] == 2) state = kBothDown;
      break;
    default:
      ++counter;
      break;
  }
  // Raised again on each frame with a finished wreck, so the clearing at kGoneAt has to come after
  // it in the same call.
  if (workInt[kCount] != 0) gExtraWave = 1;
  if (counter >= kLeaveFrom) {
    velocityZ += kLeaveClimb;
    velocityY += kLeaveSink;
  }
  if (counter >= kGoneAt) {
    KillObject(this);
    gExtraWave = 0;
  }
}

// Stands beside the controller, armed at its 180th frame, then circles the
// field banking on the turns; the last one left fires its spread.
void GEnemyBM02::MoveBody() {
  // This places the body with last frame's offset, so the aim and the effects below start from its
  // position in the field; the new offset is applied at the end.
  if (!FollowParent()) return;
  const CEnemyGlobal* controller = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  float& orbit = workFloat[kOrbit];
  // Without a ship it keeps the last direction it had.
  if (gPlayer != nullptr) {
    plat::Vector3 player{0.0f, 0.0f, 0.0f};
    GetPlayerPosition(player);
    workFloat[kAim] = zet::GetDirectionAngle(GetPosition(), player);
  }
  switch (state) {
    case kBodySetUp:
      new GEnemyBM02(kLeftWing, this);
      new GEnemyBM02(kRightWing, this);
      // Relies on the four battery variants having consecutive values, from outer left to outer
      // right.
      for (int32_t battery = kBatteryOuterLeft; battery <= kBatteryOuterRight; ++battery) new GEnemyBM02(battery, this);
      glowLevel = 1;
      for (float x : {-kFlameX, kFlameX})
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f,
                                     0.0f, 0.0f);
      state = kWaiting;
      break;
    case kWaiting:
    case kReady:
      if (state == kWaiting && controller->workInt[kState] == kFight) state = kReady;
      // The count runs through both waiting states, and the state goes up by just one. The
      // controller must therefore have reached kFight by this frame, so that the step leads from
      // kReady to kFighting. Clearing the counter lets the firing cycle start from 0.
      if (++counter == kArmedAt) {
        ++state;
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        destructionClass = kDestroyLivesOn;
        hitFlags.playerHarm = kHarmBody;
        counter = 0;
        new CEnemyLifeGauge(this, kGaugeKind, variant == kLeftBody ? 0 : 1);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    default: {
      orbit += kOrbitStep;
      // Between 0.5 and 1.5 the body is on the half of the ellipse with z below the controller's,
      // and it banks the other way there.
      m.roll += orbit > 0.5f && orbit < 1.5f ? kBank : -kBank;
      float& bonus = workFloat[kSpreadBonus];
      // Each cycle starts again at the base speeds. The bonus then runs 0, 0.01, 0.02 and 0.03
      // over the four volleys, so the last one's fastest bullet leaves at 0.185.
      if (counter == kSpreadFrom) bonus = 0.0f;
      // Exactly one finished wreck is required, so neither gunship fires this while both fight.
      // The height test stops the fire once the departure has carried the body away from the play
      // plane.
      if (controller->workInt[kCount] == 1 && m.y > -1.0f && m.y < 1.0f && counter > kSpreadFrom &&
          counter < kSpreadUntil && counter % kSpreadEvery == 0) {
        new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        const float d = workFloat[kAim];
        for (int32_t i = 0; i < 7; ++i)
          FireBullet(kSpreadBullet, GetPosition(), d + kSpreadAngles[i], bonus + kSpreadSpeeds[i]);
        bonus += kSpreadStep;
        Sound(kSeEnemyBulletLarge);
      }
      counter = (counter + 1) % kBodyCycle;
      break;
    }
  }
  rollVelocity = -m.roll / 20.0f;
  // Keeps the orbit within 0 to 2, which the bank test above needs to recognise the half of the
  // ellipse on every round.
  if (orbit < 0.0f) orbit += 2.0f;
  if (orbit >= 2.0f) orbit -= 2.0f;
  workFloat[kOffsetX] = kOrbitX * SinF(kPi * orbit);
  workFloat[kOffsetY] = 0.0f;
  workFloat[kOffsetZ] = kOrbitZ * CosF(kPi * orbit);
  PlaceOnParent();
  // The same object goes on as the wreck, with its place and parent link kept; the state returns
  // to 0 for the new routine. The count set here is the body's own slot, not the controller's
  // tally of finished wrecks.
  if (life <= 0) {
    variant = kWreck;
    state = 0;
    workInt[kCount] = 1;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}
