#include "game/areas/area1/boss/GSBoss01.h"

#include "engine/sound/Music.h"
#include "game/areas/AreaContract.h"
#include "game/areas/area1/boss/Boss01Cue.h"
#include "game/areas/common/enemies/GEnemyM001.h"

namespace {

constexpr int kNoModel = -1;

// How a piece links to its creator.
enum class Link : uint8_t {
  kStage,       // the controller keeps the stage controller
  kController,  // the body keeps its controller
  kPart,        // parent and owner (update mode 1): it runs and goes with the creator
  kParentOnly,  // hits on it are its own; it watches its parent itself
};

// Which hit boxes a piece hangs on itself.
enum class Boxes : uint8_t { kNone, kBody, kCentre, kArmLeft, kArmRight, kBlockLeft, kBlockRight };

struct Construction {
  int32_t kind;
  int model;  // area 1's slots of the boss
  Link link;
  bool figures;  // false: the object defaults (life 1, no hit words, no flags)
  int32_t life;
  int32_t points;
  int32_t hit;  // both hit words
  int32_t harm;
  int32_t destructionClass;
  uint8_t homingTarget, saberTarget;
  plat::Vector3 half;
  Boxes boxes;
};

using K = GSBoss01;
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kLives = kDestroyLivesOn;  // each piece ends itself

// clang-format off
constexpr Construction kConstruction[] = {
    // kind              model     link               figures  life  points hit     harm        destruction homing armoured half                 boxes
    {K::kController,   kNoModel, Link::kStage,      true,  1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {0.0f, 0.0f, 0.0f}, Boxes::kNone},
    {K::kBody,         301,      Link::kController, true,  12000, 30000, kBlock,  kHarmBody,   kLives,    1, 1, {0.2f, 0.2f, 0.2f}, Boxes::kBody},
    {K::kCentrePiece,  302,      Link::kPart,       true,  1,     0,     kDamage, kHarmAttack, kLives,    1, 0, {0.4f, 0.4f, 1.1f}, Boxes::kCentre},
    {K::kHatchTop,     303,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kHatchUnder,   304,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kFlapLeft,     305,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kFlapRight,    306,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kArmLeft,      307,      Link::kParentOnly, true,  4500,  4000,  kBlock,  kHarmBody,   kLives,    0, 1, {0.5f, 0.5f, 0.5f}, Boxes::kArmLeft},
    {K::kArmRight,     308,      Link::kParentOnly, true,  4500,  4000,  kBlock,  kHarmBody,   kLives,    0, 1, {0.5f, 0.5f, 0.5f}, Boxes::kArmRight},
    {K::kMuzzleLeft,   309,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kMuzzleRight,  310,      Link::kPart,       false, 1,     0,     kHitNone, kHarmNone, kDestroyQuietly, 0, 0, {}, Boxes::kNone},
    {K::kBlockLeft,    311,      Link::kParentOnly, true,  7000,  12000, kBlock,  kHarmBody,   kLives,    1, 1, {0.8f, 0.8f, 0.8f}, Boxes::kBlockLeft},
    {K::kBlockRight,   312,      Link::kParentOnly, true,  7000,  12000, kBlock,  kHarmBody,   kLives,    1, 1, {0.8f, 0.8f, 0.8f}, Boxes::kBlockRight},
};
// clang-format on

// Hit boxes: the offset in the piece's frame and the half size.
struct HitBox {
  plat::Vector3 offset;
  plat::Vector3 half;
};
constexpr plat::Vector3 Cube(float h) { return {h, h, h}; }

// Both sides of the hull: its nose, its flanks, its stern.
constexpr HitBox kBodyBoxes[] = {
    {{0.2f, 0.0f, 0.5f}, Cube(0.25f)},  {{0.25f, 0.0f, 0.1f}, {0.4f, 0.4f, 0.8f}},  {{0.25f, 0.0f, -0.3f}, Cube(0.3f)},
    {{-0.2f, 0.0f, 0.5f}, Cube(0.25f)}, {{-0.25f, 0.0f, 0.1f}, {0.4f, 0.4f, 0.8f}}, {{-0.25f, 0.0f, -0.3f}, Cube(0.3f)},
};
constexpr HitBox kCentreBoxes[] = {{{0.0f, 0.0f, -0.05f}, {0.2f, 0.2f, 1.6f}}};
constexpr HitBox kArmLeftBoxes[] = {
    {{-0.035f, 0.0f, -0.2f}, Cube(0.3f)}, {{0.0f, 0.0f, 0.2f}, Cube(0.4f)}, {{-0.035f, 0.0f, 0.4f}, Cube(0.3f)}};
constexpr HitBox kArmRightBoxes[] = {
    {{0.04f, 0.0f, -0.2f}, Cube(0.3f)}, {{0.0f, 0.0f, 0.2f}, Cube(0.4f)}, {{0.04f, 0.0f, 0.4f}, Cube(0.2f)}};
constexpr HitBox kBlockLeftBoxes[] = {
    {{0.0f, 0.0f, -0.35f}, Cube(0.8f)}, {{0.05f, 0.0f, 0.2f}, Cube(0.7f)}, {{0.1f, 0.0f, 0.4f}, Cube(0.6f)}};
constexpr HitBox kBlockRightBoxes[] = {
    {{0.0f, 0.0f, -0.35f}, Cube(0.8f)}, {{-0.05f, 0.0f, 0.2f}, Cube(0.7f)}, {{0.1f, 0.0f, 0.4f}, Cube(0.6f)}};

template <size_t N>
void MakeBoxes(CEnemyGlobal* piece, const HitBox (&boxes)[N]) {
  for (const HitBox& b : boxes)
    new CEnemyDamageObject(piece, b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
}

const Construction* FindConstruction(int32_t kind) {
  for (const Construction& c : kConstruction)
    if (c.kind == kind) return &c;
  return nullptr;
}

// The body comes from behind the camera, far down the field.
constexpr plat::Vector3 kBodyStart{0.0f, 4.0f, -80.0f};
constexpr float kBodyScale = 3.0f;

// Music slots of an area scene.
constexpr int kAreaTrack = 0;
constexpr int kBossTrack = 1;

void Track(int slot, void (zet::CzetMusic::*operation)()) {
  if (zet::gMusic[slot] != nullptr) (zet::gMusic[slot]->*operation)();
}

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
  const Construction* c = FindConstruction(kind);
  if (c == nullptr) return;
  if (c->model != kNoModel) SetModel(this, c->model);
  if (c->figures) {
    life = c->life;
    points = c->points;
    hitFlags.shotHit = hitFlags.blastHit = c->hit;
    hitFlags.playerHarm = c->harm;
    destructionClass = c->destructionClass;
    homingTarget = c->homingTarget;
    saberTarget = c->saberTarget;
    halfExtentX = c->half.x;
    halfExtentY = c->half.y;
    halfExtentZ = c->half.z;
  }
  switch (c->link) {
    case Link::kStage:
      stage = creator;
      break;
    case Link::kController:
      controller = dynamic_cast<GSBoss01*>(creator);
      break;
    case Link::kPart:
      if (creator != nullptr) {
        SetParent(this, creator);
        SetOwner(creator, this, 1);
      }
      break;
    case Link::kParentOnly:
      if (creator != nullptr) SetParent(this, creator);
      break;
  }
  switch (c->boxes) {
    case Boxes::kBody:
      MakeBoxes(this, kBodyBoxes);
      break;
    case Boxes::kCentre:
      MakeBoxes(this, kCentreBoxes);
      break;
    case Boxes::kArmLeft:
      MakeBoxes(this, kArmLeftBoxes);
      break;
    case Boxes::kArmRight:
      MakeBoxes(this, kArmRightBoxes);
      break;
    case Boxes::kBlockLeft:
      MakeBoxes(this, kBlockLeftBoxes);
      break;
    case Boxes::kBlockRight:
      MakeBoxes(this, kBlockRightBoxes);
      break;
    case Boxes::kNone:
      break;
  }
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
        Track(kAreaTrack, &zet::CzetMusic::Stop);
        Track(kBossTrack, &zet::CzetMusic::Play);
        state = 1;
        counter = 0;
      }
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      if (CEnemyGlobal* s = stage.Get()) ++s->workInt[kState];
      // The body is beaten or gone: its track ends.
      if (state == 6) Track(kBossTrack, &zet::CzetMusic::Stop);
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
        PlaySound(kSePassOver);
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
        gMapScrollEnabled = 0;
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
    m.roll += 2.0f * kPi;
    velocityX = -kRecoilSpeed;
    velocityY = 0.0f;
  } else if (recoil == -kRecoilFrames) {
    m.roll -= 2.0f * kPi;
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
      new CEnemyLifeGauge(this, kGaugeFrame, 0);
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
    const float dx = static_cast<float>(GameRand() % 10 - 5) / 10.0f;
    const float dy = static_cast<float>(GameRand() % 10 - 5) / 10.0f;
    const float dz = static_cast<float>(GameRand() % 10 - 5) / 10.0f;
    const float vz = velocityZ + static_cast<float>(GameRand() % 100 - 50) / 800.0f - 0.4f;
    Explode(explosion, {m.x + dx, m.y + dy, m.z + dz}, {0.0f, 0.0f, vz});
  };
  switch (state) {
    case kBlowingUp:
      velocityZ = -0.02f;
      if (c % kBlastEvery == 0) {
        blast(kExplosionMedium);
        blast(kExplosionMedium);
        PlaySound(kSeExplode2);
      }
      if (c % kBigBlastEvery == 0 && c >= kBigBlastFrom) {
        blast(kExplosionBig);
        PlaySound(kSeExplode4);
        // Jolts at 128, 160 and 192.
        switch (workInt[kJolt]++) {
          case 0:
            m.roll += 2.0f * kPi;
            m.pitch += 2.0f * kPi;
            velocityX = kRecoilSpeed;
            break;
          case 1:
            m.roll -= 2.0f * kPi;
            m.pitch -= 2.0f * kPi;
            velocityX = -kRecoilSpeed;
            break;
          case 2:
            m.pitch -= 2.0f * kPi;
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

CEnemyGlobal* MakeArea1Boss(CEnemyGlobal* stage) { return new GSBoss01(GSBoss01::kController, stage); }
