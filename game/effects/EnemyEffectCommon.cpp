/*
 * Runs the short-lived billboard effects: sights, flashes, charge glows, streaks, shock-wave
 * rings, ribbons and puffs, told apart by kind within one class. The constructor stores place and
 * velocity, then SetUp applies a table row, takes the remaining words from the arguments and makes
 * the links. Move picks one step per kind, and that step works on workInt and workFloat and writes
 * the result into billboardBlock for drawing. The same work word means different things to
 * different kinds, so an index has to be read with the kind in mind. Some kinds make others, and
 * linked ones read size, glow level, brightness or edges straight from their parent's or owner's
 * words.
 */
#include "game/effects/EnemyEffectCommon.h"

#include <algorithm>
#include <cmath>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/save/EffectSettings.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

// Work ints of the effects.
constexpr int kFrame = 0;        // grows by one at the end of every Move unless the kind counts its own
constexpr int kState = 1;        // sights, glows, the lock-on marker
constexpr int kStay = 2;         // kind 0: 1 keeps the sight where it appeared
constexpr int kSegment = 3;      // ring and ribbon segments: their index
constexpr int kFade = 4;         // ring segments
constexpr int kFlashBright = 8;  // brightness of the flash
constexpr int kBright = 30;      // brightness of every other kind, 0 to 255
constexpr int kLevel = 31;       // charge level, the pop's colour row, the sights' alpha
// Both names below are word 31 again. The sights use it as alpha, the pop as colour row and the
// charge glows as level, so a kind must not need two of these meanings at once.
constexpr int kColourRow = kLevel;
constexpr int kAlpha = kLevel;

// Work floats.
constexpr int kOuterRadius = 0;  // ring segments
constexpr int kInnerRadius = 1;
constexpr int kOuterSpeed = 2;
constexpr int kInnerSpeed = 3;
// Ribbon heads reuse words 0 and 1, which ring segments use for their radii, and word 30, which
// charge glows use for size. This works because an object keeps one kind for the meaning of its
// words.
constexpr int kPulsePhase = 0;  // ribbon heads
constexpr int kHalfWidth = 1;
constexpr int kSpinStep = 2;     // the puffs' screen-angle step
constexpr int kOffsetX = 11;     // offset in the parent's frame (11 to 13)
constexpr int kEdge = 17;        // the trailing edge a ribbon piece publishes (17 to 22)
constexpr int kSparkCell = 29;   // kind 21: cell offset of its spark
constexpr int kSizeFactor = 30;  // charge glows
constexpr int kPulse = 30;       // ribbon heads: 0 dark to 1 bright
// The holder's words its glows and ring segments read.
constexpr int kHolderSize = 0;
constexpr int kHolderCell = 3;
constexpr int kHolderFinishedSegments = 14;

// The pop's cells: eight per colour row, each shown two frames.
constexpr int32_t kPopFirstCell = 64;
constexpr int32_t kPopCellsPerRow = 8;
// Eight cells of two frames each make sixteen frames, numbered 0 to 15. A change to the cells per
// row or to the two frames per cell has to change this too.
constexpr int32_t kPopLastFrame = 15;

constexpr int32_t kFlashCell = 1;
constexpr int32_t kFlashFrames = 8;

constexpr int32_t kRibbonSegments = 8;

// How each kind is set up as it is made: its picture (pattern slot, first
// cell and what adds to it, blend, scale), its starting brightness and
// colour, its billboard kind, whether it runs through hit-stop or the pause,
// and how it hangs on the parent given. A kind without a row has no picture;
// the ring segments take theirs from their holder.
enum class CellAdds { kNothing, kIntParameter, kFloatParameter };
enum class Runs { kNormally, kDuringHitStop, kWhilePaused };
enum class Link {
  kFree,
  kOnParent,       // parented when a parent is given
  kOwnedByParent,  // owned by the parent; without one the pass removes it
};

// These three markers are compared for exact equality in SetUp, so a row cannot use -1 as a real
// scale, brightness or grey.
constexpr float kFromFloat = -1.0f;  // the float parameter is the scale
constexpr int32_t kKeep = -1;        // the brightness word is left at 0
constexpr float kNoColour = -1.0f;   // the colour is left as it is

// One line of the set-up table. The alpha column counts only where grey is not kNoColour, since
// SetUp writes the four colour values together or not at all.
struct SetUpRow {
  int32_t kind;
  int patternSlot;
  int32_t cell;
  CellAdds cellAdds;
  int32_t blendMode;
  float scale;
  int32_t bright;     // work int kBright
  float grey, alpha;  // colour1
  int32_t billboardKind;
  Runs runs;
  Link link;
};

using CA = CellAdds;
constexpr CA kNoAdd = CA::kNothing, kAddInt = CA::kIntParameter, kAddFloat = CA::kFloatParameter;
constexpr int32_t kAdd = zet::kBlendAdd, kScreen = zet::kBlendScreen, kAlphaBlend = zet::kBlendAlpha;
constexpr int32_t kOverAll = zet::kBlendAlphaNoDepth, kOpaque = zet::kBlendOpaque;
constexpr float kGrey16 = 16.0f / 255.0f, kGrey128 = 128.0f / 255.0f, kGrey192 = 192.0f / 255.0f;
constexpr Runs kNormally = Runs::kNormally, kInHitStop = Runs::kDuringHitStop, kPaused = Runs::kWhilePaused;
constexpr int kPlayerFx = kPatternPlayerEffects, kPlayerLaser = kPatternPlayerLaser, kParticles = kPatternParticles;
constexpr int kBeamFx = kPatternBeamEffect, kGlow = kPatternLightGlow, kLockOn = kPatternLockOn;
constexpr Link kFree = Link::kFree, kOnParent = Link::kOnParent, kOwned = Link::kOwnedByParent;

// clang-format off
constexpr SetUpRow kSetUpRows[] = {
    // kind                    pattern       cell        adds       blend        scale       bright grey       alpha     bb runs        link
    {kEffectShipSight,         kLockOn,      3,          kNoAdd,    kOverAll,    5.0f,       kKeep, 1.0f,      0.0f,     0, kNormally,  kFree},
    {kEffectMarkedSight,       kLockOn,      3,          kNoAdd,    kOverAll,    5.0f,       kKeep, 1.0f,      0.0f,     0, kNormally,  kFree},
    {kEffectHitFlash,          kParticles,   10,         kAddInt,   kAdd,        6.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectHitFlashSmall,     kParticles,   10,         kAddInt,   kAdd,        4.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectHitFlashMid,       kParticles,   10,         kAddInt,   kAdd,        5.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectHitFlashMidAlt,    kParticles,   10,         kAddInt,   kAdd,        5.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectChargeGlow,        kBeamFx,      0,          kAddFloat, kAdd,        1.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectChargeGlowPlain,   kBeamFx,      0,          kAddFloat, kAdd,        1.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectChargeSpark,       kParticles,   0,          kAddInt,   kAdd,        3.0f,       16,    kGrey16,   1.0f,     0, kNormally,  kFree},
    {kEffectStreak,            kParticles,   0,          kAddInt,   kAdd,        0.75f,      255,   1.0f,      1.0f,     1, kNormally,  kFree},
    {kEffectStreakInHitStop,   kParticles,   0,          kAddInt,   kAdd,        0.75f,      255,   1.0f,      1.0f,     1, kInHitStop, kFree},
    {kEffectAttachedGlow,      kParticles,   0,          kAddInt,   kAlphaBlend, kFromFloat, 255,   1.0f,      1.0f,     0, kPaused,    kOnParent},
    {kEffectOneFrameGlow,      kParticles,   0,          kAddInt,   kScreen,     0.0f,       255,   1.0f,      1.0f,     0, kNormally,  kOwned},
    {kEffectItemGlow,          kParticles,   0,          kAddInt,   kAdd,        kFromFloat, 255,   1.0f,      1.0f,     0, kNormally,  kOnParent},
    {kEffectSpark,             kParticles,   0,          kAddInt,   kAdd,        0.75f,      255,   1.0f,      1.0f,     0, kNormally,  kFree},
    {kEffectSmallChargeGlow,   kPlayerFx,    44,         kAddFloat, kAdd,        1.0f,       255,   kNoColour, 0.0f,     0, kNormally,  kFree},
    {kEffectSmallChargeSpark,  kPlayerFx,    44,         kAddFloat, kAdd,        0.5f,       128,   kGrey128,  1.0f,     0, kNormally,  kFree},
    {kEffectPop,               kPlayerFx,    0,          kNoAdd,    kAdd,        1.0f,       kKeep, 1.0f,      1.0f,     0, kNormally,  kFree},
    {kEffectFlash,             kParticles,   kFlashCell, kNoAdd,    kAdd,        2.0f,       kKeep, 1.0f,      1.0f,     0, kNormally,  kFree},
    {kEffectRibbonHead,        kPlayerLaser, 0,          kNoAdd,    kScreen,     0.0f,       kKeep, kNoColour, 0.0f,     0, kNormally,  kOnParent},
    {kEffectRibbonHeadSteered, kPlayerLaser, 0,          kNoAdd,    kScreen,     0.0f,       kKeep, kNoColour, 0.0f,     0, kNormally,  kOnParent},
    {kEffectRibbonSegment,     kPlayerLaser, 8,          kNoAdd,    kScreen,     1.0f,       0,     0.0f,      1.0f,     1, kNormally,  kOnParent},
    {kEffectTrailingPuff,      kParticles,   24,         kNoAdd,    kAlphaBlend, 0.03125f,   192,   1.0f,      kGrey192, 0, kNormally,  kOnParent},
    {kEffectSmokePuff,         kParticles,   25,         kNoAdd,    kScreen,     2.0f,       192,   kGrey192,  1.0f,     0, kNormally,  kFree},
    {kEffectSmokePuffFading,   kParticles,   24,         kNoAdd,    kAlphaBlend, 2.0f,       192,   1.0f,      kGrey192, 0, kNormally,  kFree},
    {kEffectRisingGlow,        kGlow,        0,          kNoAdd,    kScreen,     3.0f,       192,   kGrey192,  1.0f,     0, kNormally,  kFree},
    {kEffectLockOnMarker,      kLockOn,      2,          kNoAdd,    kOverAll,    0.0f,       0,     1.0f,      0.0f,     0, kNormally,  kOwned},
    {kEffectSparkSource,       kGlow,        0,          kNoAdd,    kOpaque,     0.0f,       kKeep, kNoColour, 0.0f,     0, kNormally,  kFree},
};
// clang-format on

const SetUpRow* SetUpRowOf(int32_t kind) {
  // The first matching row wins, so a second row for the same kind would be ignored. Null is a
  // normal answer: SetUp then skips the table part and leaves look and links to its switch.
  for (const SetUpRow& row : kSetUpRows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// Converts before dividing, so Frac(5, 20.0f) is 0.25 where an integer division would give 0.
float Frac(int32_t numerator, float denominator) { return static_cast<float>(numerator) / denominator; }

}  // namespace

// This list answers two questions: which kinds are dropped when simple effects are on, and which
// kinds draw from CosmeticRand instead of GameRand in Random. The two belong together: a dropped
// kind never runs its steps, so if it drew from GameRand the setting would change the numbers the
// rest of the game receives. A kind added here therefore also changes its random source.
bool CEnemyEffectCommon::RemovedBySimpleEffects(int32_t kind) {
  switch (kind) {
    case kEffectStreak:
    case kEffectAttachedGlow:
    case kEffectOneFrameGlow:
    case kEffectStreakInHitStop:
    case kEffectItemGlow:
    case kEffectSpark:
    case kEffectRibbonHead:
    case kEffectRibbonSegment:
    case kEffectRibbonHeadSteered:
    case kEffectTrailingPuff:
    case kEffectSmokePuffFading:
    case kEffectSparkSource:
      return true;
    default:
      return false;
  }
}

// Place and velocity are stored before SetUp because SetUp reads them back, for some kinds as
// offset, flag or size and not as motion. With simple effects on, a listed kind is killed before
// SetUp, so it has no look and no links; Move checks IsDead first for that reason.
CEnemyEffectCommon::CEnemyEffectCommon(CEnemyGlobal* parent, int32_t effectKind, float x, float y, float z, float vx,
                                       float vy, float vz, int32_t intParameter, float floatParameter)
    : CEnemyClipBySecBB(1), kind(effectKind) {
  listChoice = 0;
  billboardBlock.x = x;
  billboardBlock.y = y;
  billboardBlock.z = z;
  velocityX = vx;
  velocityY = vy;
  velocityZ = vz;
  hitFlags.shotHit = 0;
  hitFlags.blastHit = 0;
  hitFlags.playerHarm = 0;
  destructionClass = 0;
  billboardBlock.fog = 0;
  billboardBlock.patternCell = 0;
  if (RemovedBySimpleEffects(kind) && EffectSimple()) {
    KillObject(this);
    return;
  }
  SetUp(parent, intParameter, floatParameter);
}

void CEnemyEffectCommon::SetLook(int patternSlot, int32_t cell, int32_t blendMode, float scale) {
  pattern = zet::GetDrawSink().PatternSlot(patternSlot);
  billboardBlock.patternCell = cell;
  billboardBlock.blendMode = blendMode;
  billboardBlock.scaleX = billboardBlock.scaleY = scale;
}

// Works in three stages: the table row, the words a kind takes from its arguments, then the link
// to the parent. The switch comes after the row so that it can add to or replace what the row set.
void CEnemyEffectCommon::SetUp(CEnemyGlobal* parent, int32_t intParameter, float floatParameter) {
  zet::BillboardDrawBlock& b = billboardBlock;
  const SetUpRow* row = SetUpRowOf(kind);
  if (row != nullptr) {
    // The parameter picks a picture relative to the row's first cell: a hit flash made with
    // intParameter 3 shows cell 10 + 3 = 13. A float parameter loses its fraction first, so 2.9
    // adds 2.
    int32_t cell = row->cell;
    if (row->cellAdds == CellAdds::kIntParameter) cell += intParameter;
    if (row->cellAdds == CellAdds::kFloatParameter) cell += static_cast<int32_t>(floatParameter);
    SetLook(row->patternSlot, cell, row->blendMode, row->scale == kFromFloat ? floatParameter : row->scale);
    billboardKind = row->billboardKind;
    if (row->bright != kKeep) workInt[kBright] = row->bright;
    if (row->grey != kNoColour) {
      b.colour1[0] = b.colour1[1] = b.colour1[2] = row->grey;
      b.colour1[3] = row->alpha;
    }
    if (row->runs == Runs::kDuringHitStop) runDuringHitStop = 1;
    if (row->runs == Runs::kWhilePaused) runWhilePaused = 1;
  }
  // For kinds that ride on a parent the constructor's position is an offset in the parent's frame.
  // It is kept apart because Move overwrites the block's position with the transformed one and has
  // to start again from the offset each time.
  const auto offsetFromPosition = [&] {
    workFloat[kOffsetX] = b.x;
    workFloat[kOffsetX + 1] = b.y;
    workFloat[kOffsetX + 2] = b.z;
  };
  // What the rows cannot hold: the words a kind takes from its arguments.
  switch (kind) {
    case kEffectShipSight:
      // For this kind velocityX arrives as a flag, with a non-zero whole part meaning stay. It is
      // cleared once read so that it does not remain as a speed.
      workInt[kStay] = static_cast<int32_t>(velocityX);
      velocityX = velocityY = velocityZ = 0.0f;
      break;
    case kEffectMarkedSight:
      marked = parent;
      break;
    case kEffectChargeGlow:
    case kEffectChargeGlowPlain:
      workInt[kLevel] = intParameter;
      // velocityX carries the size factor here, not a speed, so it is moved to its own word and
      // cleared.
      workFloat[kSizeFactor] = velocityX;
      velocityX = velocityY = 0.0f;
      break;
    case kEffectOneFrameGlow:
      workFloat[kHolderSize] = floatParameter;
      break;
    case kEffectRingSegment:
    case kEffectRingSegmentDim: {
      // The look and the size come from the holder the segment belongs to.
      billboardKind = 2;
      workInt[kSegment] = intParameter;
      // The starting brightness decides how long a segment can last. At a loss of 5 per Move, 255
      // reaches zero in 51 Moves and 16 in 4.
      workInt[kBright] = kind == kEffectRingSegment ? 255 : 16;
      if (parent == nullptr) {
        // Without a holder there is no cell or size to read, so the segment is left for the pass
        // to remove and the links below are skipped.
        updateMode = 1;
        break;
      }
      SetLook(kPatternShockwave, parent->workInt[kHolderCell], zet::kBlendScreen, 1.0f);
      const float size = parent->workFloat[kHolderSize];
      // Sizes follow the holder's word. Size 2 gives an outer radius of 5, both speeds 2 and a
      // fade word of 5; size 1 gives 2.5, 1 and 2, because the fade word drops the fraction.
      workFloat[kOuterRadius] = 2.5f * size;
      workFloat[kInnerRadius] = 0.0f;
      workFloat[kOuterSpeed] = workFloat[kInnerSpeed] = size;
      workInt[kFade] = static_cast<int32_t>(workFloat[kOuterRadius]);
      b.x = b.y = b.z = 0.0f;
      // The segment is both owned by the holder and parented to it. The argument order differs
      // between the two calls: SetOwner takes the holder first, SetParent takes the segment first.
      SetOwner(parent, this, 1);
      SetParent(this, parent);
      break;
    }
    case kEffectSmallChargeGlow:
      workInt[kLevel] = intParameter;
      // The same parameter was already added to the glow's own cell by its row. It is kept so that
      // the spark made later gets it too: with 2, both glow and spark show cell 46.
      workFloat[kSparkCell] = floatParameter;
      break;
    case kEffectPop:
      workInt[kColourRow] = intParameter;
      break;
    case kEffectFlash:
      workInt[kFlashBright] = 255;
      break;
    case kEffectRibbonHead:
    case kEffectRibbonHeadSteered:
      offsetFromPosition();
      workFloat[kHalfWidth] = floatParameter;
      // At phase 1.5 the sine is -1 and the pulse 0, so a ribbon starts dark and does not flash
      // when it appears.
      workFloat[kPulsePhase] = 1.5f;
      break;
    case kEffectRibbonSegment:
      workInt[kSegment] = intParameter;
      break;
    case kEffectTrailingPuff:
      offsetFromPosition();
      break;
    default:
      break;
  }
  // Ring segments have no row and have linked themselves above, so they leave here. Of the kinds
  // with a row, only the owned ones cannot do without a parent; the others stay as free effects
  // until their own step decides.
  if (row == nullptr || parent == nullptr) {
    if (row != nullptr && row->link == Link::kOwnedByParent)
      updateMode = 1;  // nothing to stay with: the pass removes it
    return;
  }
  if (row->link == Link::kOnParent) SetParent(this, parent);
  if (row->link == Link::kOwnedByParent) SetOwner(parent, this, 1);
}

// Runs the one step that belongs to the kind. A step that leaves the switch with break has its
// frame counted at the end, so inside it frame 0 means the first Move. The kinds that return
// directly restart their count at each state, and counting here as well would shorten their holds.
void CEnemyEffectCommon::Move() {
  // An effect removed as it was made never runs.
  if (IsDead()) return;
  switch (kind) {
    case kEffectShipSight:
      MoveShipSight();
      return;  // the sights and the marker count their own frames
    case kEffectMarkedSight:
      MoveMarkedSight();
      return;
    case kEffectLockOnMarker:
      MoveLockOnMarker();
      return;
    case kEffectHitFlash:
    case kEffectHitFlashSmall:
    case kEffectHitFlashMid:
    case kEffectHitFlashMidAlt:
      MoveHitFlash();
      break;
    case kEffectChargeGlow:
    case kEffectChargeGlowPlain:
      MoveChargeGlow();
      break;
    case kEffectChargeSpark:
      MoveChargeSpark();
      break;
    case kEffectStreak:
    case kEffectStreakInHitStop:
      MoveStreak();
      break;
    case kEffectAttachedGlow:
      MoveAttachedGlow();
      break;
    case kEffectOneFrameGlow:
      MoveOneFrameGlow();
      break;
    case kEffectRingSegment:
    case kEffectRingSegmentDim:
      MoveRingSegment();
      break;
    case kEffectItemGlow:
      MoveItemGlow();
      break;
    case kEffectSpark:
      MoveSpark();
      break;
    case kEffectSmallChargeGlow:
      MoveSmallChargeGlow();
      break;
    case kEffectSmallChargeSpark:
      MoveSmallChargeSpark();
      break;
    case kEffectPop:
      MovePop();
      break;
    case kEffectFlash:
      MoveFlash();
      break;
    case kEffectRibbonHead:
    case kEffectRibbonHeadSteered:
      MoveRibbonHead();
      break;
    case kEffectRibbonSegment:
      MoveRibbonSegment();
      break;
    case kEffectTrailingPuff:
      MoveTrailingPuff();
      break;
    case kEffectSmokePuff:
      MoveSmokePuff();
      break;
    case kEffectSmokePuffFading:
      MoveSmokePuffFading();
      break;
    case kEffectRisingGlow:
      MoveRisingGlow();
      break;
    case kEffectSparkSource:
      MoveSparkSource();
      break;
    default:
      break;
  }
  ++workInt[kFrame];
}

// ---- sights ----

// Closes in on the ship, sounds once fully visible, holds, fades.
void CEnemyEffectCommon::MoveShipSight() {
  // The whole run takes 63 Moves: 1 to place it, 11 to reach full alpha at 24 a Move, 20 held on
  // the ship, 20 held in place and 11 to fade. The ship is checked on each Move, so the sight goes
  // at once when there is no player.
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const auto placeOnShip = [&] {
    b.x = gPlayer->GetX();
    b.y = gPlayer->GetY();
    b.z = gPlayer->GetZ();
  };
  // Even a staying sight is placed on the ship once, in state 0; the flag only stops the later
  // updates.
  const bool stay = workInt[kStay] != 0;
  int32_t& frame = workInt[kFrame];
  switch (workInt[kState]) {
    case 0:
      placeOnShip();
      workInt[kState] = 1;
      break;
    case 1:
      workInt[kAlpha] += 24;
      if (!stay) placeOnShip();
      ++frame;
      if (workInt[kAlpha] >= 255) {
        PlaySoundEffect(kSeLockOn, 0);
        workInt[kState] = 2;
        frame = 0;
      }
      break;
    case 2:
      ++frame;
      if (!stay) placeOnShip();
      if (frame == 20) {
        workInt[kState] = 3;
        frame = 0;
      }
      break;
    case 3:
      // The position is not updated from here on, so a sight that followed the ship now stays
      // behind while the ship flies on.
      if (++frame == 20) {
        workInt[kState] = 4;
        frame = 0;
      }
      break;
    default:
      workInt[kAlpha] -= 24;
      if (workInt[kAlpha] < 1) KillObject(this);
      break;
  }
  // Also runs on the Move that kills the sight, where it brings an alpha below zero back to 0
  // before it becomes a colour.
  FinishSight();
}

// The same sight on any object, for as long as the object lives.
void CEnemyEffectCommon::MoveMarkedSight() {
  // The target is asked for again on each Move, so the sight ends without a fade when the target
  // goes. Otherwise it runs 83 Moves: 1 to start, 11 to appear, 60 held and 11 to fade.
  const CEnemyGlobal* target = marked.Live();
  if (target == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& frame = workInt[kFrame];
  switch (workInt[kState]) {
    case 0:
      workInt[kState] = 1;
      break;
    case 1:
      workInt[kAlpha] += 24;
      if (workInt[kAlpha] >= 255) {
        PlaySoundEffect(kSeLockOn, 0);
        workInt[kState] = 2;
        frame = 0;
      }
      break;
    case 2:
      if (++frame == 60) {
        workInt[kState] = 3;
        frame = 0;
      }
      break;
    default:
      workInt[kAlpha] -= 24;
      if (workInt[kAlpha] < 1) KillObject(this);
      break;
  }
  // The place is copied after the state step in each state, so this sight keeps following its
  // target while it holds and fades.
  const plat::Vector3 at = target->GetPosition();
  billboardBlock.x = at.x;
  billboardBlock.y = at.y;
  billboardBlock.z = at.z;
  FinishSight();
}

// SetAlphaColour takes the alpha word by reference and stores the clamped value. After eleven
// steps of 24 the word holds 264 and becomes 255 here, and the fade counts down from that. The
// scale goes from 5 to 1 in eight Moves, so the sight has closed in before it is fully visible.
void CEnemyEffectCommon::FinishSight() {
  SetAlphaColour(workInt[kAlpha]);
  billboardBlock.scaleX = std::max(billboardBlock.scaleX - 0.5f, 1.0f);
  billboardBlock.scaleY = std::max(billboardBlock.scaleY - 0.5f, 1.0f);
}

// Sits on its owner, closes in, holds three seconds and fades.
void CEnemyEffectCommon::MoveLockOnMarker() {
  const CEnemyGlobal* owner = GetOwner(this);
  if (owner == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Vector3 at = owner->GetPosition();
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  int32_t& bright = workInt[kBright];
  switch (workInt[kState]) {
    case 0:
      b.scaleX = b.scaleY = 5.0f;
      workInt[kState] = 1;
      break;
    case 1:
      // Closing in takes 16 Moves (5 to 1 in steps of 0.25) and full brightness 8, both inside the
      // 180 Moves of this state. Testing scaleX alone is enough because both scales start at 5 and
      // shrink by the same step.
      ++workInt[kFrame];
      b.scaleX -= 0.25f;
      b.scaleY -= 0.25f;
      if (b.scaleX <= 1.0f) b.scaleX = b.scaleY = 1.0f;
      bright = std::min(bright + 32, 255);
      if (workInt[kFrame] == 180) {
        workInt[kState] = 2;
        workInt[kFrame] = 0;
      }
      break;
    default:
      // From 255 the eighth step gives -1 and removes the marker; the clamp in SetAlphaColour then
      // turns that into 0.
      bright -= 32;
      if (bright < 1) KillObject(this);
      break;
  }
  SetAlphaColour(bright);
}

// ---- flashes and glows ----

void CEnemyEffectCommon::MoveHitFlash() {
  // Lasts 17 Moves: one at full brightness, then sixteen steps of 16, the last going from 15 to
  // -1. The scale keeps nine tenths each time, so a flash that starts at 6 ends near 1.1.
  int32_t& bright = workInt[kBright];
  if (workInt[kFrame] == 0) {
    PullForward(3.0f);
    bright = 255;
  } else {
    bright -= 16;
    billboardBlock.scaleX *= 0.9f;
    billboardBlock.scaleY *= 0.9f;
  }
  if (bright < 1) KillObject(this);
  SetGreyColour(bright);
}

// Grows with the charge level and flickers on odd levels.
void CEnemyEffectCommon::MoveChargeGlow() {
  // The level is fixed when the glow is made and the glow ends on its second Move, so a charge
  // that goes on needs new glows. With size factor 1, level 10 gives scale 1.5 and level 11 gives
  // 0.55 + 1 - 0.1 = 1.45, which makes the flicker. The scale stops at three times the factor, and
  // brightness is full from level 15.
  const int32_t n = workInt[kLevel];
  const float s = workFloat[kSizeFactor];
  workInt[kBright] = std::min(16 * (n + 1), 255);
  const float scale = std::min(Frac(n, 20.0f) * s + 1.0f - 0.1f * static_cast<float>(n % 2), 3.0f * s);
  billboardBlock.scaleX = billboardBlock.scaleY = scale;
  SetGreyColour(workInt[kBright]);
  if (kind == kEffectChargeGlow) {
    // A spark some way off that heads for the glow; farther the higher the level.
    const float a = Frac(Random() % 200, 100.0f) * kPi;
    // Level 0 puts the spark 0.5 to 2.49 away; from level 69 on it is 6.0 to 7.99. This kind draws
    // from GameRand, so the number and order of the draws here affect what later users of that
    // generator get.
    const float d = static_cast<float>(Random() % 200 + std::min(8 * n + 50, 600)) / 100.0f;
    const float h = Frac(Random() % 100 - 50, 400.0f);
    const float sinA = SinF(a), cosA = CosF(a);
    const zet::BillboardDrawBlock& b = billboardBlock;
    // The velocity is the offset reversed and divided by 100, which points the spark at the glow.
    // It is also handed the glow's cell, so both show the same picture.
    new CEnemyEffectCommon(this, kEffectChargeSpark, b.x + d * sinA, b.y + h, b.z + d * cosA, -d * sinA / 100.0f,
                           -h / 100.0f, -d * cosA / 100.0f, b.patternCell, 0.0f);
  }
  // The shift changes the stored position, so it is done on the first Move only; a second call
  // would bring the glow still closer to the camera.
  if (workInt[kFrame] == 0) PullForward(3.0f);
  if (workInt[kFrame] >= 1) KillObject(this);
}

// Speeds up by a twentieth per Move while it shrinks and brightens. Brightness climbs from 16 by 8
// and reaches 255 on the 30th Move, just before the 31st removes the spark.
void CEnemyEffectCommon::MoveChargeSpark() {
  workInt[kBright] += 8;
  velocityX += velocityX / 20.0f;
  velocityY += velocityY / 20.0f;
  velocityZ += velocityZ / 20.0f;
  billboardBlock.scaleX = std::max(billboardBlock.scaleX - 0.075f, 0.1f);
  billboardBlock.scaleY = std::max(billboardBlock.scaleY - 0.075f, 0.1f);
  SetGreyColour(workInt[kBright]);
  if (workInt[kFrame] >= 30) KillObject(this);
}

// The same growth and flicker as MoveChargeGlow with a size factor of 1. It makes one spark in its
// life, on the first Move and before PullForward, so the spark is placed around the position the
// glow was given.
void CEnemyEffectCommon::MoveSmallChargeGlow() {
  const int32_t n = workInt[kLevel];
  workInt[kBright] = std::min(16 * (n + 1), 255);
  const float scale = std::min(Frac(n, 20.0f) + 1.0f - 0.1f * static_cast<float>(n % 2), 3.0f);
  billboardBlock.scaleX = billboardBlock.scaleY = scale;
  SetGreyColour(workInt[kBright]);
  if (workInt[kFrame] == 0) {
    const float a = Frac(Random() % 200, 100.0f) * kPi;
    // The distance is 1.0 to 2.9 at any level, and the spark's velocity is a fiftieth of the
    // offset, twice the share the larger glow gives.
    const float d = Frac(Random() % 20 + 10, 10.0f);
    const float h = Frac(Random() % 24 - 12, 100.0f);
    const float sinA = SinF(a), cosA = CosF(a);
    const zet::BillboardDrawBlock& b = billboardBlock;
    new CEnemyEffectCommon(this, kEffectSmallChargeSpark, b.x + d * sinA, b.y + h, b.z + d * cosA, -d * sinA / 50.0f,
                           -h / 50.0f, -d * cosA / 50.0f, 0, workFloat[kSparkCell]);
    PullForward(3.0f);
  }
  if (workInt[kFrame] >= 1) KillObject(this);
}

// Brightness rises from 128 to 255 in 16 Moves and the 17th removes the spark. The scale stays at
// its starting 0.5; the limit only acts on a smaller one.
void CEnemyEffectCommon::MoveSmallChargeSpark() {
  workInt[kBright] += 8;
  velocityX += velocityX / 20.0f;
  velocityY += velocityY / 20.0f;
  velocityZ += velocityZ / 20.0f;
  billboardBlock.scaleX = std::max(billboardBlock.scaleX, 0.1f);
  billboardBlock.scaleY = std::max(billboardBlock.scaleY, 0.1f);
  SetGreyColour(workInt[kBright]);
  if (workInt[kFrame] >= 16) KillObject(this);
}

// Lives on its parent (a glow anchor) and takes its size from the parent's
// glow level; the biggest level throws sparks.
void CEnemyEffectCommon::MoveAttachedGlow() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  glowLevel = parent->glowLevel;
  const float f = parent->workFloat[kHolderSize];
  int32_t& bright = workInt[kBright];
  bright = workInt[kFrame] % 2 == 0 ? 224 : 192;
  // The first Move gives scale 0, so the glow begins to show on the second, when the parent's
  // level is first acted on.
  if (workInt[kState] == 0) {
    b.scaleX = b.scaleY = 0.0f;
    workInt[kState] = 1;
  } else {
    switch (glowLevel) {
      case 0:
        KillObject(this);
        break;
      case 1:
        b.scaleX = f;
        b.scaleY = f;
        break;
      case 2:
        b.scaleX = 1.5f * f;
        b.scaleY = f;
        break;
      case 3:
        b.scaleX = 2.0f * f;
        b.scaleY = f;
        // This kind also runs while the game is paused, so without the check it would go on making
        // three sparks per Move during a pause.
        if (gPause == 0) {
          // The block's position still holds the result of the previous Move's parent transform,
          // since it is reset only further down. That is where the sparks start, each with up to
          // about 0.39 added or taken per axis.
          for (int i = 0; i < 3; ++i) {
            const float vx = velocityX + Frac(Random() % 100 - 50, 128.0f);
            const float vy = velocityY + Frac(Random() % 100 - 50, 128.0f);
            const float vz = velocityZ + Frac(Random() % 100 - 50, 128.0f);
            new CEnemyEffectCommon(nullptr, kEffectSpark, b.x, b.y, b.z, vx, vy, vz, 0, 0.0f);
          }
        }
        break;
      default:
        bright = 64;
        b.scaleX = b.scaleY = f;
        break;
    }
  }
  SetAlphaColour(bright);
  // A zero offset run through the parent's transform puts the glow on the parent itself. The quad
  // words are cleared after the transform, so that nothing left in them reaches the drawing.
  b.x = b.y = b.z = 0.0f;
  ApplyParentTransform();
  b.quadRoll = b.quadScale = 0.0f;
}

// Shown for one frame, sized by its owner's glow level and by the scales of
// everything it hangs on.
void CEnemyEffectCommon::MoveOneFrameGlow() {
  CEnemyGlobal* owner = GetOwner(this);
  if (owner == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  if (workInt[kState] == 0) {
    glowLevel = owner->glowLevel;
    const float f = owner->workFloat[kHolderSize];
    float g = f;
    // Multiplies the size by the scale of the owner and of each parent above it. With size 2, an
    // owner scaled 1.5 and its parent scaled 2, g is 6, and level 3 then doubles it to 12.
    for (const CEnemyGlobal* o = owner; o != nullptr; o = GetParent(o)) g *= o->GetScale();
    b.scaleX = b.scaleY = f;
    switch (glowLevel) {
      case 0:
        KillObject(this);
        break;
      case 2:
        b.scaleX = b.scaleY = 1.5f * g;
        break;
      case 3:
        b.scaleX = b.scaleY = 2.0f * g;
        break;
      default:
        b.scaleX = b.scaleY = g;
        break;
    }
    PullForward(2.0f);
    workInt[kState] = 1;
  } else {
    // The second Move ends the glow, so a glow that should stay visible has to be made anew by its
    // owner.
    KillObject(this);
  }
  workInt[kBright] = 96;
  SetGreyColour(workInt[kBright]);
}

// Sits on its parent, drawn a little towards the camera.
void CEnemyEffectCommon::MoveItemGlow() {
  // Has no end of its own: it lasts as long as its parent does.
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = 64.0f / 255.0f;
  b.colour1[3] = 1.0f;
  workInt[kBright] = 64;
  ApplyParentTransform();
  plat::Vector3 towardEye;
  zet::GetAimVector(gCameraEye, parent->GetPosition(), &towardEye, 2.0f);
  b.x = towardEye.x;
  b.y = towardEye.y;
  b.z = towardEye.z;
}

void CEnemyEffectCommon::MovePop() {
  const int32_t frame = workInt[kFrame];
  if (frame == 0) PullForward(3.0f);
  // Colour row 2 at frame 5 gives 64 + 16 + 2 = cell 82. The integer division shows each cell for
  // two frames, and frame 15 lands on the last cell of the row.
  billboardBlock.patternCell = kPopFirstCell + kPopCellsPerRow * workInt[kColourRow] + frame / 2;
  billboardBlock.scaleX += 0.25f;
  billboardBlock.scaleY += 0.25f;
  if (frame >= kPopLastFrame) KillObject(this);
}

// Dims and shrinks for eight frames.
void CEnemyEffectCommon::MoveFlash() {
  // The count is one ahead in the last test because the frame word grows only after this step, so
  // the eighth Move is the last. Brightness is then 55 and the scale 1.2: the flash ends before it
  // is dark.
  if (workInt[kFrame] == 0) PullForward(3.0f);
  workInt[kFlashBright] -= 25;
  billboardBlock.scaleX -= 0.1f;
  billboardBlock.scaleY -= 0.1f;
  SetGreyColour(workInt[kFlashBright]);
  if (workInt[kFrame] + 1 >= kFlashFrames) KillObject(this);
}

void CEnemyEffectCommon::MoveRisingGlow() {
  zet::BillboardDrawBlock& b = billboardBlock;
  if (workInt[kFrame] == 0) b.roll = Frac(Random() % 200, 100.0f);
  // From 192 it takes 48 Moves to go dark. By then the glow has stretched from 3 to about 12.6 in
  // height and narrowed only to about 2.5.
  workInt[kBright] -= 4;
  b.scaleY += 0.2f;
  b.scaleX -= 0.01f;
  if (workInt[kBright] < 1) KillObject(this);
  SetGreyColour(workInt[kBright]);
}

// ---- streaks and sparks ----

void CEnemyEffectCommon::SlowStreak() {
  // Shared by streaks and sparks. A twelfth of the speed goes on each Move, so they slow quickly
  // at first and never quite stop. Brightness holds through frame 30, then falls by 8 and is zero
  // from frame 62.
  velocityX -= velocityX / 12.0f;
  velocityY -= velocityY / 12.0f;
  velocityZ -= velocityZ / 12.0f;
  if (workInt[kFrame] >= 31) workInt[kBright] -= 8;
  SetGreyColour(workInt[kBright]);
}

// A quad 0.2 wide along the velocity, five times the speed long each way
// (0.1 at least), turned to face the camera.
void CEnemyEffectCommon::BuildStreakCorners() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Vector3 velocity{velocityX, velocityY, velocityZ};
  plat::Vector3 d;
  plat::Vec3Normalize(&d, &velocity);
  // At a speed of 0.4 the quad reaches 2 units each way; below 0.02 the floor takes over, so a
  // nearly stopped streak still has a length.
  const float half = std::max(5.0f * plat::Vec3Length(&velocity), 0.1f);
  plat::Vector3 w;
  GetCameraFacingAxis(w, d, {b.x, b.y, b.z});
  // Read together, the two arrays walk round the quad: two corners at the front end, then two at
  // the back in the opposite order. Changing one array alone would make the sides cross.
  const float across[4] = {0.1f, -0.1f, -0.1f, 0.1f};
  const float along[4] = {half, half, -half, -half};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = b.x + across[i] * w.x + along[i] * d.x;
    b.corners[i][1] = b.y + across[i] * w.y + along[i] * d.y;
    b.corners[i][2] = b.z + across[i] * w.z + along[i] * d.z;
  }
}

void CEnemyEffectCommon::MoveStreak() {
  // The speed is reduced first because the corners take their length from it. They are rebuilt on
  // each Move, since speed, position and the camera can all have changed.
  SlowStreak();
  BuildStreakCorners();
  if (workInt[kFrame] >= 90) KillObject(this);
}

void CEnemyEffectCommon::MoveSpark() {
  SlowStreak();
  billboardBlock.scaleX = std::max(billboardBlock.scaleX - 0.015f, 0.1f);
  billboardBlock.scaleY = std::max(billboardBlock.scaleY - 0.015f, 0.1f);
  if (workInt[kFrame] >= 90) KillObject(this);
}

// Eight streaks along its velocity at rising speeds, once.
void CEnemyEffectCommon::MoveSparkSource() {
  // Works on the first Move only.
  if (workInt[kFrame] != 0) return;
  const zet::BillboardDrawBlock& b = billboardBlock;
  // Gives 0.17 to 0.23, drawn separately for each axis so that the streaks spread a little around
  // the source's direction. Streak 0 has no speed, while streak 7 gets about 1.2 to 1.6 times the
  // source's.
  const auto factor = [this] { return Frac(Random() % 7 - 3, 100.0f) + 0.2f; };
  for (int i = 0; i < 8; ++i) {
    const float n = static_cast<float>(i);
    const float vx = velocityX * n * factor();
    const float vy = velocityY * n * factor();
    const float vz = velocityZ * n * factor();
    new CEnemyEffectCommon(nullptr, kEffectStreak, b.x, b.y, b.z, vx, vy, vz, 5, 0.0f);
  }
}

// ---- shock-wave rings ----

// An arc of the ring between two radii, both growing and slowing; the
// segment is done once it has faded or its inner edge has caught up.
void CEnemyEffectCommon::MoveRingSegment() {
  CEnemyGlobal* holder = GetParent(this);
  if (holder == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  float& outer = workFloat[kOuterRadius];
  float& inner = workFloat[kInnerRadius];
  float& outerSpeed = workFloat[kOuterSpeed];
  float& innerSpeed = workFloat[kInnerSpeed];
  outer += outerSpeed;
  // The inner edge waits two Moves, so the arc begins as a solid wedge before a gap opens in the
  // middle.
  if (workInt[kFrame] >= 2) inner += innerSpeed;
  outerSpeed -= outerSpeed / 8.0f;
  // The inner edge slows less than the outer and so closes in on it. The floor of 0.02 is needed
  // to finish: without it the inner radius would settle near 10.1 times the size, short of the
  // outer's 10.5, and the two would never meet.
  innerSpeed = std::max(innerSpeed - innerSpeed / 12.0f, 0.02f);

  const float i = static_cast<float>(workInt[kSegment]);
  // Each index covers a sixteenth of pi, so indexes 0 to 31 close a full circle. Neighbours
  // compute their shared side from the same angle and therefore meet.
  const float a0 = i * 0.0625f * kPi;
  const float a1 = (i + 1.0f) * 0.0625f * kPi;
  const float sin0 = SinF(a0), cos0 = CosF(a0), sin1 = SinF(a1), cos1 = CosF(a1);
  const float corners[4][2] = {{outer * sin0, outer * cos0},
                               {outer * sin1, outer * cos1},
                               {inner * sin1, inner * cos1},
                               {inner * sin0, inner * cos0}};
  // Unlike a streak's corners, these are relative to the holder and flat in z. The zero position
  // and the parent transform below place them.
  for (int c = 0; c < 4; ++c) {
    b.corners[c][0] = corners[c][0];
    b.corners[c][1] = corners[c][1];
    b.corners[c][2] = 0.0f;
  }
  b.x = b.y = b.z = 0.0f;
  ApplyParentTransformKeepRotation();

  int32_t& bright = workInt[kBright];
  // The change per Move is the fade word held to 3 to 8, less 10. A size of 1 loses 7 per Move and
  // a size of 2 loses 5; from size 3.2 up it loses 2, so larger rings stay visible longer.
  bright = std::max(bright + std::clamp(workInt[kFade], 3, 8) - 10, 0);
  SetGreyColour(bright);
  if (workInt[kFrame] > 240 || inner > outer || bright <= 0) {
    // Tells the holder that one more segment is done. Move does nothing once the segment is dead,
    // so it is counted once.
    holder->workInt[kHolderFinishedSegments] += 1;
    KillObject(this);
  }
}

// ---- ribbons ----

bool CEnemyEffectCommon::LostParent() {
  // A parent can still be linked and already be dead, so both are tested. Ribbons and trailing
  // puffs use this to go in the same step that finds their parent dead.
  const CEnemyGlobal* parent = GetParent(this);
  return parent == nullptr || parent->IsDead();
}

// Rides on its parent at an offset and publishes the edge the first segment
// hangs from; dark unless the stage scripts let it pulse.
void CEnemyEffectCommon::MoveRibbonHead() {
  if (LostParent()) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const CEnemyGlobal* parent = GetParent(this);
  b.x = workFloat[kOffsetX];
  b.y = workFloat[kOffsetX + 1];
  b.z = workFloat[kOffsetX + 2];
  ApplyParentTransform();

  // The roll decides how wide the ribbon looks from above. The steered kind hangs one link further
  // down and adds the roll of its parent's parent as well.
  float phi = parent->GetRoll();
  float& width = workFloat[kHalfWidth];
  if (kind == kEffectRibbonHeadSteered) {
    if (const CEnemyGlobal* grand = GetParent(parent)) phi += grand->GetRoll();
    // Wide in fighter form, closed otherwise, held while the ship dies.
    if (GetPlayerState() != kPlayerDeath) width += GetPlayerForm() == kFormFighter ? 0.1f : -0.1f;
    // The steered ribbon opens or closes in twelve Moves at 0.1 each. The limit applies to this
    // kind alone; the plain head keeps the width it was made with.
    width = std::clamp(width, 0.0f, 1.2f);
  }

  float& phase = workFloat[kPulsePhase];
  // Phase 0.5 gives 1, phase 1.5 gives 0 and phase 0 gives one half. The pulse is taken before the
  // phase moves on, so a step shows one Move later.
  workFloat[kPulse] = (SinF(phase * kPi) + 1.0f) / 2.0f;
  if (gRibbonPulseFlag == 0) {
    // Back to rest at 1.5, where the pulse is dark.
    const float before = phase;
    // Steps round the circle until it passes 1.5 and then stops there: 0.2 goes to 0.7, 1.2 and
    // then 1.5. At rest the sum is 2.0, which counts as passing again, so it stays at 1.5. A start
    // of 1.8 wraps to 0.3 first.
    phase += 0.5f;
    if (before <= 1.5f && phase > 1.5f) {
      phase = 1.5f;
    } else if (phase > 2.0f) {
      phase -= 2.0f;
    }
  } else {
    // One full pulse takes 400 Moves, 2 divided by 0.005.
    phase += 0.005f;
    if (phase > 2.0f) phase -= 2.0f;
  }
  // The head's own scale is 0, so this value, 0 to 128, matters through the segments, which copy
  // it down the chain.
  workInt[kBright] = static_cast<int32_t>(workFloat[kPulse] * 128.0f);

  // Only x is spread. At roll 0 the edges lie a full width to either side; at a quarter turn both
  // sines are 0 and the ribbon is edge-on.
  const float left = width * SinF(phi - kQuarterTurn);
  const float right = width * SinF(phi + kQuarterTurn);
  float* edge = &workFloat[kEdge];
  edge[0] = b.x + left;
  edge[1] = b.y;
  edge[2] = b.z;
  edge[3] = b.x + right;
  edge[4] = b.y;
  edge[5] = b.z;

  // Made after the edge words are written, so the first segment has an edge to hang from. The head
  // makes segment 0 and each segment makes the next.
  if (workInt[kFrame] == 0) new CEnemyEffectCommon(this, kEffectRibbonSegment, b.x, b.y, b.z, 0, 0, 0, 0, 0.0f);
  b.quadRoll = b.quadScale = 0.0f;
}

// Spans from its parent's edge of this frame to its own edge of the last
// frame moved two units back, so the ribbon streams behind the head.
void CEnemyEffectCommon::MoveRibbonSegment() {
  if (LostParent()) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  const CEnemyGlobal* parent = GetParent(this);
  b.x = b.y = b.z = 0.0f;
  ApplyParentTransform();
  const int32_t index = workInt[kSegment];
  // The last segment, index 7, makes none, which ends the chain at eight.
  if (workInt[kFrame] == 0 && index < kRibbonSegments - 1) {
    new CEnemyEffectCommon(this, kEffectRibbonSegment, b.x, b.y, b.z, 0, 0, 0, index + 1, 0.0f);
  }
  // Replaces the cell from the set-up row: segment 0 shows cell 7, segment 1 cell 15, and so on to
  // 63.
  b.patternCell = 8 * index + 7;
  workInt[kBright] = parent->workInt[kBright];
  SetGreyColour(workInt[kBright]);

  float* edge = &workFloat[kEdge];
  // The order inside the loop matters: corners 0 and 1 still hold the parent's edge from the last
  // Move and must be read before the new edge overwrites them. If that edge was at z 10, this
  // segment now ends at 8 and publishes 8 for the next one.
  for (int axis = 0; axis < 3; ++axis) {
    const float back = axis == 2 ? 2.0f : 0.0f;
    const float first = b.corners[0][axis] - back;
    const float second = b.corners[1][axis] - back;
    // The two back corners go in crossed over, so the four corners run round the quad.
    b.corners[2][axis] = second;
    b.corners[3][axis] = first;
    edge[axis] = first;
    edge[3 + axis] = second;
    b.corners[0][axis] = parent->workFloat[kEdge + axis];
    b.corners[1][axis] = parent->workFloat[kEdge + 3 + axis];
  }
  b.quadRoll = b.quadScale = 0.0f;
}

// ---- puffs ----

void CEnemyEffectCommon::StepPuffBrightness() {
  // Dark through frame 5, then four steps of 32 up to 128, then 8 down per frame to zero at frame
  // 25. The starting brightness from the set-up row is overwritten on the first frame.
  const int32_t frame = workInt[kFrame];
  int32_t& bright = workInt[kBright];
  if (frame <= 4) {
    bright = 0;
  } else if (frame >= 6 && frame <= 9) {
    bright += 32;
  } else {
    bright -= 8;
  }
  bright = std::clamp(bright, 0, 255);
}

void CEnemyEffectCommon::MoveTrailingPuff() {
  if (LostParent()) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = workFloat[kOffsetX];
  b.y = workFloat[kOffsetX + 1];
  b.z = workFloat[kOffsetX + 2];
  ApplyParentTransform();
  // Moves the offset back after it has been used, so the puff falls behind its parent by an eighth
  // of a unit per Move in the parent's frame.
  workFloat[kOffsetX + 2] -= 0.125f;
  if (workInt[kFrame] == 0) workFloat[kSpinStep] = DrawSpinStep();
  b.scaleX += 0.005f;
  b.scaleY += 0.005f;
  b.roll += workFloat[kSpinStep];
  StepPuffBrightness();
  SetAlphaColour(workInt[kBright]);
  // Zero brightness alone cannot end the puff, since it is also dark before it appears; the frame
  // test keeps it through that start.
  if (workInt[kFrame] > 60 && workInt[kBright] == 0) KillObject(this);
}

void CEnemyEffectCommon::MoveSmokePuff() {
  zet::BillboardDrawBlock& b = billboardBlock;
  if (workInt[kFrame] == 0) b.roll = Frac(Random() % 200, 100.0f) * kPi;
  // Fades evenly from 192 in 24 Moves, in which the puff grows from 2 to about 4.4.
  workInt[kBright] = std::max(workInt[kBright] - 8, 0);
  b.scaleX += 0.1f;
  b.scaleY += 0.1f;
  // Drifts back with the scenery, faster once it has stopped rising.
  velocityZ -= 0.025f;
  // Once velocityZ is down to 0.05 the loss per Move is 0.075 instead of 0.025, so the drift back
  // gathers pace.
  if (velocityZ <= 0.05f) velocityZ -= 0.05f;
  SetGreyColour(workInt[kBright]);
  if (workInt[kBright] == 0) KillObject(this);
}

void CEnemyEffectCommon::MoveSmokePuffFading() {
  zet::BillboardDrawBlock& b = billboardBlock;
  velocityZ -= 0.025f;
  if (velocityZ <= 0.05f) velocityZ -= 0.05f;
  // Drawn once and kept, so a puff turns at one steady rate.
  if (workInt[kFrame] == 0) workFloat[kSpinStep] = DrawSpinStep();
  b.scaleX += 0.1f;
  b.scaleY += 0.1f;
  b.roll += workFloat[kSpinStep];
  StepPuffBrightness();
  SetAlphaColour(workInt[kBright]);
  if (workInt[kFrame] > 60 && workInt[kBright] == 0) KillObject(this);
}

// ---- shared steps ----

void CEnemyEffectCommon::PullForward(float d) {
  // Adds a step of d towards the camera eye to the stored position. The shift stays, which is why
  // each caller does it on its first Move only.
  zet::BillboardDrawBlock& b = billboardBlock;
  plat::Vector3 towardEye;
  zet::GetAimVector(gCameraEye, {b.x, b.y, b.z}, &towardEye, d);
  b.x += towardEye.x;
  b.y += towardEye.y;
  b.z += towardEye.z;
}

// Writes the clamped value back to the caller's word, so a counter that ran below 0 or above 255
// goes on from the limit. Brightness goes into the colour with alpha at 1, which suits add and
// screen blending, where black adds nothing.
void CEnemyEffectCommon::SetGreyColour(int32_t& brightness) {
  brightness = std::clamp(brightness, 0, 255);
  const float grey = static_cast<float>(brightness) / 255.0f;
  float* colour = billboardBlock.colour1;
  colour[0] = colour[1] = colour[2] = grey;
  colour[3] = 1.0f;
}

// The counterpart for the alpha-blended kinds: the colour stays white and the brightness becomes
// the alpha. It clamps the caller's word in the same way.
void CEnemyEffectCommon::SetAlphaColour(int32_t& brightness) {
  brightness = std::clamp(brightness, 0, 255);
  float* colour = billboardBlock.colour1;
  colour[0] = colour[1] = colour[2] = 1.0f;
  colour[3] = static_cast<float>(brightness) / 255.0f;
}

float CEnemyEffectCommon::DrawSpinStep() { return Frac(Random() % 2 - 1, 256.0f); }

void CEnemyEffectCommon::Draw() {
  // The charge glows stay out of the budget: they tell of an attack coming.
  const bool glow = kind == kEffectAttachedGlow || kind == kEffectOneFrameGlow || kind == kEffectRisingGlow;
  DrawAsEffect(glow ? zet::EffectLook::kGlow : zet::EffectLook::kNone, workInt[kFrame]);
}

// Steps in this class should draw through this and not from a generator directly, so that kinds
// which simple effects can remove leave the GameRand sequence alone.
int32_t CEnemyEffectCommon::Random() { return RemovedBySimpleEffects(kind) ? CosmeticRand() : GameRand(); }
