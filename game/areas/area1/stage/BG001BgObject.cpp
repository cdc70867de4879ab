/*
 * Drives the background pieces of a stage as one class, whose kind picks a table row of figures
 * and a movement routine. A piece keeps its place in its parent's frame in workFloat; the routines
 * change that place, and Move then copies it to the model block and applies the parent's
 * transform. Scroll, sub-state and counter are read from the stage, whose progress decides when
 * ships are laid out, planets fade and pieces leave. Holders draw nothing of their own and exist
 * to spawn others: the fleet holder makes the line holders, and those make the ships.
 */
#include "game/areas/area1/stage/BG001BgObject.h"

#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

using zet::kBlendAdd;
using zet::kBlendAlpha;
using zet::kBlendOpaque;
using zet::kBlendScreen;

// A kind's look beside its figures.
struct Look {
  int32_t blendMode = kBlendOpaque;
  float colour[4] = {1, 1, 1, 1};  // red, green, blue, alpha
  int32_t fade = 0;
  bool unfogged = false;  // drawn without fog
};
using Row = ConstructionRowOf<Look>;

// Every piece runs and dies with its parent, but the tube column and the
// streaks only hang on it.
constexpr RowLink kOwned = RowLink::kParentAndOwner;
constexpr RowLink kParentOnly = RowLink::kParent;
// clang-format off
constexpr Row kRows[] = {
    {.kind = kSceneryStarDome, .model = kModelA1StarDome, .scale = 64.0f, .link = kOwned, .own = {.unfogged = true}},
    {.kind = kSceneryNebula, .model = kModelA1Nebula, .scale = 56.0f, .link = kOwned,
     .own = {.blendMode = kBlendScreen, .colour = {0, 0, 0, 1}, .unfogged = true}},
    {.kind = kSceneryFleetHolder, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kSceneryFirstLineHolder, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kScenerySparkles, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kScenerySecondLineHolder, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kSceneryRock, .model = kModelA1BigRock, .scale = 4.0f, .link = kOwned, .own = {.fade = 255}},
    {.kind = kSceneryTubeColumn, .model = kModelA1TubeColumn, .scale = 6.0f, .link = kParentOnly},
    {.kind = kSceneryFirstPlanet, .model = kModelA1FirstPlanet, .scale = 32.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .fade = 255, .unfogged = true}},
    {.kind = kScenerySecondPlanet, .model = kModelA1SecondPlanet, .scale = 32.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .colour = {0, 0, 0, 0}, .unfogged = true}},
    {.kind = kSceneryDust, .model = kModelPlaceholder, .link = kOwned, .own = {.unfogged = true}},
    {.kind = kSceneryStreak, .model = kModelA1Streak, .scale = 5.0f, .link = kParentOnly,
     .own = {.blendMode = kBlendScreen, .fade = 255, .unfogged = true}},
};
// clang-format on
// Kinds 2 and 9 (and any other) are invisible holders.
constexpr Row kInvisibleRow{.model = kModelPlaceholder, .link = kOwned};

// The sparkles stop for good here, and only exactly this setting removes them.
constexpr int32_t kSparklesUntil = 30;
constexpr int32_t kEffectSimpleOn = 1;
constexpr float kSparkleRadius = 30.0f;

// The two battle lines, laid out row by row (see LayOutLine).
constexpr float kFirstLineStartZ = -120.0f, kFirstLineEndZ = 120.0f, kFirstLineRowStep = 29.0f;
constexpr float kSecondLineStartZ = 240.0f, kSecondLineEndZ = 480.0f, kSecondLineRowStep = 35.0f;

// The enemy carriers, each at a moment of the long swing.
struct CarrierCue {
  int32_t subState, counter, kind;
  float x;
};
constexpr CarrierCue kCarrierCues[] = {{13, 10, kFleetEnemyCarrierLeft, -20.0f},
                                       {15, 160, kFleetEnemyCarrierRight, 40.0f}};
constexpr float kCarrierY = -1.2f, kCarrierZ = 20.0f;

// The rock field wraps every 320 units; the tube column every 92 until the
// boss fight has run 300 frames, then it leaves past z -480.
constexpr float kRockWrap = 160.0f;
constexpr float kColumnWrapBelow = -46.0f, kColumnLength = 92.0f, kColumnLeavesBelow = -480.0f;
constexpr int32_t kColumnWrapsFor = 300;

int32_t StageSubState(const CEnemyGlobal* piece) { return StageOf(piece)->SubState(); }
int32_t StageCounter(const CEnemyGlobal* piece) { return StageOf(piece)->Counter(); }
plat::Vector3 StageScroll(const CEnemyGlobal* piece) { return StageOf(piece)->Scroll(); }

// Takes the span off at most once, so a large sum can stay above the limit: 100 + 270 becomes 130.
// A value exactly on the limit is left alone.
float WrapOnce(float v, float above, float by) { return v > above ? v - by : v; }

// One battle line: rows of four places (three when the second lands in the
// middle), each addition to X wrapped once past 120 and to Y past 60.
// `stepBeforeThird` is the first line's extra step between the second and
// third ship of a row.
template <typename Make>
void LayOutLine(float startZ, float endZ, float rowStep, bool stepBeforeThird, Make make) {
  // The places follow from running sums, with no random draws. The first line's first row puts
  // ships at (0, 80), (30, 30), (65, -115) and (100, -180), and the sums go on to the next row as
  // x -105 and y 15. Changing one step therefore moves all the ships after it.
  float x = 0.0f, y = 0.0f, z = startZ;
  const auto addX = [&x](float d) { x = WrapOnce(x + d, 120.0f, 240.0f); };
  const auto addY = [&y](float d) { y = WrapOnce(y + d, 60.0f, 120.0f); };
  do {
    make(x, y + 80.0f, z);
    addX(270.0f);
    addY(150.0f);
    // Keeps the second ship out of the middle, where its y has no offset to carry it clear. In the
    // first line's sixth row x goes from -45 to 225 and wraps to -15, so that row has three ships.
    if (x < -20.0f || x > 20.0f) make(x, y, z);
    if (stepBeforeThird) {
      addX(35.0f);
      addY(35.0f);
    }
    make(x, y - 60.0f, z);
    addX(35.0f);
    addY(35.0f);
    make(x, y - 160.0f, z);
    addX(35.0f);
    addY(35.0f);
    // The end is tested after the step, so a line has at least one row. The first line gets nine,
    // from z -120 to 112, and the second seven, from 240 to 450.
    z += rowStep;
  } while (z < endZ);
}

}  // namespace

// A kind without a table row becomes an invisible holder. The place is stored twice: the work copy
// is the one the movement routines change, and the model block's is rewritten from it by Place.
CBG001_BgObject::CBG001_BgObject(CEnemyGlobal* parent, int32_t sceneryKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(sceneryKind) {
  const Row* found = FindRow(kRows, kind);
  const Row& row = found != nullptr ? *found : kInvisibleRow;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = workFloat[kSceneryLocal] = x;
  m.y = workFloat[kSceneryLocal + 1] = y;
  m.z = workFloat[kSceneryLocal + 2] = z;
  ApplyFigures(*this, row);
  m.blendMode = row.own.blendMode;
  m.red = row.own.colour[0];
  m.green = row.own.colour[1];
  m.blue = row.own.colour[2];
  m.alpha = row.own.colour[3];
  if (row.own.unfogged) m.fog = 0;
  workInt[kSceneryFade] = row.own.fade;
  listChoice = 0;
  LinkToCreator(*this, parent, row.link);
  updateMode = 1;
}

void CBG001_BgObject::Move() {
  switch (kind) {
    case kSceneryNebula:
      // Turns by the controller's own yaw as well, a frame late.
      FollowParentRotation(this);
      return;
    case kSceneryFleetHolder:
      MoveFleetHolder();
      break;
    case kSceneryFirstLineHolder:
      MoveFirstLineHolder();
      break;
    case kScenerySparkles:
      // Tested on each call, so choosing the simple effects during the stage removes the sparkles.
      // Turning them back on does not bring them back, as the fleet holder makes this piece only
      // once.
      if (GetSetting(SystemSetting::kEffectSimple) == kEffectSimpleOn) {
        KillObject(this);
        return;
      }
      MoveSparkles();
      break;
    case kScenerySecondLineHolder:
      MoveSecondLineHolder();
      break;
    case kSceneryRock:
      MoveRock();
      break;
    case kSceneryTubeColumn:
      MoveTubeColumn();
      break;
    case kSceneryFirstPlanet:
      MoveFirstPlanet();
      break;
    case kScenerySecondPlanet:
      MoveSecondPlanet();
      break;
    case kSceneryDust:
      if (!MoveDust()) return;
      break;
    case kSceneryStreak:
      workFloat[kSceneryLocal + 2] -= 5.0f;
      if (workFloat[kSceneryLocal + 2] < -60.0f) KillObject(this);
      break;
    default:  // the star dome stays where it is and shows the view alone
      break;
  }
  // A routine may have killed the piece just now, and a dead piece is not placed again.
  if (!IsDead()) Place();
}

void CBG001_BgObject::Place() {
  modelBlock.x = workFloat[kSceneryLocal];
  modelBlock.y = workFloat[kSceneryLocal + 1];
  modelBlock.z = workFloat[kSceneryLocal + 2];
  ApplyParentTransform();
}

// The first line and the sparkles come on the first call. The second line waits for sub-state 5
// exactly, so a stage that went past 5 between two calls would not get it.
void CBG001_BgObject::MoveFleetHolder() {
  int32_t& state = workInt[kSceneryState];
  if (state == 0) {
    new CBG001_BgObject(this, kSceneryFirstLineHolder, 0.0f, 0.0f, 0.0f);
    new CBG001_BgObject(this, kScenerySparkles, 0.0f, 0.0f, 0.0f);
    state = 1;
  } else if (state == 1) {
    ++workInt[kSceneryCounter];
    if (StageSubState(this) == 5) {
      new CBG001_BgObject(this, kScenerySecondLineHolder, 0.0f, 0.0f, 0.0f);
      workInt[kSceneryCounter] = 0;
      state = 2;
    }
  }
}

void CBG001_BgObject::MoveFirstLineHolder() {
  int32_t& state = workInt[kSceneryState];
  if (state == 0) {
    new CEnemyFleetObjec(this, kFleetGroupLeader, 0.0f, 0.0f, 0.0f);
    LayOutLine(kFirstLineStartZ, kFirstLineEndZ, kFirstLineRowStep, true,
               [this](float x, float y, float z) { new CEnemyFleetObjec(this, kFleetFirstLine, x, y, z); });
    state = 1;
    return;
  }
  if (state != 1) return;
  const int32_t subState = StageSubState(this), counter = StageCounter(this);
  for (const CarrierCue& cue : kCarrierCues) {
    // Both values must match exactly and nothing records that a cue has been used. One carrier for
    // each cue depends on the stage showing that counter value for a single frame.
    if (subState == cue.subState && counter == cue.counter) {
      new CEnemyFleetObjec(this, cue.kind, cue.x, kCarrierY, kCarrierZ);
    }
  }
}

// Far flashes on a sphere around the field, one every other frame until
// the approach to the boss. Only with the full effects, so their places
// come from the cosmetic generator.
void CBG001_BgObject::MoveSparkles() {
  int32_t& state = workInt[kSceneryState];
  if (state == 0) {
    state = 1;
    return;
  }
  const int32_t counter = ++workInt[kSceneryCounter];
  if (counter % 2 != 0 || StageSubState(this) >= kSparklesUntil) return;
  // Three draws give a point in a cube from -1 to 0.98 on each axis, and normalising pushes it out
  // to the sphere. The flashes are therefore somewhat denser towards the cube's corners.
  const auto a = static_cast<float>(CosmeticRand() % 100 - 50) / 50.0f;
  const auto b = static_cast<float>(CosmeticRand() % 100 - 50) / 50.0f;
  const auto c = static_cast<float>(CosmeticRand() % 100 - 50) / 50.0f;
  plat::Vector3 at{a, b, c};
  plat::Vec3Normalize(&at, &at);
  auto* flash = new BackGroundBbObject001(this, kBgPuff, at.x * kSparkleRadius, at.y * kSparkleRadius,
                                          at.z * kSparkleRadius, 0, 1.0f);
  flash->DrawFromCosmeticGenerator();
}

void CBG001_BgObject::MoveSecondLineHolder() {
  int32_t& state = workInt[kSceneryState];
  if (state != 0) return;
  LayOutLine(kSecondLineStartZ, kSecondLineEndZ, kSecondLineRowStep, false,
             [this](float x, float y, float z) { new CEnemyFleetObjec(this, kFleetSecondLine, x, y, z); });
  state = 1;
}

void CBG001_BgObject::MoveRock() {
  const plat::Vector3 s = StageScroll(this);
  float& x = workFloat[kSceneryLocal];
  float& z = workFloat[kSceneryLocal + 2];
  x += 2.0f * s.x;
  workFloat[kSceneryLocal + 1] += s.y;
  z += 2.0f * s.z;
  // Wrapped at both ends, because the scroll can run either way: -161 becomes 159, and 161 becomes
  // -159.
  if (z < -kRockWrap) z += 2.0f * kRockWrap;
  if (z > kRockWrap) z -= 2.0f * kRockWrap;
  const int32_t subState = StageSubState(this);
  int32_t& fade = workInt[kSceneryFade];
  if (subState >= 30 && subState <= 32) {
    // Slides a rock on the right in to the centre line at 0.4 a frame. One with a negative x is
    // put at 0 at once by the lower limit.
    x = Max(x - 0.4f, 0.0f);
  } else if (subState >= 35 && subState <= 37) {
    // The rock is drawn opaque until now and needs alpha blending for the fade to show. From 255
    // it takes 255 frames, and the count only moves during these sub-states.
    --fade;
    modelBlock.blendMode = kBlendAlpha;
    if (fade <= 0) KillObject(this);
  }
  modelBlock.red = modelBlock.green = modelBlock.blue = 0.0f;
  modelBlock.alpha = static_cast<float>(fade) / 255.0f;
}

void CBG001_BgObject::MoveTubeColumn() {
  modelBlock.roll += 0.001f;
  const plat::Vector3 s = StageScroll(this);
  float& x = workFloat[kSceneryLocal];
  float& z = workFloat[kSceneryLocal + 2];
  x += 2.0f * s.x;
  workFloat[kSceneryLocal + 1] += s.y;
  z += 2.0f * s.z;
  const int32_t subState = StageSubState(this);
  int32_t& frames = workInt[kSceneryCounter];
  if (subState >= 31) ++frames;
  // While wrapping, a column that passes -46 jumps forward by its length of 92. Once more than 300
  // frames have been counted from sub-state 31 it is left to run on, and is removed below -480 or
  // at sub-state 35, whichever comes first.
  if (frames > kColumnWrapsFor) {
    if (z < kColumnLeavesBelow) KillObject(this);
  } else if (z < kColumnWrapBelow) {
    z += kColumnLength;
  }
  if (subState >= 30 && subState <= 32) x = Max(x - 0.4f, 0.0f);
  if (subState == 35) KillObject(this);
}

void CBG001_BgObject::MoveFirstPlanet() {
  zet::ModelDrawBlock& m = modelBlock;
  m.scale = Max(m.scale - 0.002f, 2.0f);
  workFloat[kSceneryLocal + 1] -= 0.01f;
  workFloat[kSceneryLocal + 2] -= 0.01f;
  int32_t& fade = workInt[kSceneryFade];
  // Fading starts at sub-state 19 and takes 255 frames from full. The planet removes itself when
  // it reaches 0.
  if (StageSubState(this) >= 19) fade = Max(fade - 1, 0);
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(fade) / 255.0f;
  if (fade == 0) KillObject(this);
}

void CBG001_BgObject::MoveSecondPlanet() {
  zet::ModelDrawBlock& m = modelBlock;
  m.scale = Max(m.scale, 2.0f);
  workFloat[kSceneryLocal + 2] -= 0.025f;
  m.roll = kQuarterTurn;
  int32_t& state = workInt[kSceneryState];
  int32_t& fade = workInt[kSceneryFade];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // One call in state 0, 120 counts here and 255 steps of fade bring the planet to full
      // brightness after 376 calls.
      if (++workInt[kSceneryCounter] >= 120) state = 2;
      break;
    case 2:
      if (++fade >= 255) state = 3;
      break;
    default:
      break;
  }
  const int32_t subState = StageSubState(this);
  if (subState >= 35 && subState <= 37) {
    // A planet still fading in gains one and loses one here, so its fade stands still. One that
    // has not begun to fade in drops below 0 and is removed at once.
    --fade;
    if (fade <= 0) KillObject(this);
  }
  fade = Clamp(fade, 0, 255);
  m.red = m.green = m.blue = 1.0f;
  m.alpha = static_cast<float>(fade) / 255.0f;
}

// Streams through a 40-unit cube, stretched and mirrored with the drift:
// near white while it runs towards -z, near black once it reverses.
bool CBG001_BgObject::MoveDust() {
  zet::ModelDrawBlock& m = modelBlock;
  const float sz = StageScroll(this).z;
  float& z = workFloat[kSceneryLocal + 2];
  z += 2.0f * sz;
  if (z < -20.0f) z += 40.0f;
  // Only the upper end is limited. A reversed scroll gives a negative scale, which mirrors the
  // model and also makes the product below negative.
  m.scale = Min(2.0f * sz, 1.0f);
  m.yaw = kPi;
  int32_t& fade = workInt[kSceneryFade];
  int32_t& counter = workInt[kSceneryCounter];
  switch (gStagePhase) {
    case 0:
    case 1:
      fade = 0;
      break;
    case 2:
    case 3:
      fade += 1;
      SetModel(this, kModelA1Dust);
      break;
    case 4:
      if (counter % 8 == 0) {
        // The level is at most 12 and the dust goes only when it falls below 0, so from full it
        // takes 13 steps, one on every eighth count.
        --fade;
        if (fade < 0) {
          KillObject(this);
          return false;
        }
      }
      break;
    default:
      break;
  }
  ++counter;
  m.blendMode = kBlendAdd;
  // Must come before the level is worked out, as it keeps the product small: a fade of 12 at full
  // scale gives 12 / 255, about 0.05. The conversion below goes through a signed integer because
  // turning a negative float straight into an unsigned byte is undefined in C++.
  fade = Clamp(fade, 0, 12);
  // The low byte of the product, so a negative one wraps (-12 gives 244).
  const auto c = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(fade) * m.scale));
  const float level = static_cast<float>(c) / 255.0f;
  m.red = m.green = m.blue = m.alpha = level;
  return true;
}
