/*
 * Runs the short-lived billboards of the player's side through one class. Both constructors lay
 * down the common state first and then let the kind overwrite pattern, blend, scale and work
 * words, and Move hands each frame to the one routine for that kind. The routines share a frame
 * counter and a brightness word, while other work words change meaning with the kind. Flashes end
 * on a frame count; attached effects and markers check what they follow before they use it.
 * Colours fade through grey or through alpha, depending on the blend.
 */
#include "game/player/EffectPlayer.h"

#include <algorithm>
#include <iterator>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/player/Player.h"
#include "game/player/PlayerSlots.h"
#include "game/system/GameGlobals.h"

namespace {

// Work data.
constexpr int kFrame = 0;
// 0 until MoveLockMarker has set the starting roll, 1 from then on.
constexpr int kState = 1;        // the lock marker's spin
constexpr int kBrightness = 30;  // 0 to 255
constexpr int kAlpha = 31;       // the markers' fade-in
// Shares word 2 with kDotIndex; the muzzle flashes use it one way and the glow kinds the other, so
// the two never meet in one object.
constexpr int kQuadUp = 2;       // the muzzle flash's half sizes
constexpr int kQuadAcross = 3;
constexpr int kDotIndex = 2;  // along the arm, 0 to 31
// Kept apart from the billboard's own x, y and z, because ApplyParentTransform replaces the offset
// there with the transformed place. Each frame has to start again from these words.
constexpr int kLocalX = 11;   // offset on the parent
constexpr int kLocalY = 12;
constexpr int kLocalZ = 13;

constexpr int32_t kGlowDotOffCell = 63;  // an empty cell: the dot drawn as nothing
constexpr int32_t kGlowDotCell = 1;
// Out of 255, so a fully lit dot is drawn at about a quarter grey.
constexpr int32_t kGlowDotBrightest = 64;
constexpr int32_t kAnchorFrameLimit = 256;

// The launch flash shows each cell for two frames.
constexpr int32_t kLaunchFlashCells[16] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};

// Does not clamp: a value outside 0 to 255 gives a colour outside 0 to 1, so callers keep the
// range themselves.
float Grey(int32_t b) { return static_cast<float>(b) / 255.0f; }

void MakeSpark(CEnemyGlobal* parent, plat::Vector3 at, plat::Vector3 velocity, int32_t intParameter) {
  new CEnemyEffectCommon(parent, kEffectStreakInHitStop, at.x, at.y, at.z, velocity.x, velocity.y, velocity.z,
                         intParameter, 0.0f);
}

}  // namespace

// SetUpCommon has to run first: SetUpKind reads the position it stored as the local offset, and
// overwrites its pattern and velocity for some kinds.
CEnemyEffectPlayer::CEnemyEffectPlayer(CEnemyGlobal* parent, int32_t effectKind, float x, float y, float z, float vx,
                                       float vy, float vz)
    : CEnemyClipBySecBB(0), kind(effectKind) {
  SetUpCommon(x, y, z, vx, vy, vz);
  SetUpKind(parent, vx, vz);
}

CEnemyEffectPlayer::CEnemyEffectPlayer(CEnemyGlobal* owner, CEnemyGlobal* markedTarget, int32_t effectKind, float x,
                                       float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySecBB(0), kind(effectKind) {
  SetUpCommon(x, y, z, vx, vy, vz);
  // Any other kind leaves here with the common state only, and without a target.
  if (kind != kPlayerEffectLockMarker && kind != kPlayerEffectSaberMarker) return;
  // The owner is optional. MoveLockMarker skips its test of the head when there is none, and
  // MoveSaberMarker asks the ship instead.
  if (owner != nullptr) SetOwner(owner, this, 1);
  target.Reset(markedTarget);
  pattern = zet::GetDrawSink().PatternSlot(kind == kPlayerEffectLockMarker ? kPatternLaserLock : kPatternArmerLock);
  SetAlphaColour(0);
  workInt[kAlpha] = 0;
  // Starts large and closes in on the target: the lock marker shrinks from 5 to 1 in eight frames,
  // the saber marker from 5 to 2 in twelve.
  billboardBlock.scaleX = billboardBlock.scaleY = 5.0f;
  billboardBlock.blendMode = zet::kBlendAlphaNoDepth;
}

void CEnemyEffectPlayer::SetUpCommon(float x, float y, float z, float vx, float vy, float vz) {
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  // Full brightness is the default; the fading kinds count down from it, and the glow anchor
  // resets it to 0.
  workInt[kBrightness] = 255;
  listChoice = 0;
  b.fog = 0;
  hitFlags = HitFlags{};
  pattern = zet::GetDrawSink().PatternSlot(kPatternPlayerEffects);
}

// Some kinds borrow the velocity arguments for other data: vx is the slash's roll or the rifle
// hit's cell, vz the index of a glow dot. The slash and glow kinds clear the velocity after
// reading it, so that the value does not also act as motion.
void CEnemyEffectPlayer::SetUpKind(CEnemyGlobal* parent, float vx, float vz) {
  zet::BillboardDrawBlock& b = billboardBlock;
  zet::DrawSink& sink = zet::GetDrawSink();
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      if (parent != nullptr) {
        // The parent link places the flash, and the owner link tells MoveMuzzle that the ship is
        // still there. Both are needed.
        SetParent(this, parent);
        SetOwner(parent, this, 1);
      }
      workFloat[kLocalX] = b.x;
      workFloat[kLocalY] = b.y;
      workFloat[kLocalZ] = b.z;
      b.blendMode = zet::kBlendAdd;
      break;
    case kPlayerEffectShotHit:
    case kPlayerEffectShotBlocked:
    case kPlayerEffectLaserHit:
      b.blendMode = zet::kBlendAdd;
      // Added to the scale the base class set, not put in its place. MoveHitFlash then grows or
      // shrinks from there.
      b.scaleX += 1.0f;
      b.scaleY += 1.0f;
      break;
    case kPlayerEffectSlash:
      pattern = sink.PatternSlot(kPatternSlash);
      b.blendMode = zet::kBlendScreenNoDepth;
      b.scaleX = 1.0f;
      b.scaleY = 2.0f;
      b.roll = vx;
      velocityX = velocityY = velocityZ = 0.0f;
      runDuringHitStop = 1;
      break;
    case kPlayerEffectGlowAnchor:
      if (parent != nullptr) SetParent(this, parent);
      pattern = sink.PatternSlot(kPatternParticles);
      // The anchor only carries a place for its dot. It has an empty cell, a black colour that
      // adds nothing under additive blending, and almost no size.
      b.patternCell = kGlowDotOffCell;
      b.blendMode = zet::kBlendAdd;
      workInt[kBrightness] = 0;
      std::fill(std::begin(b.colour1), std::end(b.colour1), 0.0f);
      b.scaleX = b.scaleY = 0.0001f;
      workFloat[kLocalX] = b.x;
      workFloat[kLocalY] = b.y;
      workFloat[kLocalZ] = b.z;
      // Only stored here; MoveGlowAnchor passes it on to the dot it makes, again through vz.
      workFloat[kDotIndex] = vz;
      velocityX = velocityY = velocityZ = 0.0f;
      break;
    case kPlayerEffectGlowDot:
      if (parent != nullptr) SetParent(this, parent);
      pattern = sink.PatternSlot(kPatternParticles);
      std::fill(std::begin(b.colour1), std::end(b.colour1), 1.0f);
      b.patternCell = kGlowDotCell;
      b.blendMode = zet::kBlendScreen;
      workFloat[kDotIndex] = vz;
      velocityX = velocityY = velocityZ = 0.0f;
      break;
    case kPlayerEffectLaunchFlash:
      b.blendMode = zet::kBlendAdd;
      b.scaleX = b.scaleY = 2.0f;
      break;
    case kPlayerEffectRifleGlow:
      velocityX = velocityY = velocityZ = 0.0f;
      pattern = sink.PatternSlot(kPatternRifleEffects);
      b.blendMode = zet::kBlendAdd;
      b.scaleX = b.scaleY = 2.0f;
      break;
    case kPlayerEffectRifleHit:
      pattern = sink.PatternSlot(kPatternRifleEffects);
      b.blendMode = zet::kBlendAdd;
      // The fraction is cut off, so a vx of 2.0 picks cell 6.
      b.patternCell = 4 + static_cast<int32_t>(vx);
      b.scaleX += 2.0f;
      b.scaleY += 2.0f;
      break;
    default:
      break;
  }
}

void CEnemyEffectPlayer::Move() {
  // Checked before any routine runs, so MoveRifleGlow can use gPlayer without testing it again.
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      MoveMuzzle();
      break;
    case kPlayerEffectShotHit:
    case kPlayerEffectShotBlocked:
    case kPlayerEffectLaserHit:
      MoveHitFlash();
      break;
    case kPlayerEffectSlash:
      MoveSlash();
      break;
    case kPlayerEffectGlowAnchor:
      MoveGlowAnchor();
      break;
    case kPlayerEffectGlowDot:
      MoveGlowDot();
      break;
    case kPlayerEffectLaunchFlash:
      MoveLaunchFlash();
      break;
    case kPlayerEffectLockMarker:
      MoveLockMarker();
      break;
    case kPlayerEffectSaberMarker:
      MoveSaberMarker();
      break;
    case kPlayerEffectRifleGlow:
      MoveRifleGlow();
      break;
    case kPlayerEffectRifleHit:
      MoveRifleHit();
      break;
    default:
      break;
  }
}

// A quad facing the camera about the z axis, riding with the ship; four
// frames through the way's cells.
void CEnemyEffectPlayer::MoveMuzzle() {
  // The owner is set only when a parent was given, so a flash made without one ends in its first
  // frame.
  if (GetOwner(this) == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  // Half the stored offset is used: one of 2 units puts the flash 1 unit out, before the parent's
  // transform is applied.
  b.x = 0.5f * workFloat[kLocalX];
  b.y = 0.5f * workFloat[kLocalY];
  b.z = 0.5f * workFloat[kLocalZ];
  ApplyParentTransform();
  // From here on b.x, b.y and b.z hold the transformed place, which the corners are built around.
  const plat::Vector3 p{b.x, b.y, b.z};
  const plat::Vector3 up{0.0f, 0.0f, 1.0f};
  plat::Vector3 toEye{gCameraEye.x - p.x, gCameraEye.y - p.y, gCameraEye.z - p.z};
  plat::Vec3Normalize(&toEye, &toEye);
  plat::Vector3 across;
  // At right angles to both the z axis and the line to the eye. It is not normalised again, so its
  // length is the sine of the angle between them: at 30 degrees from the z axis the half width is
  // 0.4 instead of 0.8.
  plat::Vec3Cross(&across, &up, &toEye);
  workFloat[kQuadUp] = 0.8f;
  workFloat[kQuadAcross] = 0.8f;
  const plat::Vector3 v{up.x * workFloat[kQuadUp], up.y * workFloat[kQuadUp], up.z * workFloat[kQuadUp]};
  const plat::Vector3 w{across.x * workFloat[kQuadAcross], across.y * workFloat[kQuadAcross],
                        across.z * workFloat[kQuadAcross]};
  // The corners go round the quad in order. Swapping two neighbours would cross its sides.
  const plat::Vector3 corners[4] = {{p.x + v.x + w.x, p.y + v.y + w.y, p.z + v.z + w.z},
                                    {p.x + w.x - v.x, p.y + w.y - v.y, p.z + w.z - v.z},
                                    {p.x - w.x - v.x, p.y - w.y - v.y, p.z - w.z - v.z},
                                    {p.x - w.x + v.x, p.y - w.y + v.y, p.z - w.z + v.z}};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
  }
  b.scaleX = b.scaleY = 2.0f;
  // Goes with the explicit corners filled in above, as it does for the homing laser's segments.
  billboardKind = 1;
  int32_t& frame = workInt[kFrame];
  // Each way has its own column of cells, eight apart per frame: way 2 shows cells 2, 10, 18 and
  // 26.
  b.patternCell = kind + 8 * frame;
  // Tested before the count goes up, so frames 0 to 3 all run.
  if (frame == 3) KillObject(this);
  ++frame;
}

void CEnemyEffectPlayer::MoveHitFlash() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& frame = workInt[kFrame];
  // Laser hits run through cells 48 to 51, both kinds of shot hit through 40 to 43.
  b.patternCell = (kind == kPlayerEffectLaserHit ? 48 : 40) + frame;
  // The push changes the stored position, so it may happen only once; repeated, it would walk the
  // flash towards the camera.
  if (frame == 0) {
    PushTowardsCamera();
    workInt[kBrightness] = 255;
  }
  // Coloured before the step down, so the four frames show 255, 191, 127 and 63, and the value
  // never goes negative on screen.
  SetBrightnessColour(workInt[kBrightness]);
  workInt[kBrightness] -= 64;
  // Over four frames a blocked shot's flash loses exactly the 1.0 added at set-up, while the
  // others gain another 0.4.
  const float grow = kind == kPlayerEffectShotBlocked ? -0.25f : 0.1f;
  b.scaleX += grow;
  b.scaleY += grow;
  if (frame == 3) KillObject(this);
  ++frame;
}

// Narrows and stretches along its roll while it fades out.
void CEnemyEffectPlayer::MoveSlash() {
  zet::BillboardDrawBlock& b = billboardBlock;
  // The width loses a twelfth of itself each frame. The height gains more each time: from 2 it
  // grows by 0.5 to 2.5, then by about 0.54.
  b.scaleX -= b.scaleX / 12.0f;
  b.scaleY += (b.scaleY + 4.0f) / 12.0f;
  int32_t& brightness = workInt[kBrightness];
  SetBrightnessColour(brightness);
  // Reaches 0 after eight steps. From the ninth frame the mark is black, which leaves the picture
  // unchanged under a screen blend, though the object runs on to frame 24.
  brightness = std::max(brightness - 32, 0);
  int32_t& frame = workInt[kFrame];
  if (frame == 0) ThrowSpark(1);
  ++frame;
  // Tested after the count goes up, unlike in the other routines, so this gives 24 frames and not
  // 25.
  if (frame == 24) KillObject(this);
}

void CEnemyEffectPlayer::MoveGlowAnchor() {
  CEnemyGlobal* arm = GetParent(this);
  if (arm == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& frame = workInt[kFrame];
  // Makes the single dot, as a child of this anchor. The count must never return to 0, or a second
  // dot would appear; the cap at the end of the routine holds it at 256.
  if (frame == 0) {
    new CEnemyEffectPlayer(this, kPlayerEffectGlowDot, billboardBlock.x, billboardBlock.y, billboardBlock.z, 0.0f, 0.0f,
                           workFloat[kDotIndex]);
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = workFloat[kLocalX];
  b.y = workFloat[kLocalY];
  b.z = workFloat[kLocalZ];
  ApplyParentTransform();
  // The placement drops the arm's turn from the matrix the dot hangs on; the
  // anchor's place along the turned arm goes back into it, so the dots run
  // along the arm.
  b.world.m[3][0] = b.x;
  b.world.m[3][1] = b.y;
  b.world.m[3][2] = b.z;
  frame = std::min(frame + 1, kAnchorFrameLimit);
}

// Fades in over two frames as the ship turns into the armer, out as it
// turns back; it sits a little in front of its anchor as the camera sees it.
void CEnemyEffectPlayer::MoveGlowDot() {
  CEnemyGlobal* anchor = GetParent(this);
  if (anchor == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t form = GetPlayerForm();
  int32_t& brightness = workInt[kBrightness];
  // Two steps of 32 cover the whole range, so the dot reads 32 and then 64 as it lights, and 32
  // and then 0 as it goes out. The clamp lets it turn round at any point.
  brightness += form == kFormToArmer || form == kFormArmer ? 32 : -32;
  brightness = std::clamp(brightness, 0, kGlowDotBrightest);
  SetBrightnessColour(brightness);
  // A dark dot is hidden but kept alive, because the ship may turn into the armer again.
  if (brightness == 0) {
    b.patternCell = kGlowDotOffCell;
    b.scaleX = b.scaleY = 0.0001f;
  } else {
    b.patternCell = kGlowDotCell;
    // Dots get smaller along the arm: index 0 has scale 1.0, index 31 has 0.69.
    b.scaleX = b.scaleY = std::clamp(1.0f - 0.01f * workFloat[kDotIndex], 0.0f, 1.0f);
  }
  plat::Vector3 towardEye;
  // This is a step of 0.25 towards the eye, not a place. The transform below adds the anchor's
  // place, which MoveGlowAnchor wrote into its matrix.
  zet::GetAimVector(gCameraEye, anchor->GetPosition(), &towardEye, 0.25f);
  b.x = towardEye.x;
  b.y = towardEye.y;
  b.z = towardEye.z;
  ApplyParentTransform();
  ++workInt[kFrame];
}

void CEnemyEffectPlayer::MoveLaunchFlash() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& frame = workInt[kFrame];
  // Cells 32 to 39 over sixteen frames; the clamp keeps the lookup inside the table.
  b.patternCell = 32 + kLaunchFlashCells[std::clamp(frame, 0, 15)];
  b.scaleX += 0.25f;
  b.scaleY += 0.25f;
  if (frame == 15) KillObject(this);
  ++frame;
}

// Spins in over ten frames, then shows the locked picture; gone as soon as
// its target lapses or its laser head gives the target up.
void CEnemyEffectPlayer::MoveLockMarker() {
  CEnemyGlobal* t = target.Get();
  const CEnemyGlobal* head = GetOwner(this);
  // The null test has to come first, as the others read the target. A marker without a head passes
  // over the last test.
  if (t == nullptr || t->IsDead() || t->life <= 0 || t->homingTarget != 1 ||
      (head != nullptr && head->workInt[2] == 1)) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  if (workInt[kState] == 0) {
    b.roll = 2.0f;
    workInt[kState] = 1;
  } else {
    // Goes on after the spin has ended: each later frame takes 0.2 off again and the test below
    // puts the roll back to 0, so the locked cell stays.
    b.roll -= 0.2f;
    if (b.roll <= 0.0f) {
      b.roll = 0.0f;
      b.patternCell = 1;
    }
  }
  const plat::Vector3 at = t->GetPosition();
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  // Opaque after eleven frames, a little later than the shrinking ends.
  workInt[kAlpha] = std::min(workInt[kAlpha] + 24, 255);
  SetAlphaColour(workInt[kAlpha]);
  b.scaleX = std::max(b.scaleX - 0.5f, 1.0f);
  b.scaleY = std::max(b.scaleY - 0.5f, 1.0f);
}

// Gone as soon as its target lapses, stops being the saber's target, or the
// ship starts turning back into the fighter.
void CEnemyEffectPlayer::MoveSaberMarker() {
  CEnemyGlobal* t = target.Get();
  const CEnemyPlayer* ship = GetPlayerShip();
  // The ship must still hold this very target, so when the saber picks another enemy the old
  // marker ends by itself.
  if (t == nullptr || t->IsDead() || t->life <= 0 || t->saberTarget != 1 || ship == nullptr ||
      ship->lastSaberTarget.Get() != t || ship->form != kFormArmer) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Vector3 at = t->GetPosition();
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  // Opaque after four frames: 64, 128, 192, 255.
  workInt[kAlpha] = std::min(workInt[kAlpha] + 64, 255);
  SetAlphaColour(workInt[kAlpha]);
  b.scaleX = std::max(b.scaleX - 0.25f, 2.0f);
  b.scaleY = std::max(b.scaleY - 0.25f, 2.0f);
}

// Brighter and steadier the higher the rifle's level.
void CEnemyEffectPlayer::MoveRifleGlow() {
  zet::BillboardDrawBlock& b = billboardBlock;
  b.patternCell = 0;
  if (gPlayer->IsDead()) {
    KillObject(this);
    return;
  }
  const CEnemyPlayer* ship = GetPlayerShip();
  // The clamp also guards the division below: with a level of at most 8, 9 - level is at least 1.
  const int32_t level = std::clamp(ship != nullptr ? ship->rifleLevel : 0, 0, 8);
  // Whole-number division: level 0 gives 7 + 191 = 198, level 7 gives 223 and level 8 the full
  // 255.
  workInt[kBrightness] = 64 / (9 - level) + 191;
  // Growth per frame falls from 1.5 at level 0 to 1.0 at level 4 and 0.5 at level 8. The remainder
  // term takes a little more off at the levels between, so level 7 gives 0.475.
  const float grow = 0.5f - (0.05f * static_cast<float>(level % 4) + 0.125f * static_cast<float>(level - 8));
  b.scaleX += grow;
  b.scaleY += grow;
  int32_t& frame = workInt[kFrame];
  if (frame == 0) PushTowardsCamera();
  SetBrightnessColour(workInt[kBrightness]);
  // Lives two frames, so a lasting glow needs a new effect made again and again.
  if (frame == 1) KillObject(this);
  ++frame;
}

void CEnemyEffectPlayer::MoveRifleHit() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& brightness = workInt[kBrightness];
  if (frame == 0) {
    // The push comes before the spark is thrown, so the spark starts from the pushed point too.
    PushTowardsCamera();
    brightness = 255;
    b.roll = static_cast<float>(GameRand() % 20) / 10.0f;
    ThrowSpark(0);
  }
  // Past 0 the low byte wraps, so the flash pulses twice.
  SetBrightnessColour(brightness & 0xFF);
  // The count itself goes below 0. Frames 0 to 3 show 255, 191, 127 and 63; frame 4 holds -1,
  // whose low byte is 255 again, and frame 8 starts a third time at 255 and ends the flash.
  brightness -= 64;
  // Nine steps take off 1.8 of the 2.0 added at set-up.
  b.scaleX -= 0.2f;
  b.scaleY -= 0.2f;
  if (frame == 8) KillObject(this);
  ++frame;
}

// Moves the stored position itself, so callers do it in frame 0 only.
void CEnemyEffectPlayer::PushTowardsCamera() {
  zet::BillboardDrawBlock& b = billboardBlock;
  plat::Vector3 step;
  zet::GetAimVector(gCameraEye, {b.x, b.y, b.z}, &step, 3.0f);
  b.x += step.x;
  b.y += step.y;
  b.z += step.z;
}

// For the additive and screen blends, where darkening the colour is what fades the picture. Alpha
// stays at 1.
void CEnemyEffectPlayer::SetBrightnessColour(int32_t brightness) {
  float* c = billboardBlock.colour1;
  c[0] = c[1] = c[2] = Grey(brightness);
  c[3] = 1.0f;
}

// For the markers, which are alpha blended: the colour stays white and only the alpha changes.
void CEnemyEffectPlayer::SetAlphaColour(int32_t alpha) {
  float* c = billboardBlock.colour1;
  c[0] = c[1] = c[2] = 1.0f;
  c[3] = Grey(alpha);
}

// The spark takes the effect's velocity plus a random part on each axis. A slash has had its
// velocity cleared, so its spark flies by the random part alone.
void CEnemyEffectPlayer::ThrowSpark(int32_t intParameter) {
  const float r1 = GameJitter(100, 100.0f), r2 = GameJitter(100, 100.0f), r3 = GameJitter(100, 100.0f);
  const zet::BillboardDrawBlock& b = billboardBlock;
  MakeSpark(this, {b.x, b.y, b.z}, {1.25f * (velocityX + r1), 1.25f * (velocityY + r2), 1.25f * (velocityZ + r3)},
            intParameter);
}
