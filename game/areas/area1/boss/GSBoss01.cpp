#include "game/areas/area1/boss/GSBoss01.h"

#include "game/areas/area1/Area1Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"

namespace {

using K = GSBoss01;
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kLives = kDestroyLivesOn;  // each piece ends itself
// A part runs and goes with its creator; an arm or a block hangs on its
// creator but takes its hits itself and watches its parent itself.
constexpr RowLink kPart = RowLink::kParentAndOwner;
constexpr RowLink kParentOnly = RowLink::kParent;

// Hit boxes: the offset in the piece's frame and the half size.
// Both sides of the hull: its nose, its flanks, its stern.
constexpr HitBoxRow kBodyBoxes[] = {
    {{0.2f, 0.0f, 0.5f}, Cube(0.25f)},  {{0.25f, 0.0f, 0.1f}, {0.4f, 0.4f, 0.8f}},  {{0.25f, 0.0f, -0.3f}, Cube(0.3f)},
    {{-0.2f, 0.0f, 0.5f}, Cube(0.25f)}, {{-0.25f, 0.0f, 0.1f}, {0.4f, 0.4f, 0.8f}}, {{-0.25f, 0.0f, -0.3f}, Cube(0.3f)},
};
constexpr HitBoxRow kCentreBoxes[] = {{{0.0f, 0.0f, -0.05f}, {0.2f, 0.2f, 1.6f}}};
constexpr HitBoxRow kArmLeftBoxes[] = {
    {{-0.035f, 0.0f, -0.2f}, Cube(0.3f)}, {{0.0f, 0.0f, 0.2f}, Cube(0.4f)}, {{-0.035f, 0.0f, 0.4f}, Cube(0.3f)}};
constexpr HitBoxRow kArmRightBoxes[] = {
    {{0.04f, 0.0f, -0.2f}, Cube(0.3f)}, {{0.0f, 0.0f, 0.2f}, Cube(0.4f)}, {{0.04f, 0.0f, 0.4f}, Cube(0.2f)}};
constexpr HitBoxRow kBlockLeftBoxes[] = {
    {{0.0f, 0.0f, -0.35f}, Cube(0.8f)}, {{0.05f, 0.0f, 0.2f}, Cube(0.7f)}, {{0.1f, 0.0f, 0.4f}, Cube(0.6f)}};
constexpr HitBoxRow kBlockRightBoxes[] = {
    {{0.0f, 0.0f, -0.35f}, Cube(0.8f)}, {{-0.05f, 0.0f, 0.2f}, Cube(0.7f)}, {{0.1f, 0.0f, 0.4f}, Cube(0.6f)}};

// The controller keeps its stage and the body its controller (by weak
// reference, not by link). The hatches, flaps and muzzles take no figures
// of their own.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .half = {}},
    {.kind = K::kBody, .model = kModelA1BossBody, .life = 12000, .points = 30000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.2f), .homingTarget = 1, .saberTarget = 1, .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kCentrePiece, .model = kModelA1BossCentre, .hit = kDamage, .harm = kHarmAttack, .destruction = kLives,
     .half = {0.4f, 0.4f, 1.1f}, .homingTarget = 1, .link = kPart, .boxes = BoxList(kCentreBoxes)},
    {.kind = K::kHatchTop, .model = kModelA1BossHatchTop, .link = kPart},
    {.kind = K::kHatchUnder, .model = kModelA1BossHatchUnder, .link = kPart},
    {.kind = K::kFlapLeft, .model = kModelA1BossFlapLeft, .link = kPart},
    {.kind = K::kFlapRight, .model = kModelA1BossFlapRight, .link = kPart},
    {.kind = K::kArmLeft, .model = kModelA1BossArmLeft, .life = 4500, .points = 4000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.5f), .saberTarget = 1, .link = kParentOnly, .boxes = BoxList(kArmLeftBoxes)},
    {.kind = K::kArmRight, .model = kModelA1BossArmRight, .life = 4500, .points = 4000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.5f), .saberTarget = 1, .link = kParentOnly, .boxes = BoxList(kArmRightBoxes)},
    {.kind = K::kMuzzleLeft, .model = kModelA1BossMuzzleLeft, .link = kPart},
    {.kind = K::kMuzzleRight, .model = kModelA1BossMuzzleRight, .link = kPart},
    {.kind = K::kBlockLeft, .model = kModelA1BossBlockLeft, .life = 7000, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1,
     .link = kParentOnly, .boxes = BoxList(kBlockLeftBoxes)},
    {.kind = K::kBlockRight, .model = kModelA1BossBlockRight, .life = 7000, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.8f), .homingTarget = 1, .saberTarget = 1,
     .link = kParentOnly, .boxes = BoxList(kBlockRightBoxes)},
};
// clang-format on

// The body comes from behind the camera, far down the field.
constexpr plat::Vector3 kBodyStart{0.0f, 4.0f, -80.0f};
constexpr float kBodyScale = 3.0f;

// The fly-by: six escorts, each made when the counter (before its advance)
// reaches its frame.
struct Escort {
  int32_t frame;
  int32_t kind;  // GEnemyM001
  int32_t column;
};
constexpr Escort kEscorts[] = {
    {60, GEnemyM001::kEscort, 13},         {80, GEnemyM001::kEscort, 17}, {100, GEnemyM001::kFlyByPlatform, 11},
    {120, GEnemyM001::kFlyByPlatform, 19}, {140, GEnemyM001::kEscort, 9}, {160, GEnemyM001::kFlyByPlatform, 21},
};
constexpr float kFlyBySpeed = 1.0f;
constexpr float kFlyByRoll = 0.02f;
constexpr float kFlyByStop = 160.0f;  // it stops beyond this z
constexpr float kFlyBySoundZ = -5.0f;
constexpr int32_t kFlyByCameraRelease = 260;
constexpr int32_t kFlyByFrames = 300;
constexpr plat::Vector3 kHoverAt{0.0f, 10.0f, 80.0f};
constexpr int32_t kHoverApproach = 600;  // then it closes in towards z 4
constexpr int32_t kHoverFrames = 720;
constexpr float kHoverEase = 32.0f;

// Closing in and transforming, by the counter before its advance.
constexpr plat::Vector3 kStation{0.0f, 0.0f, 4.0f};
constexpr int32_t kCloseFrom = 60, kCloseTo = 119;
constexpr float kCloseEase = 30.0f;
constexpr int32_t kTransformCamera = 120;
constexpr int32_t kTransformFrom = 181, kTransformAt = 200;
constexpr int32_t kTransformFrames = 201;
constexpr float kTransformSpin = kPi / 20.0f;
constexpr int32_t kReleaseCamera = 20;
constexpr int32_t kReleasedFrames = 60;

// The second phase's intro.
constexpr float kIntroEase = 12.0f;
constexpr int32_t kIntroCamera = 40, kIntroCameraEnd = 120, kIntroEnd = 180;

// The destruction, by the counter before its advance.
constexpr int32_t kBlastEvery = 4;
constexpr int32_t kBigBlastEvery = 32, kBigBlastFrom = 128;
constexpr int32_t kDestructionFrames = 224;
constexpr int32_t kLastBlastFrames = 60;
constexpr float kGiantFlash = 3.0f;
constexpr float kRetreatSpeed = -0.1f;
constexpr int32_t kRetreatFrames = 120;

// The recoil when an arm goes.
constexpr float kRecoilSpeed = 1.5f;
constexpr float kRecoilDrag = 1.6f;

}  // namespace

GSBoss01::GSBoss01(int32_t pieceKind, CEnemyGlobal* creator) : CEnemyRender3D(0), kind(pieceKind) {
  chainByte = 0;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  if (kind == kController) stage = dynamic_cast<CStageController*>(creator);
  if (kind == kBody) controller = dynamic_cast<GSBoss01*>(creator);
  LinkToCreator(*this, creator, row->link);
  MakeHitBoxes(this, row->boxes);
  if (kind == kBody) {
    modelBlock.x = kBodyStart.x;
    modelBlock.y = kBodyStart.y;
    modelBlock.z = kBodyStart.z;
    modelBlock.scale = kBodyScale;
  }
}

void GSBoss01::Move() {
  // Nothing to fight: every piece goes.
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveIntro();
      break;
    case kCentrePiece:
      MoveCentrePiece();
      break;
    case kHatchTop:
    case kHatchUnder:
      MoveHatch();
      break;
    case kFlapLeft:
    case kFlapRight:
      MoveFlap();
      break;
    case kArmLeft:
    case kArmRight:
      MoveArm();
      break;
    case kMuzzleLeft:
    case kMuzzleRight:
      MoveMuzzle();
      break;
    case kBlockLeft:
    case kBlockRight:
      MoveBlock();
      break;
    case kBodyFirstPhase:
      MoveFirstPhase();
      break;
    case kBodySecondPhase:
      MoveSecondPhase();
      break;
    case kBodyEnd:
      MoveEnd();
      break;
    default:
      break;
  }
}

// The alert and the caption, the body and the boss track a second later,
// then a relay: each step of the body's moves it on, and every other step
// moves the stage on.
void GSBoss01::MoveController() {
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case 0:
      ++counter;
      if (counter == 1) {
        PlaySoundEffect(kSeAlert, 0);
        gExtraWave = 0;
        new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
      }
      if (counter == kBodyFrame) {
        new GSBoss01(kBody, this);
        StartBossTrack();
        state = 1;
        counter = 0;
      }
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      // The first attack phase begins, the second phase's body opens, the
      // body is beaten or gone (its track ends), its end has played out.
      SignalStage(stage, state == 8 ? StageSignal::kBossDown : StageSignal::kBossPhase);
      if (state == 6) StopTrack(kBossTrack);
      ++state;
      break;
    case kControllerDone:
      if (++counter == kControllerLinger) KillObject(this);
      break;
    default:
      // 1, 3, 5, 7: the body moves it on.
      break;
  }
}

void GSBoss01::SignalController() {
  if (GSBoss01* c = controller.Get()) ++c->workInt[kState];
}

void GSBoss01::ReleaseCamera() {
  SetCameraMode(kCameraPlay, 0);
  SetPlayerSequenceHold(0);
  gCameraScriptRunning = 0;
}

// Kind 1: from behind the camera past it, the far hover, closing in and the
// transformation.
void GSBoss01::MoveIntro() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  const int32_t c = counter;
  switch (state) {
    case kSetUp: {
      for (int32_t part = kCentrePiece; part <= kArmRight; ++part) new GSBoss01(part, this);
      state = kFlyBy;
      m.roll = -4.0f * kPi;
      workInt[kPose] = 0;
      new CEnemyCamera(kCameraScript, this, 105, 0.0f, -1.0f, 10.0f);
      SetPlayerSequenceHold(1);
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      gCameraScriptRunning = 1;
      break;
    }
    case kFlyBy:
      velocityX = -m.x / 32.0f;
      velocityZ = kFlyBySpeed;
      rollVelocity = kFlyByRoll;
      if (m.z > kFlyByStop) velocityZ = 0.0f;
      if (workInt[kFlyBySounded] == 0 && m.z > kFlyBySoundZ) {
        workInt[kFlyBySounded] = 1;
        Sound(kSePassOver);
      }
      for (const Escort& e : kEscorts)
        if (c == e.frame) new GEnemyM001(e.kind, e.column, nullptr);
      if (c == kFlyByCameraRelease) {
        SetCameraMode(kCameraPlay, 0);
        SetPlayerSequenceHold(0);
        gCameraScriptRunning = 0;
      }
      if (++counter > kFlyByFrames) {
        state = kFarHover;
        counter = 0;
        m.x = kHoverAt.x;
        m.y = kHoverAt.y;
        m.z = kHoverAt.z;
        m.roll = 0.0f;
        rollVelocity = 0.0f;
        velocityX = velocityY = velocityZ = 0.0f;
      }
      break;
    case kFarHover:
      // The arm muzzles fire their volleys meanwhile.
      velocityX = -m.x / kHoverEase;
      velocityY = -m.y / kHoverEase;
      if (c > kHoverApproach) velocityZ = (kStation.z - m.z) / kHoverEase;
      if (++counter > kHoverFrames) {
        counter = 0;
        workInt[kCycles] = 0;
        workInt[kArmsDestroyed] = 0;
        // The enemy map has nothing more to bring for the rest of the area.
        StopMapScroll();
        state = kClosingIn;
      }
      break;
    case kClosingIn:
      if (c == kTransformCamera) {
        new CEnemyCamera(kCameraScript, this, 106, 0.0f, 0.0f, 0.0f);
        if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      }
      if (c >= kCloseFrom && c <= kCloseTo) {
        velocityX = (kStation.x - m.x) / kCloseEase;
        velocityY = (kStation.y - m.y) / kCloseEase;
        velocityZ = (kStation.z - m.z) / kCloseEase;
      } else {
        velocityX = velocityY = velocityZ = 0.0f;
      }
      if (c >= kTransformFrom && c <= kTransformAt) {
        workInt[kPose] = 2;
        rollVelocity = pitchVelocity = kTransformSpin;
      }
      if (c == kTransformAt) {
        PlaySoundEffect(kSeMachine2, 0);
        const plat::Vector3 at = GetPosition();
        new CEnemyEffectCommon(this, kEffectSparkSource, at.x - 2.0f, at.y, at.z, -0.5f, 0.2f, -0.5f, 0, 0.0f);
        new CEnemyEffectCommon(this, kEffectSparkSource, at.x - 2.0f, at.y, at.z, -0.3f, -0.2f, -0.5f, 0, 0.0f);
        new CEnemyEffectCommon(this, kEffectSparkSource, at.x + 2.0f, at.y, at.z, 0.5f, 0.2f, -0.5f, 0, 0.0f);
        new CEnemyEffectCommon(this, kEffectSparkSource, at.x + 2.0f, at.y, at.z, 0.3f, -0.2f, -0.5f, 0, 0.0f);
      }
      if (++counter == kTransformFrames) {
        state = kReleased;
        counter = 0;
        rollVelocity = pitchVelocity = 0.0f;
        m.roll = m.pitch = kPi;
      }
      break;
    case kReleased:
      ++counter;
      if (counter == kReleaseCamera) ReleaseCamera();
      if (counter > kReleasedFrames) {
        state = kFirstReport;
        counter = 0;
        kind = kBodyFirstPhase;
      }
      break;
    default:
      break;
  }
}

// Kind 13: only the arms can be hit. Each arm that goes throws the body
// aside (the recoil), and the script starts again once it has settled.
void GSBoss01::MoveFirstPhase() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  if (state == kFirstReport) {
    state = kFirstPhase;
    m.roll = m.pitch = kPi;
    SignalController();
    return;
  }
  if (state != kFirstPhase) return;
  int32_t& recoil = workInt[kRecoil];
  if (recoil == 0) {
    FirstPhaseScript();
    return;
  }
  if (recoil == kRecoilFrames) {
    m.roll += kFullTurn;
    velocityX = -kRecoilSpeed;
    velocityY = 0.0f;
  } else if (recoil == -kRecoilFrames) {
    m.roll -= kFullTurn;
    velocityX = kRecoilSpeed;
    velocityY = 0.0f;
  }
  recoil += recoil > 0 ? -1 : 1;
  rollVelocity = (m.roll - kPi) / -10.0f;
  velocityX /= kRecoilDrag;
  if (recoil != 0) return;
  rollVelocity = 0.0f;
  velocityX = velocityZ = 0.0f;
  m.roll = kPi;
  if (workInt[kArmsDestroyed] == 2) {
    state = kSecondIntro;
    workInt[kCounter] = 0;
    workInt[kArmsDestroyed] = 0;
    kind = kBodySecondPhase;
  }
}

// Kind 14: the intro opens the body to the ship's weapons; the script runs
// until the body is beaten or its fifth cycle ends. Both may come in one
// frame: the destruction wins, so the controller relays one ending.
void GSBoss01::MoveSecondPhase() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  const int32_t c = counter;
  if (state == kSecondIntro) {
    velocityX = -m.x / kIntroEase;
    velocityZ = (kStation.z - m.z) / kIntroEase;
    if (c == kIntroCamera) {
      new CEnemyCamera(kCameraScript, this, 107, 0.0f, 0.0f, 0.0f);
      SetPlayerSequenceHold(1);
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      gCameraScriptRunning = 1;
    }
    if (c == kIntroCameraEnd) {
      workInt[kPose] = 1;
      workInt[kShots] = 0;
      ReleaseCamera();
    }
    if (c == kIntroEnd) {
      velocityX = velocityZ = 0.0f;
      state = kSecondPhase;
      counter = 0;
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      destructionClass = kDestroyLivesOn;
      hitFlags.playerHarm = kHarmAttack;
      ShowLifeGauge(this);
      new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      SignalController();
      workInt[kCycles] = 0;
    }
  } else if (state == kSecondPhase) {
    SecondPhaseScript();
  }

  ++counter;
  if (life <= 0) {
    ++state;
    velocityX = velocityY = velocityZ = 0.0f;
    kind = kBodyEnd;
    counter = 0;
    workInt[kJolt] = 0;
    new CEnemyCamera(kCameraScript, this, 103, m.x, m.y, m.z);
    SetPlayerSequenceHold(1);
    if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
    SignalController();
    gCameraScriptRunning = 1;
  } else if (workInt[kCycles] == kMaxSecondCycles) {
    velocityX = velocityY = velocityZ = 0.0f;
    kind = kBodyEnd;
    state = kRetreatStart;
    SignalController();
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    destructionClass = kDestroyLivesOn;
    hitFlags.playerHarm = kHarmBody;
  }
}

// Kind 102: the blasts and the last flash, or the retreat after time-out.
void GSBoss01::MoveEnd() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  const int32_t c = counter;
  // One blast: four draws, in this order.
  const auto blast = [&](int32_t explosion) {
    const float dx = GameJitter(10);
    const float dy = GameJitter(10);
    const float dz = GameJitter(10);
    const float vz = velocityZ + GameJitter(100, 800.0f) - 0.4f;
    Explode(explosion, {m.x + dx, m.y + dy, m.z + dz}, {0.0f, 0.0f, vz});
  };
  switch (state) {
    case kBlowingUp:
      velocityZ = -0.02f;
      if (c % kBlastEvery == 0) {
        blast(kExplosionMedium);
        blast(kExplosionMedium);
        Sound(kSeExplode2);
      }
      if (c % kBigBlastEvery == 0 && c >= kBigBlastFrom) {
        blast(kExplosionBig);
        Sound(kSeExplode4);
        // Jolts at 128, 160 and 192.
        switch (workInt[kJolt]++) {
          case 0:
            m.roll += kFullTurn;
            m.pitch += kFullTurn;
            velocityX = kRecoilSpeed;
            break;
          case 1:
            m.roll -= kFullTurn;
            m.pitch -= kFullTurn;
            velocityX = -kRecoilSpeed;
            break;
          case 2:
            m.pitch -= kFullTurn;
            velocityX = 0.0f;
            break;
          default:
            break;
        }
      }
      rollVelocity = (m.roll - kPi) / -10.0f;
      pitchVelocity = (m.pitch - kPi) / -10.0f;
      velocityX /= kRecoilDrag;
      if (++counter == kDestructionFrames) {
        state = kLastBlast;
        counter = 0;
        SetModel(this, kModelPlaceholder);
        Explode(kExplosionGiant, {m.x, m.y, m.z}, {0.0f, 0.0f, 0.0f});
        ScreenEffects().zoomBlur = kGiantFlash;
        new CEnemyLight(kLightDip, this);
        SignalController();
      }
      break;
    case kLastBlast:
      if (++counter == kLastBlastFrames) state = kGone;
      break;
    case kGone:
      KillObject(this);
      ReleaseCamera();
      break;
    case kRetreatStart:
      velocityZ = kRetreatSpeed;
      counter = 0;
      state = kRetreating;
      break;
    case kRetreating:
      velocityZ += 0.01f;
      velocityY += 0.002f;
      rollVelocity += 0.003f;
      if (++counter == kRetreatFrames) {
        state = kRetreated;
        SignalController();
      }
      break;
    case kRetreated:
      KillObject(this);
      break;
    default:
      break;
  }
}

GSBoss01* MakeGSBoss01(CStageController* stage) { return new GSBoss01(GSBoss01::kController, stage); }
