/*
 * Runs a satellite's beam attack together with its scenery and camera. On its first move the
 * satellite makes a mirror, two backdrops and a camera guide, all linked to it, then goes through
 * approach, charge, thin beam and widening beam on its own frame counts. Late in the full beam it
 * drifts off and starts the strike timeline as a separate object. Meanwhile the guide leads the
 * scripted camera up to the satellite and gives the view back on counts of its own, which match
 * the satellite's only through the constants. Map scrolling is halted and released in a pair that
 * gives way to a fight holding the map.
 */
#include "game/areas/area4/satellite/GEnemyA04E01.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using E = GEnemyA04E01;

// How a kind hangs on the satellite it is made with.
enum class Hang : uint8_t {
  kNone,
  kParent,          // the mirror: placed in the satellite's frame
  kOwnerAndParent,  // the star dome and the earth: also run and die with it
  kOwner,           // the camera guide: runs and dies with it, places itself
};
// What a kind needs beyond the common figures. The defaults mean no tie, an untouched scale and
// blend, and a given velocity that is ignored.
struct Own {
  Hang hang = Hang::kNone;
  float scaleOverLink = 0.0f;  // the scale, over the satellite's
  int32_t blend = 0;           // zet::BlendMode; 0 keeps the default
  bool keepsVelocity = false;  // the sweeping strike: the velocity it is given
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kHit = kHitTakesDamage;

// clang-format off
constexpr Row kRows[] = {
    {.kind = E::kStrikeTimeline, .hit = kHit, .harm = kHarmAttack},
    {.kind = E::kSweepingStrike, .hit = kHit, .harm = kHarmAttack, .own = {.keepsVelocity = true}},
    {.kind = E::kHomingStrike, .hit = kHit, .harm = kHarmAttack},
    {.kind = E::kSatellite, .model = kModelA4Satellite, .hit = kHit, .harm = kHarmAttack},
    {.kind = E::kMirror, .model = kModelA4SatelliteMirror, .hit = kHit, .harm = kHarmAttack,
     .own = {.hang = Hang::kParent}},
    {.kind = E::kStarDome, .model = kModelA4StarDome, .hit = kHit, .harm = kHarmAttack,
     .own = {.hang = Hang::kOwnerAndParent, .scaleOverLink = 11.0f, .blend = zet::kBlendAlpha}},
    {.kind = E::kEarth, .model = kModelA4Earth, .hit = kHit, .harm = kHarmAttack,
     .own = {.hang = Hang::kOwnerAndParent, .scaleOverLink = 9.0f, .blend = zet::kBlendAlpha}},
    {.kind = E::kCameraGuide, .model = kModelPlaceholder, .hit = kHit, .harm = kHarmAttack,
     .destruction = kDestroyQuietly, .half = {}, .at = {0.0f, 0.0f, 15.0f}, .own = {.hang = Hang::kOwner}},
};
// clang-format on

constexpr int32_t kOpaque = 255;

// The satellite: the area's track fades out over 20 frames, stops at 30
// and the third track plays; at 120 the charge begins.
constexpr float kFadeStep = 0.05f;
constexpr int32_t kFadeFrames = 30;
constexpr int32_t kApproachFrames = 120;
// The charge: 119 frames of glows under the satellite (the sparking kind
// for the first 90), then the thin beam from 120 to 180 and the full beam,
// which widens over 20 frames; at 220 of it the satellite drifts away and
// the strike timeline starts; after 180 beam frames the beam fades.
constexpr float kMuzzleBelow = -1.0f;
constexpr int32_t kChargeFrames = 120, kSparkingCharge = 90;
constexpr int32_t kThinBeamFrames = 180;
// The first and third are divisors of the reach, not widths: 8 / 6 is about 1.33 for the thin beam
// and 8 / 1 is 8 for the full one. From 6 to 1 by 0.25 takes 20 frames.
constexpr float kThinBeam = 6.0f, kWidening = 0.25f, kFullBeam = 1.0f, kBeamReach = 8.0f;
constexpr int32_t kDriftFrame = 220;
constexpr float kDrift = -0.5f;
constexpr int32_t kFadeAfter = 180;
constexpr int32_t kAwayFraming = 6;
// The muzzle glow round a beam's top, turned to face down it.
constexpr float kMuzzleGlowScale = 1.5f, kMuzzleGlowPitch = kQuarterTurn;
constexpr int32_t kBeatEvery = 4;

// The backdrop below the satellite; the mirror spins.
constexpr float kDomeBelow = -5.0f, kEarthBelow = -10.0f;
constexpr float kMirrorSpin = 0.05f;
constexpr float kFadeNear = 16.0f, kFadeSpan = 96.0f, kAlphaOver = 288.0f;

// The camera guide: from the view's look-at point it flies to the
// satellite (a 16th of the way a frame) from frame 31 to 120, holds 120
// frames and drops back for 60.
constexpr int32_t kSatelliteCamera = 403;
// The three stretches add up to 300 frames, as do the satellite's approach (120) and its charge
// with the thin beam (180), so the camera comes back about when the map is let go. Change one side
// and the other must follow.
constexpr int32_t kGuideFliesFrom = 31, kGuideFlies = 120, kGuideHolds = 120, kGuideDrops = 60;
constexpr float kGuideShare = 16.0f, kGuideDrop = 0.1f;
constexpr int32_t kPlayFraming = 4;

constexpr plat::Vector3 kSatelliteAt{-10.0f, 180.0f, 20.0f};

}  // namespace

// The variant is used directly as the kind, and the second argument is ignored. With no link
// given, the new object gets no owner or parent.
CEnemyGlobal* MakeGEnemyA04E01(int32_t variant, int32_t) {
  return new GEnemyA04E01(variant, kSatelliteAt.x, kSatelliteAt.y, kSatelliteAt.z, 0.0f, 0.0f, 0.0f, nullptr);
}

// Nearer is more solid: fully opaque below a distance of about 28.8, gone from about 124.4. At 64
// the fade is 127, which leaves 161 of 255. The clamp keeps both ends in range.
int32_t GEnemyA04E01::BackdropAlpha(float distance) {
  const auto fade = static_cast<int32_t>((distance - kFadeNear) / kFadeSpan * static_cast<float>(kOpaque));
  return Clamp(static_cast<int32_t>(kAlphaOver) - fade, 0, kOpaque);
}

GEnemyA04E01::GEnemyA04E01(int32_t eventKind, float x, float y, float z, float vx, float vy, float vz,
                           CEnemyGlobal* link)
    : CEnemyRender3D(0), kind(eventKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  // Set before the table is searched, so that a kind without a row still has them when the
  // constructor returns early.
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // kinds without a role keep the common settings
  ApplyFigures(*this, *row);
  const Own& own = row->own;
  if (own.keepsVelocity) {
    velocityX = vx;
    velocityY = vy;
    velocityZ = vz;
  }
  // This place lasts only until the guide's first move, which puts it at the view's look-at point.
  if (own.hang == Hang::kOwner) {
    m.x = row->at.x;
    m.y = row->at.y;
    m.z = row->at.z;
  }
  if (link == nullptr) return;
  // The dome and the earth get both ties: the owner to run and die with, the parent to be placed
  // by. The mirror gets only a parent, so its move has to notice the satellite's end itself.
  if (own.hang == Hang::kOwnerAndParent || own.hang == Hang::kOwner) SetOwner(link, this, 1);
  if (own.hang == Hang::kOwnerAndParent || own.hang == Hang::kParent) SetParent(this, link);
  if (own.scaleOverLink > 0.0f) {
    // Worked out once, from the satellite's scale at this moment: at a scale of 2 the dome gets
    // 5.5.
    m.scale = own.scaleOverLink / link->GetScale();
    m.blendMode = own.blend;
    workInt[kAlpha] = kOpaque;
    m.red = m.green = m.blue = m.alpha = 1.0f;
  }
}

void GEnemyA04E01::Move() {
  switch (kind) {
    case kStrikeTimeline:
      MoveTimeline();
      break;
    case kSweepingStrike:
      MoveSweepingStrike();
      break;
    case kHomingStrike:
      MoveHomingStrike();
      break;
    case kSatellite:
      MoveSatellite();
      break;
    case kMirror:
      MoveMirror();
      break;
    case kStarDome:
    case kEarth:
      MoveBackdrop();
      break;
    case kCameraGuide:
      MoveCameraGuide();
      break;
    default:
      break;
  }
}

// Makes one frame's beam, so it must be called on every frame the beam should show. The divisor
// must be set beforehand, as a zero would be divided by.
void GEnemyA04E01::Beam(plat::Vector3 at) {
  const float width = kBeamReach / workFloat[kBeamDivisor];
  new CEneyBeam(this, nullptr, kBeamHeadHeavy, at.x, at.y, at.z, 0.5f, 0.0f, 0.0f, 0, workInt[kBeamCounter], width,
                workFloat[kBeamFade]);
}

// The frame is counted from the beam's start: 0 brings the muzzle glow and both sounds, and after
// that every fourth frame repeats the blast.
void GEnemyA04E01::BeamSounds(int32_t frame, plat::Vector3 at) {
  if (frame == 0) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kMuzzleGlowScale, 0,
                                 kMuzzleGlowPitch, 0.0f, 0.0f);
    PlaySoundEffect(kSeCannon2, 0);
    PlaySoundEffect(kSeCannonBlast, 0);
  } else if (frame % kBeatEvery == 0) {
    PlaySoundEffect(kSeCannonBlast, 0);
  }
}

// Notes whether it was this object that stopped a moving map, and reads the scroll flag before
// stopping for that reason. A map already still, or held by the fight, is not noted, so LetMapGo
// will leave it alone.
void GEnemyA04E01::HaltMap() {
  const auto* stage = dynamic_cast<const CBGArea004*>(RunningStage());
  haltedMap_ = gMapScrollEnabled == 1 && (stage == nullptr || !stage->FightHoldsMap());
  StopMapScroll();
}

// The fight is asked again because it may have taken hold of the map since. The note is cleared
// either way, so a second call does nothing.
void GEnemyA04E01::LetMapGo() {
  const auto* stage = dynamic_cast<const CBGArea004*>(RunningStage());
  if (haltedMap_ && (stage == nullptr || !stage->FightHoldsMap())) StartMapScroll();
  haltedMap_ = false;
}

void GEnemyA04E01::MoveSatellite() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  int32_t& beam = workInt[kBeamCounter];
  float& w = workFloat[kBeamDivisor];
  float& s = workFloat[kBeamFade];
  const plat::Vector3 muzzle{m.x, m.y + kMuzzleBelow, m.z};
  switch (state) {
    case 0:
      for (int32_t backdrop : {kMirror, kStarDome, kEarth, kCameraGuide})
        new GEnemyA04E01(backdrop, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, this);
      s = 1.0f;
      workFloat[kVolume] = 1.0f;
      state = 1;
      break;
    case 1:
      ++f;
      // Twenty steps of 0.05 bring the volume to 0; Max holds it there until the track is stopped
      // on frame 30.
      if (f < kFadeFrames) {
        workFloat[kVolume] = Max(workFloat[kVolume] - kFadeStep, 0.0f);
        SetTrackVolume(kAreaTrack, workFloat[kVolume]);
      }
      if (f == kFadeFrames) {
        StopTrack(kAreaTrack);
        PlayTrack(kThirdTrack);
        HaltMap();
      }
      if (f == kApproachFrames) {
        state = 2;
        f = 0;
      }
      break;
    case 2: {
      // The divisor has to be in place before the first glow, since the glows divide by it as well
      // as the beam.
      if (f == 0 || f == kChargeFrames) {
        beam = 0;
        w = kThinBeam;
      }
      const int32_t frame = ++f;
      if (frame < kChargeFrames) {
        const int32_t glow = beam < kSparkingCharge ? kEffectChargeGlow : kEffectChargeGlowPlain;
        new CEnemyEffectCommon(this, glow, muzzle.x, muzzle.y, muzzle.z, kBeamReach / w, 0.0f, 0.0f, beam, 0.0f);
        if (beam == 0) PlaySoundEffect(kSeCannon1, 0);
        ++beam;
      } else {
        Beam(muzzle);
        BeamSounds(frame - kChargeFrames, muzzle);
      }
      // Only the beam count starts again; f runs on from 180. The drift at 220 is therefore the
      // 40th frame of the next state, 20 frames after the beam reaches full width.
      if (frame == kThinBeamFrames) {
        state = 3;
        beam = 0;
        LetMapGo();
      }
      break;
    }
    case 3:
      ++f;
      ++beam;
      Beam(muzzle);
      if (f % kBeatEvery == 0) PlaySoundEffect(kSeCannonBlast, 0);
      // Lowered after the beam is made, so it shows from the next frame. The width grows slowly,
      // then fast: ten steps give 8 / 3.5, about 2.29, and twenty give 8.
      w = Max(w - kWidening, kFullBeam);
      if (f == kDriftFrame) {
        velocityZ = kDrift;
        SetCameraMode(kCameraPlay, kAwayFraming);
        // Made without a link, so the timeline is not tied to the satellite that is drifting away.
        new GEnemyA04E01(kStrikeTimeline, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
      }
      FadeAfter(kFadeAfter);
      break;
    default:
      break;
  }
}

void GEnemyA04E01::MoveMirror() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.y = m.z = 0.0f;
  ApplyParentTransform();
  m.pitch += kMirrorSpin;
}

void GEnemyA04E01::MoveBackdrop() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.z = 0.0f;
  m.y = kind == kStarDome ? kDomeBelow : kEarthBelow;
  ApplyParentTransform();
  // Measured after the parent transform, which has to put the piece in its place before its
  // distance from the eye means anything.
  const int32_t alpha = BackdropAlpha(zet::GetDistance(GetPosition(), CurrentCameraView().eye));
  workInt[kAlpha] = alpha;
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(alpha) / static_cast<float>(kOpaque);
  // The blend is chosen anew each frame and replaces the one from construction: once partly clear,
  // the earth is screened while the dome is alpha blended.
  if (alpha == kOpaque) {
    m.blendMode = zet::kBlendOpaque;
  } else {
    m.blendMode = kind == kStarDome ? zet::kBlendAlpha : zet::kBlendScreen;
  }
}

void GEnemyA04E01::MoveCameraGuide() {
  const CEnemyGlobal* satellite = GetOwner(this);
  if (satellite == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  switch (state) {
    case 0: {
      // Starting at the current look-at point and handing over the current eye lets the scripted
      // camera begin from the view already on screen.
      const zet::CameraView& view = CurrentCameraView();
      m.x = view.lookAt.x;
      m.y = view.lookAt.y;
      m.z = view.lookAt.z;
      state = 1;
      f = 0;
      new CEnemyCamera(kCameraScript, this, kSatelliteCamera, view.eye.x, view.eye.y, view.eye.z);
      PlaySoundEffect(kSeAlert, 0);
      break;
    }
    case 1:
      ++f;
      if (f >= kGuideFliesFrom) {
        // Aimed afresh each frame, so it follows a moving satellite and slows as it nears: 160
        // units away the step is 10, and at 150 it is 9.375.
        const plat::Vector3 to = satellite->GetPosition();
        velocityX = (to.x - m.x) / kGuideShare;
        velocityY = (to.y - m.y) / kGuideShare;
        velocityZ = (to.z - m.z) / kGuideShare;
      }
      if (f == kGuideFlies) {
        velocityX = velocityY = velocityZ = 0.0f;
        state = 2;
        f = 0;
      }
      break;
    case 2:
      if (++f == kGuideHolds) {
        f = 0;
        velocityX = velocityY = velocityZ = 0.0f;
        state = 3;
      }
      break;
    case 3:
      // The drop gathers speed, reaching 6 a frame by the 60th.
      velocityY -= kGuideDrop;
      if (++f == kGuideDrops) {
        // Play framing, the player's hold and the script flag are all given back before the guide
        // goes, as nothing else in its states does so.
        SetCameraMode(kCameraPlay, kPlayFraming);
        SetPlayerSequenceHold(0);
        gCameraScriptRunning = 0;
        KillObject(this);
      }
      break;
    default:
      break;
  }
}
