/*
 * Runs one mid-boss encounter and the scene that follows it, with a single class whose kind picks
 * the role of each object. The controller stops the map's scroll, makes the body and idles until
 * the body's end, by crash or by climb, raises the controller's state word. It then counts off the
 * alert, the set piece and a last signal to the stage. The wings hang on the body by their parent
 * link: they wait for its signal word to open and end themselves once it is gone. The set piece
 * has no creator and keeps its own clock, so nothing it does delays the controller's signal.
 */
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/CraftSteps.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB03_02;

constexpr HitBoxRow kBodyBoxes[] = {
    {{0.0f, 0.0f, 0.3f}, Cube(0.5f)},
    {{0.0f, 0.0f, -0.3f}, Cube(0.3f)},
    {{-0.4f, 0.0f, 0.0f}, Cube(0.7f)},
    {{0.4f, 0.0f, 0.0f}, Cube(0.7f)},
};
// The two wings' boxes mirror each other in x, so a change to one table needs the same change,
// with the sign turned, in the other.
constexpr HitBoxRow kLeftWingBoxes[] = {{{-0.4f, 0.0f, 0.0f}, Cube(0.7f)}, {{-0.75f, 0.0f, -0.1f}, Cube(0.7f)}};
constexpr HitBoxRow kRightWingBoxes[] = {{{0.4f, 0.0f, 0.0f}, Cube(0.7f)}, {{0.75f, 0.0f, -0.1f}, Cube(0.7f)}};

// Every piece blocks the ship's weapons and harms it as a body, and ends
// itself at life 0; the body is exposed once it has landed, the wings are
// open to hits from the start (their hits are their own, to no effect).
// The wings start folded under the body, at its middle.
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = {},
     .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParent},
    {.kind = K::kBody, .model = kModelA3MidBoss2Body, .scale = 3.3f, .life = 10000, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1, .bladeStop = 1,
     .at = {0.0f, 0.0f, 20.0f}, .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kLeftWing, .model = kModelA3MidBoss2WingLeft, .hit = kHitTakesDamage, .harm = kHarmAttack,
     .destruction = kLives, .link = RowLink::kParentAndOwner, .boxes = BoxList(kLeftWingBoxes)},
    {.kind = K::kRightWing, .model = kModelA3MidBoss2WingRight, .hit = kHitTakesDamage, .harm = kHarmAttack,
     .destruction = kLives, .link = RowLink::kParentAndOwner, .boxes = BoxList(kRightWingBoxes)},
    {.kind = K::kSetPiece, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = {},
     .at = {0.0f, 0.0f, 15.0f}},
};
// clang-format on

// The wings open outwards a twentieth a frame until past 0.3.
constexpr float kWingOpen = 0.05f, kWingOpened = 0.3f;
constexpr float kWingFlameX = 0.58f, kWingFlameZ = -0.4f, kFlameScale = 0.4f;
constexpr float kWingSparkX = 2.0f, kWingSparkSide = 0.25f, kWingSparkZ = 0.5f;

// The end: the crash sinks it burning into the sea; the escape climbs away.
constexpr int32_t kBlastEvery = 4;
// The fall adds up each frame: from rest at height 0, the sum 0.003 * n * (n + 1) / 2 passes 10 at
// about frame 82, when the wreck meets the sea.
constexpr float kCrashFall = 0.003f, kCrashDrag = 0.001f, kSea = -10.0f;
constexpr int32_t kSplashes = 3, kSmokeEvery = 4;
constexpr int32_t kBigBlasts[3] = {60, 80, 100};
constexpr float kBigBlastX = 2.0f, kBigBlastZ = -0.5f;
constexpr int32_t kLastSmokes = 3;
constexpr float kSmokeScale = 1.0f;
constexpr float kClimbZ = 0.01f, kClimbY = 0.02f;

// The set piece: twelve missiles launched far off to the right, the camera
// following the piece as it flies off left, then a stream of debris that
// falls over the field.
constexpr plat::Vector3 kLaunchAt{20.0f, 40.0f, -10.0f};
constexpr plat::Vector3 kLaunchDrift{-0.5f, -0.25f, 0.5f};
// The same direction as the launch drift at one and a half times the speed, so the path keeps its
// line when the second state takes over.
constexpr plat::Vector3 kFlyOff{-0.75f, -0.375f, 0.75f};
constexpr int32_t kMissiles = 12;
constexpr float kMissileSpread = 0.5f, kLaunchSpeed = 3.0f;
constexpr int32_t kSetPieceCamera = 306, kSetPieceCameraPreset = 18;
constexpr float kFlownOff = -50.0f;
constexpr float kDebrisBFrom = 0.2f;
constexpr int32_t kDebrisUntil = 32, kSetPieceFrames = 600;
// In radians: about 153 and 99 degrees a step, so successive debris pairs leave from widely
// different sides. The second piece of a pair is 0.3, about 17 degrees, ahead on both angles.
constexpr float kDebrisAStep = 2.6703534f, kDebrisBStep = 1.7278757f, kDebrisLag = 0.3f;
constexpr float kDebrisFloor = -12.0f, kDebrisEaseX = 32.0f, kDebrisEaseY = 128.0f, kDebrisPull = 0.02f;

}  // namespace

// The stage goes in as the creator; the constructor casts it back and keeps it for the final
// signal.
CEnemyGlobal* MakeGEnemyMB03_02(CStageController* stage) { return new GEnemyMB03_02(stage, K::kController); }

// Fills the object from its row in kRows. The flags set first also serve a kind that has no row,
// for which the constructor returns before any figures, links or boxes.
GEnemyMB03_02::GEnemyMB03_02(CEnemyGlobal* creator, int32_t pieceKind) : CEnemyRender3D(0), kind(pieceKind) {
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  destructionClass = kDestroyLivesOn;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the end: reached only by the body rewriting itself
  ApplyFigures(*this, *row);
  zet::ModelDrawBlock& m = modelBlock;
  switch (kind) {
    case kLeftWing:
    case kRightWing:
      // A wing keeps its place as an offset in the body's frame, because MoveWing rebuilds its
      // position from these words every frame; the other kinds start at a place in the world.
      workFloat[kOffsetX] = row->at.x;
      workFloat[kOffsetY] = row->at.y;
      workFloat[kOffsetZ] = row->at.z;
      break;
    default:
      m.x = row->at.x;
      m.y = row->at.y;
      m.z = row->at.z;
      break;
  }
  switch (kind) {
    case kController:
      stage = dynamic_cast<CStageController*>(creator);
      StopMapScroll();
      break;
    case kBody:
      controller = dynamic_cast<GEnemyMB03_02*>(creator);
      break;
    default:
      break;
  }
  // The set piece is made with a null creator and so stays unlinked.
  if (creator != nullptr) LinkToCreator(*this, creator, row->link);
  MakeHitBoxes(this, row->boxes);
}

// The kind is read afresh each frame, so a body rewritten as the end goes to MoveEnd while
// remaining the same object, and the wings' parent link still holds.
void GEnemyMB03_02::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kLeftWing:
    case kRightWing:
      MoveWing();
      break;
    case kEnd:
      MoveEnd();
      break;
    case kSetPiece:
      MoveSetPiece();
      break;
    default:
      break;
  }
}

// Makes the body, waits for its end, then sounds the alert, starts the set
// piece and reports to the stage from its last state.
void GEnemyMB03_02::MoveController() {
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  // The waiting state has no case here: the controller stays in it until Finish raises the word
  // from outside.
  switch (state) {
    case kMakeBody:
      new GEnemyMB03_02(this, kBody);
      state = kWaiting;
      break;
    case kAlert:
      if (++counter > kAlertAfter) {
        PlaySoundEffect(kSeAlert, 0);
        new GEnemyMB03_02(nullptr, kSetPiece);
        state = kSetPieceRuns;
        counter = 0;
      }
      break;
    case kSetPieceRuns:
      if (++counter > kReportAfter) state = kReport;
      break;
    case kReport:
      // Being a state of its own that ends in KillObject, the report is sent once.
      SignalStage(stage, StageSignal::kMidBossDone);
      KillObject(this);
      break;
    default:
      break;
  }
}

// Follows the body folded, opens once the body gives the signal.
void GEnemyMB03_02::MoveWing() {
  const CEnemyGlobal* body = GetParent(this);
  if (body == nullptr) {
    KillObject(this);
    return;
  }
  const float s = kind == kLeftWing ? -1.0f : 1.0f;
  zet::ModelDrawBlock& m = modelBlock;
  if (workInt[kState] == 0) {
    glowLevel = 1;
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, s * kWingFlameX, 0.0f, kWingFlameZ, 0.0f, 0.0f, 0.0f,
                                 kFlameScale, 0, 0.0f, 0.0f, 0.0f);
    workInt[kState] = 1;
  }
  float& x = workFloat[kOffsetX];
  // The wing's own word is a latch: once set, the offset no longer grows even though the body's
  // signal stays at 1.
  if (workInt[kWingSignal] == 0 && body->workInt[kWingSignal] == 1) {
    x += kWingOpen * s;
    // The test is strict: from 0, six steps of 0.05 only reach 0.3, so the wing stops on the
    // seventh, at about 0.35.
    if (x > kWingOpened || x < -kWingOpened) {
      workInt[kWingSignal] = 1;
      // The sparks must be made before the position is overwritten below, as they use the place
      // left by the last parent transform.
      new CEnemyEffectCommon(this, kEffectSparkSource, m.x + kWingSparkX * s, m.y, m.z, 0.0f, 0.0f, kWingSparkZ, 0,
                             0.0f);
      new CEnemyEffectCommon(this, kEffectSparkSource, m.x + kWingSparkX * s, m.y, m.z, kWingSparkSide * s, 0.0f,
                             -kWingSparkZ, 0, 0.0f);
      // One wing sounds for the pair, which open on the same frames.
      if (kind == kRightWing) body->Sound(kSeMachine2);
    }
  }
  // The local offset has to be put back before each transform; otherwise the body's transform
  // would be applied on top of the last frame's result.
  m.x = x;
  m.y = workFloat[kOffsetY];
  m.z = workFloat[kOffsetZ];
  ApplyParentTransform();
}

// The body's end moves its controller on; it vanishes and its wings go
// with it.
void GEnemyMB03_02::Finish() {
  velocityX = velocityY = velocityZ = 0.0f;
  SetModel(this, kModelPlaceholder);
  // Adding one relies on the alert state coming directly after the waiting state. Live guards
  // against a controller that has already gone.
  if (GEnemyMB03_02* c = controller.Live()) ++c->workInt[kState];
  KillObject(this);
}

void GEnemyMB03_02::MoveEnd() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kCrash:
      // Only the crash holds the player's sequence, clears the field and marks the camera script
      // as running; the escape goes straight to its climb.
      SetPlayerSequenceHold(1);
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      gCameraScriptRunning = 1;
      state = kSinking;
      workInt[kCounter] = 0;
      break;
    case kSinking:
      Crash();
      break;
    case kEscape:
      state = kClimbing;
      workInt[kCounter] = 0;
      break;
    case kClimbing:
      Climb();
      break;
    default:
      break;
  }
}

// Bursts every fourth frame while it falls into the sea, splashing and
// smoking there; three big blasts, and at frame 120 the giant one.
void GEnemyMB03_02::Crash() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t counter = ++workInt[kCounter];
  if (counter % kBlastEvery == 0) {
    for (int32_t n = 0; n < 2; ++n) FallingExplosion(*this, 50, 10, 10);
    Sound(kSeExplode2);
  }
  velocityY -= kCrashFall;
  velocityZ -= kCrashDrag;
  if (m.y <= kSea) {
    // Clamping the height and stopping the fall keeps the wreck at the surface, so this test
    // passes again on every later frame: puffs and splash repeat each frame, ripples every fourth.
    // The backward drift goes on growing.
    m.y = kSea;
    velocityY = 0.0f;
    for (int32_t n = 0; n < kSplashes; ++n) {
      const float dx = GameJitter(40);
      const float dz = GameJitter(20);
      new CEnemyEffectCommon(nullptr, kEffectSmokePuff, m.x + dx, m.y, m.z + dz, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    }
    Sound(kSeSplash);
    if (counter % kSmokeEvery == 0)
      new CEnemyEffectCommonParent(this, kHolderRipple, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, kSmokeScale, 0, 0.0f, 0.0f,
                                   0.0f);
  }
  const auto bigBlast = [](plat::Vector3 at) {
    Explode(kExplosionBig, at, {0.0f, 0.0f, 0.0f});
    PlaySoundAt(kSeExplode3, at);
  };
  // These three go off on the left side only; the last frame below fires both sides.
  for (int32_t at : kBigBlasts)
    if (counter == at) bigBlast({m.x - kBigBlastX, m.y, m.z + kBigBlastZ});
  if (counter == kCrashFrames) {
    Explode(kExplosionGiant, GetPosition(), {0.0f, 0.0f, 0.0f});
    PlaySoundEffect(kSeExplode5, 0);
    bigBlast({m.x - kBigBlastX, m.y, m.z + kBigBlastZ});
    bigBlast({m.x + kBigBlastX, m.y, m.z + kBigBlastZ});
    Sound(kSeExplode2);
    new CEnemyLight(kLightDip, this);
    for (int32_t n = 0; n < kLastSmokes; ++n)
      new CEnemyEffectCommonParent(this, kHolderRipple, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, kSmokeScale, 0, 0.0f, 0.0f,
                                   0.0f);
    Finish();
  }
}

// Speeds up every frame, so the height grows with the square of time: from rest, 100 frames give
// 2.0 a frame and about 101 units. It ends through Finish like the crash, so the controller moves
// on either way.
void GEnemyMB03_02::Climb() {
  const int32_t counter = ++workInt[kCounter];
  velocityZ += kClimbZ;
  velocityY += kClimbY;
  if (counter == kClimbFrames) Finish();
}

// Missiles launched far off, the camera on them; then debris streams over
// the field for 32 frames and the piece goes 600 frames on.
void GEnemyMB03_02::MoveSetPiece() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0: {
      m.x = kLaunchAt.x;
      m.y = kLaunchAt.y;
      m.z = kLaunchAt.z;
      velocityX = kLaunchDrift.x;
      velocityY = kLaunchDrift.y;
      velocityZ = kLaunchDrift.z;
      for (int32_t k = 0; k < kMissiles; ++k) {
        // The same shift is added on all three axes, stringing the missiles along a diagonal. With
        // a scatter of -5.0 to 4.9, the first lies within that range of the launch point and the
        // twelfth, shifted by 5.5, from 0.5 to 10.4.
        const float along = kMissileSpread * static_cast<float>(k);
        // Drawn into locals because C++ does not fix the order in which arguments are evaluated;
        // this keeps each draw tied to its axis.
        const int32_t r1 = GameRand();
        const int32_t r2 = GameRand();
        const int32_t r3 = GameRand();
        new CEneyMissile(kMissileScripted, kLaunchAt.x + static_cast<float>(r1 % 100 - 50) / 10.0f + along,
                         kLaunchAt.y + static_cast<float>(r2 % 100 - 50) / 10.0f + along,
                         kLaunchAt.z + static_cast<float>(r3 % 100 - 50) / 10.0f + along, 0.0f, kLaunchSpeed, 0.0f);
      }
      SetCameraMode(kCameraPlay, kSetPieceCameraPreset);
      const zet::CameraView& view = CurrentCameraView();
      new CEnemyCamera(kCameraScript, this, kSetPieceCamera, view.eye.x, view.eye.y, view.eye.z);
      state = 1;
      break;
    }
    case 1:
      // Replaces the launch drift after one frame. From x 20 at 0.75 a frame, the piece needs
      // about 93 frames to pass -50, arriving near y 5 and z 60.
      velocityX = kFlyOff.x;
      velocityY = kFlyOff.y;
      velocityZ = kFlyOff.z;
      if (m.x <= kFlownOff) {
        velocityX = velocityY = velocityZ = 0.0f;
        state = 2;
        workInt[kCounter] = 0;
        workFloat[kDebrisA] = 0.0f;
        workFloat[kDebrisB] = kDebrisBFrom;
      }
      break;
    default: {
      const int32_t counter = ++workInt[kCounter];
      // Runs on counts 2, 4 and so on to 30: fifteen pairs, thirty pieces of debris.
      if (counter < kDebrisUntil && counter % 2 == 0) {
        float& a = workFloat[kDebrisA];
        float& b = workFloat[kDebrisB];
        const float a2 = a + kDebrisLag, b2 = b + kDebrisLag;
        // Two circles added together keep each piece within about 0.45 of the set piece on either
        // axis. On the first pass, a is 0 and b is 0.2, giving 0.29 up and 0.20 in z.
        new GEnemyA03P01(nullptr, GEnemyA03P01::kDebris, m.x, m.y + 0.25f * CosF(a) + 0.2f * SinF(b),
                         m.z + 0.25f * SinF(a) + 0.2f * CosF(b), 0.75f + 0.5f * SinF(b), 0.3f * SinF(a), -0.75f, 0, 0,
                         0);
        new GEnemyA03P01(nullptr, GEnemyA03P01::kDebris, m.x, m.y + 0.2f * CosF(a2) + 0.22f * SinF(b2),
                         m.z + 0.2f * SinF(a2) + 0.22f * CosF(b2), 0.75f + 0.5f * SinF(b2), 0.3f * SinF(a2) + 0.005f,
                         -0.75f, 0, 0, 0);
        a += kDebrisAStep;
        b += kDebrisBStep;
      }
      // Covers a thirty-second of the remaining way to x 0 each frame, so the debris source slides
      // from -50 to about -20 while it streams. Height eases towards -12 four times as slowly, and
      // z picks up speed backwards.
      velocityX = -m.x / kDebrisEaseX;
      velocityY = (kDebrisFloor - m.y) / kDebrisEaseY;
      velocityZ -= kDebrisPull;
      if (counter > kSetPieceFrames) KillObject(this);
      break;
    }
  }
}
