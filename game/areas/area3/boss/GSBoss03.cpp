/*
 * Builds the pieces of the boss's ground unit from one table and sends each frame's move to the
 * routine for the piece's kind. The controller makes the body, and each piece copies the stage and
 * body references from its maker, so the whole tree shares them without searching. The
 * controller's own states run from making the body to removing itself; the steps out of fighting
 * and out of the wait for the finale are written from outside. The other routines read the body's
 * state and the stage's yaw through the two guarded getters here, and the turrets turn by the step
 * function at the end.
 */
#include "game/areas/area3/boss/GSBoss03.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss03;

// The column this boss adds to the shared construction row; rows that leave it out get false.
struct Own {
  bool placeNow = false;  // takes its place in its parent's frame as it is made
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kBlock = kHitBlocks;
// Small batteries, guns and the large battery's base turn into wrecks by rewriting their own kind,
// so the object has to outlast its life points.
constexpr int32_t kLives = kDestroyLivesOn;
constexpr RowLink kParent = RowLink::kParent;

// `at` is the offset in the parent's frame; the small batteries, gun
// mounts and missile hatches get theirs from the body. Everything blocks the ship's weapons
// (512) until its routine opens it to damage; only the turret, the large
// battery's hit box, takes damage from the start, and its hits go to the
// base that owns it.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kController, .half = {}, .link = kParent},
    {.kind = K::kBody, .model = kModelA3GroundBody, .scale = 8.0f, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.0f, 0.0f, 12.0f}, .link = kParent, .own = {.placeNow = true}},
    {.kind = K::kOuterHatchLeft, .model = kModelA3OuterHatchLeft, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {}, .at = {-0.56f, -0.07f, -0.03f}, .link = kParent},
    {.kind = K::kOuterHatchRight, .model = kModelA3OuterHatchRight, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {}, .at = {0.56f, -0.07f, -0.03f}, .link = kParent},
    {.kind = K::kInnerHatchLeft, .model = kModelA3InnerHatchLeft, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .at = {-0.02f, 0.25f, 0.0f}, .link = kParent},
    {.kind = K::kInnerHatchRight, .model = kModelA3InnerHatchRight, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .at = {0.02f, 0.25f, 0.0f}, .link = kParent},
    {.kind = K::kSmallBattery, .model = kModelA3SmallBattery, .life = 500, .points = 3000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.2f), .link = kParent},
    {.kind = K::kLargeBatteryBase, .model = kModelA3LargeBatteryBase, .life = 2500, .points = 20000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.0f, 0.18f, -0.52f}, .link = kParent},
    {.kind = K::kLargeBatteryTurret, .model = kModelA3LargeBatteryTurret, .hit = kHitTakesDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = Cube(1.0f), .homingTarget = 1,
     .saberTarget = 1, .at = {0.0f, 0.044f, 0.0f}, .link = RowLink::kParentAndOwner},
    {.kind = K::kGunMount, .model = kModelPlaceholder, .scale = 0.125f, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .link = kParent},
    {.kind = K::kGun, .model = kModelA3Gun, .life = 2000, .points = 5000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1, .at = {0.0f, 0.5f, 0.0f},
     .link = kParent},
    {.kind = K::kMissileHatchLeft, .model = kModelA3MissileHatchLeft, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .link = kParent},
    {.kind = K::kMissileHatchRight, .model = kModelA3MissileHatchRight, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .link = kParent},
    {.kind = K::kCaterpillar, .model = kModelA3Caterpillar, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = {}, .at = {0.0f, 0.3f, 0.0f}, .link = kParent, .own = {.placeNow = true}},
    {.kind = K::kShadow, .model = kModelA3GroundShadow, .link = kParent, .own = {.placeNow = true}},
    {.kind = K::kTremblingShadow, .model = kModelA3GroundShadow, .link = kParent, .own = {.placeNow = true}},
    {.kind = K::kMuzzleMarker, .model = kModelPlaceholder, .destruction = kLives, .half = {}, .at = {0.0f, 0.0f, 0.25f},
     .link = kParent},
};
// clang-format on

// The gun's two laser emitters, either side of its barrel.
constexpr float kGunEmitterX = 0.3f, kGunEmitterZ = 0.75f;
constexpr float kGunLaserSpeed = 0.2f;

}  // namespace

GSBoss03::GSBoss03(CEnemyGlobal* creatorObject, int32_t bossKind) : CBossPart(0), kind(bossKind) {
  chainByte = 0;
  const Row* row = FindRow(kRows, kind);
  // The three wreck kinds have no row: they are reached by rewriting a living part. Made directly,
  // such a piece would keep its kind but get no figures, references or parent.
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  // Kept twice: the model block holds the current place, while the work floats keep the offset for
  // later frames.
  m.x = workFloat[kOffsetX] = row->at.x;
  m.y = workFloat[kOffsetY] = row->at.y;
  m.z = workFloat[kOffsetZ] = row->at.z;
  if (kind == kController) {
    // A creator of another type, or null, makes the cast give null, so the stage getter then
    // answers 0.
    stage = dynamic_cast<CStageController*>(creatorObject);
  } else if (const auto* maker = dynamic_cast<const GSBoss03*>(creatorObject)) {
    stage = maker->stage.Get();
    // The body has to name itself, since its maker is the controller, whose own body reference is
    // never set here. The parts below it copy the reference down from maker to maker.
    body = kind == kBody ? this : maker->body.Get();
  }
  if (creatorObject != nullptr) LinkToCreator(*this, creatorObject, row->link);
  // Has to follow the link, as both the test and the transform need the parent.
  if (row->own.placeNow && GetParent(this) != nullptr) ApplyParentTransform();
  if (kind == kGun) {
    // One emitter at x 0.3 and one at -0.3, both 0.75 ahead; they fire while the gun sets its fire
    // flag.
    for (float side : {1.0f, -1.0f})
      new CEneyShotPutEnemy(this, kEmitLaser, side * kGunEmitterX, 0.0f, kGunEmitterZ, kGunLaserSpeed, 0.0f);
  }
}

// The kind is read afresh on each call, so a part that rewrites it runs its wreck's routine from
// the next call on. Left and right pieces share a routine, which has to tell them apart by kind.
void GSBoss03::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kOuterHatchLeft:
    case kOuterHatchRight:
      MoveOuterHatch();
      break;
    case kInnerHatchLeft:
    case kInnerHatchRight:
      MoveInnerHatch();
      break;
    case kSmallBattery:
      MoveSmallBattery();
      break;
    case kLargeBatteryBase:
      MoveLargeBatteryBase();
      break;
    case kLargeBatteryTurret:
      MoveLargeBatteryTurret();
      break;
    case kGunMount:
      MoveGunMount();
      break;
    case kGun:
      MoveGun();
      break;
    case kMissileHatchLeft:
    case kMissileHatchRight:
      MoveMissileHatch();
      break;
    case kBatteryWreck:
    case kGunWreck:
      MoveWreck();
      break;
    case kLargeBatteryWreck:
      MoveLargeBatteryWreck();
      break;
    case kCaterpillar:
      MoveCaterpillar();
      break;
    case kShadow:
    case kTremblingShadow:
      MoveShadow();
      break;
    case kMuzzleMarker:
      MoveMuzzleMarker();
      break;
    default:
      break;
  }
}

// Hangs at the stage's origin; makes the body; stops the boss track when
// the flying unit goes down and tells the stage once its end has played
// out; lingers, then goes with everything still on it.
void GSBoss03::MoveController() {
  // Back to local zero first, so that the transform starts from the stage's origin and not from
  // last frame's place.
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  int32_t& state = workInt[kState];
  switch (state) {
    case kMakeBody:
      new GSBoss03(this, kBody);
      state = kFighting;
      break;
    case kFighting:
    case kAwaitFinale:
      // Held at 0 while waiting, so that the lingering later counts its full 300 frames.
      workInt[kFrame] = 0;
      break;
    case kFlyingUnitDown:
      // This state and the signalling one each last a single frame, so the track is stopped and
      // the stage told just once.
      StopTrack(kBossTrack);
      state = kAwaitFinale;
      break;
    case kSignalStage:
      SignalStage(stage, StageSignal::kBossDown);
      state = kLingering;
      break;
    case kLingering:
      if (++workInt[kFrame] == kControllerLingers) KillObject(this);
      break;
    default:
      break;
  }
}

int32_t GSBoss03::BodyState() const {
  const GSBoss03* b = body.Live();
  // -1 lies below every body state, so tests for a given state, or for that state and later, both
  // fail once the body is gone.
  return b != nullptr ? b->workInt[kState] : -1;
}

float GSBoss03::StageYaw() const {
  const CStageController* s = stage.Live();
  return s != nullptr ? s->GetYaw() : 0.0f;
}

float TurretStep(float heading, float aim) {
  constexpr float kShare = 0.25f, kLimit = 0.01f;
  // A full turn is 2, so an aim more than 1 away is moved by one turn. From heading 1.995 to aim
  // 0.1 the aim becomes 2.1; a quarter of the gap is about 0.026, cut to 0.01, and 2.005 wraps to
  // 0.005. Gaps under 0.04 escape the limit and ease in. One correction is enough while both
  // values stay within [0, 2].
  if (aim < heading - 1.0f) aim += 2.0f;
  if (aim > heading + 1.0f) aim -= 2.0f;
  heading += Clamp((aim - heading) * kShare, -kLimit, kLimit);
  if (heading < 0.0f) heading += 2.0f;
  if (heading > 2.0f) heading -= 2.0f;
  return heading;
}

GSBoss03* MakeGSBoss03(CStageController* stage) { return new GSBoss03(stage, GSBoss03::kController); }
