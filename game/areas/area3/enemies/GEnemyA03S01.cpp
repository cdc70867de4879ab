/*
 * Builds the enemies that area 3's map places and drives the ones that lead others. A kind and a
 * map column go through a factory into the constructor, which looks the kind up in kRows, applies
 * its figures and works out the entry point; from then on Move() picks the routine by kind. The
 * formation and wave controllers launch GEnemyA03P01 objects with themselves as leader, and
 * station gunships that are shot down report back through CountKill(). The waves share the global
 * gExtraWave: building a kind marked endsExtraWave clears it, and a fully destroyed wave sets it
 * to 1.
 */
#include "game/areas/area3/enemies/GEnemyA03S01.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA03S01;
using L = GEnemyA03P01;

// Where a kind comes in: x from the column at the top edge (at.y and at.z
// its own), z from the column at a side edge (at.x and at.y its own), or at
// a fixed point (at).
enum class Entry { kTop, kSide, kFixed };
// The figures this class needs beyond the shared construction row. A row that names none of them
// enters at the top edge, level, with depth 0, and leaves gExtraWave as it finds it. The
// constructor copies targetDepth into the work data and roll into the model.
struct Own {
  Entry entry = Entry::kTop;
  float targetDepth = 0.0f;  // the z a fighter closes on
  float roll = 0.0f;         // radians
  bool endsExtraWave = false;
};
using Row = ConstructionRowOf<Own>;

// What the ship's weapons can hurt harms it as an attack and may be picked
// by its homing weapons; the formation controllers that lead the rising
// groups block the ship's shots and harm it as a body; the wave
// controllers are not there at all.
constexpr int32_t kDamage = kHitTakesDamage;
constexpr plat::Vector3 kCraft = Cube(0.7f);

constexpr HitBoxRow kHeavyBoxes[] = {
    {{0.0f, 0.0f, 0.3f}, Cube(0.5f)},   {{0.0f, 0.0f, -0.3f}, Cube(0.3f)}, {{0.4f, 0.0f, 0.0f}, Cube(0.7f)},
    {{0.75f, 0.0f, -0.1f}, Cube(0.7f)}, {{-0.4f, 0.0f, 0.0f}, Cube(0.7f)}, {{-0.75f, 0.0f, -0.1f}, Cube(0.7f)},
};
// Mirrored about x 0, so the one list serves the gunships crossing in either direction.
constexpr HitBoxRow kCrossingBoxes[] = {
    {{-0.5f, 0.0f, 0.0f}, Cube(1.0f)},
    {{0.5f, 0.0f, 0.0f}, Cube(1.0f)},
    {{-1.0f, 0.0f, 0.0f}, Cube(0.5f)},
    {{1.0f, 0.0f, 0.0f}, Cube(0.5f)},
};

// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kFormationRising, .model = kModelPlaceholder, .homingTarget = 1, .at = {0.0f, -80.0f, 6.0f}},
    {.kind = K::kFormationToLeft, .model = kModelPlaceholder, .hit = kHitBlocks, .harm = kHarmBody, .homingTarget = 1,
     .at = {0.0f, -40.0f, 4.0f}},
    {.kind = K::kFormationToRight, .model = kModelPlaceholder, .hit = kHitBlocks, .harm = kHarmBody, .homingTarget = 1,
     .at = {0.0f, -40.0f, 4.0f}},
    {.kind = K::kFighterFromAbove, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCraft, .homingTarget = 1, .at = {0.0f, 10.0f, -15.0f},
     .own = {.targetDepth = 6.0f}},
    {.kind = K::kFighterFromAboveFar, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCraft, .homingTarget = 1, .at = {0.0f, 10.0f, -15.0f},
     .own = {.targetDepth = 9.0f}},
    {.kind = K::kFighterFromBelow, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCraft, .homingTarget = 1, .at = {0.0f, -40.0f, -15.0f},
     .own = {.targetDepth = 3.0f}},
    {.kind = K::kFighterFromBelowNear, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCraft, .homingTarget = 1, .at = {0.0f, -40.0f, -15.0f},
     .own = {.targetDepth = 0.0f}},
    {.kind = K::kDiverWave, .model = kModelPlaceholder, .homingTarget = 1, .at = {0.0f, 0.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .endsExtraWave = true}},
    {.kind = K::kClimberWave, .model = kModelPlaceholder, .homingTarget = 1, .at = {0.0f, 0.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .endsExtraWave = true}},
    {.kind = K::kCrosserWave, .model = kModelPlaceholder, .homingTarget = 1, .at = {0.0f, 0.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .endsExtraWave = true}},
    {.kind = K::kCirclerWave, .model = kModelPlaceholder, .homingTarget = 1, .at = {0.0f, 0.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .endsExtraWave = true}},
    {.kind = K::kSwervingFighter, .model = kModelA3SwervingFighter, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}},
    {.kind = K::kSwervingFighterFast, .model = kModelA3SwervingFighter, .life = 20, .points = 200, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}},
    {.kind = K::kBattleshipFromLeft, .model = kModelA3Battleship, .scale = 3.0f, .life = 5000, .points = 30000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyLivesOn, .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .at = {-30.0f, -1.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .roll = kQuarterTurn, .endsExtraWave = true}},
    {.kind = K::kBattleshipFromRight, .model = kModelA3Battleship, .scale = 3.0f, .life = 5000, .points = 30000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyLivesOn, .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .at = {30.0f, -1.0f, 6.0f},
     .own = {.entry = Entry::kFixed, .roll = -kQuarterTurn, .endsExtraWave = true}},
    {.kind = K::kHeavyGunship, .model = kModelA3HeavyGunship, .scale = 3.5f, .life = 2500, .points = 6000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCraft, .homingTarget = 1,
     .saberTarget = 1, .bladeStop = 1, .at = {0.0f, 30.0f, 15.0f}, .boxes = BoxList(kHeavyBoxes)},
    {.kind = K::kSideRaiderFromLeft, .model = kModelA3Fighter, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {-15.0f, 0.0f, 0.0f},
     .own = {.entry = Entry::kSide, .roll = -kQuarterTurn}},
    {.kind = K::kSideRaiderFromRight, .model = kModelA3Fighter, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {15.0f, 0.0f, 0.0f},
     .own = {.entry = Entry::kSide, .roll = kQuarterTurn}},
    {.kind = K::kSideRaiderLowFromLeft, .model = kModelA3Fighter, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {-15.0f, -10.0f, 0.0f},
     .own = {.entry = Entry::kSide, .roll = -kQuarterTurn}},
    {.kind = K::kSideRaiderLowFromRight, .model = kModelA3Fighter, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {15.0f, -10.0f, 0.0f},
     .own = {.entry = Entry::kSide, .roll = kQuarterTurn}},
    {.kind = K::kRedFighter, .model = kModelA3RedFighter, .life = 60, .points = 800, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f},
     .own = {.targetDepth = 3.0f}},
    {.kind = K::kFighter, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = kCraft, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f},
     .own = {.targetDepth = 1.0f}},
    {.kind = K::kCrossingGunshipToRight, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = kCraft, .homingTarget = 1,
     .saberTarget = 1, .bladeStop = 1, .at = {-15.0f, 30.0f, 0.0f}, .boxes = BoxList(kCrossingBoxes),
     .own = {.entry = Entry::kSide}},
    {.kind = K::kCrossingGunshipToLeft, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = kCraft, .homingTarget = 1,
     .saberTarget = 1, .bladeStop = 1, .at = {15.0f, 30.0f, 0.0f}, .boxes = BoxList(kCrossingBoxes),
     .own = {.entry = Entry::kSide}},
};
// clang-format on

constexpr float kTopEdge = 15.0f;
// Turns a map column into x: column 0 is x -15, column 15 the middle and column 30 x 15.
constexpr float kColumnOffset = 15.0f;
constexpr float kSwerveSpread = 90.0f;  // a swerving fighter heads 1/90 half-turn aside per unit off the middle

// The formation controllers: a gunship leads six fighters in a V behind it,
// each following for its own time before it climbs to the field.
struct Follower {
  // The numbers become GEnemyA03P01's launch arguments: dx and dz are added to the leader's
  // position, lateral goes in as a10 and frames as a11. For the fighters below lateral repeats dx
  // as a whole number, so each one follows at the offset it was launched at; change the two
  // together.
  int32_t kind;
  float dx, dz;
  int32_t lateral;  // the fighter's x offset from its leader while it follows
  int32_t frames;
};
// The follow times fall from 190 to 120 down the table, so the group breaks up from the back: the
// outermost left fighter climbs away first, ten frames ahead of its partner on the right, and the
// gunship at the point goes last.
constexpr Follower kFormation[] = {
    {L::kGunship, 0.0f, 0.0f, 0, 190},    {L::kFighter, 3.0f, -3.0f, 3, 170},   {L::kFighter, -3.0f, -3.0f, -3, 160},
    {L::kFighter, 4.0f, -5.0f, 4, 150},   {L::kFighter, -4.0f, -5.0f, -4, 140}, {L::kFighter, 5.0f, -7.0f, 5, 130},
    {L::kFighter, -5.0f, -7.0f, -5, 120},
};
constexpr float kFormationRiseTo = -20.0f;
constexpr float kFormationSideTo = 10.0f;
// A 32nd of the remaining gap a frame, so the group comes up fast and settles gently. From y -80
// the first rise is (-20 + 80) * 0.03125 = 1.875 a frame, from y -40 it is 0.625.
constexpr float kFollowShare = 0.03125f;

// The wave controllers' schedules: at a frame, a gunship from a start point
// to a station (x, z) on the field.
struct Launch {
  // Compared for equality with the controller's frame counter, so entries may share a frame and
  // need not be in order. The station has no y here because MoveStationWave() passes 0, the height
  // of the play plane.
  int32_t frame;
  plat::Vector3 from;
  float toX, toZ;
};
// From the top edge, the middle first and then outwards in pairs. MoveStationWave() reads exactly
// kStationWave entries from whichever table it picks and waits for as many kills, so a table's
// length and that constant must change together: a shorter table would be read past its end, and
// further entries would never launch.
constexpr Launch kDivers[] = {
    {10, {0.0f, 8.0f, 20.0f}, 0.0f, 4.0f},   {30, {-5.0f, 8.0f, 20.0f}, -5.0f, 6.0f},
    {30, {5.0f, 8.0f, 20.0f}, 5.0f, 6.0f},   {50, {-10.0f, 8.0f, 20.0f}, -10.0f, 4.0f},
    {50, {10.0f, 8.0f, 20.0f}, 10.0f, 4.0f},
};
// From the bottom edge, the other way round: the outer pair first and the middle last.
constexpr Launch kClimbers[] = {
    {10, {-10.0f, -8.0f, -20.0f}, -10.0f, -4.0f}, {10, {10.0f, -8.0f, -20.0f}, 10.0f, -4.0f},
    {30, {-5.0f, -8.0f, -20.0f}, -5.0f, -6.0f},   {30, {5.0f, -8.0f, -20.0f}, 5.0f, -6.0f},
    {50, {0.0f, -8.0f, -20.0f}, 0.0f, -8.0f},
};
// All in the same frame, in rows 4 apart that alternate in direction. Each flies to the far side
// and then fires back the way it came: the one from x -10 has its station at x 10, and
// MoveCrosser() turns a gunship with a positive station x to the left.
constexpr Launch kCrossers[] = {
    {10, {-10.0f, 8.0f, -8.0f}, 10.0f, -8.0f}, {10, {-10.0f, 8.0f, 0.0f}, 10.0f, 0.0f},
    {10, {-10.0f, 8.0f, 8.0f}, 10.0f, 8.0f},   {10, {10.0f, 8.0f, -4.0f}, -10.0f, -4.0f},
    {10, {10.0f, 8.0f, 4.0f}, -10.0f, 4.0f},
};
// Just the height matters: MoveCircler() sets x and z from the ring each frame, while y sinks by
// an eighth of what is left, 2.5 in the first frame from 20.
constexpr plat::Vector3 kCirclersFrom{0.0f, 20.0f, 0.0f};

}  // namespace

CEnemyGlobal* MakeGEnemyA03S01(int32_t kind, int32_t column) { return new GEnemyA03S01(kind, column); }
// Ignores the map's column. A kind that enters at the top then starts at x -15 and one that enters
// at the side at z 15; a kind with a fixed point is placed the same either way.
CEnemyGlobal* MakeGEnemyA03S01AtColumnZero(int32_t kind, int32_t /*column*/) { return new GEnemyA03S01(kind, 0); }

GEnemyA03S01::GEnemyA03S01(int32_t enemyKind, int32_t column) : CEnemyClipBySec3D(0), kind(enemyKind) {
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  const float x = static_cast<float>(column) - kColumnOffset;
  m.x = x;
  m.z = kTopEdge;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wrecks: reached only by a living enemy turning into one
  ApplyFigures(*this, *row);
  // x and z already hold the column's place on the top edge, so each case overwrites just what its
  // entry rule takes from the row. kTop keeps the column's x.
  switch (row->own.entry) {
    case Entry::kTop:
      m.y = row->at.y;
      m.z = row->at.z;
      break;
    case Entry::kSide:
      m.x = row->at.x;
      m.y = row->at.y;
      // Down a side edge the column counts from the top: column 0 gives z 15, column 15 gives 0
      // and column 30 gives -15.
      m.z = static_cast<float>(15 - column);
      break;
    case Entry::kFixed:
      m.x = row->at.x;
      m.y = row->at.y;
      m.z = row->at.z;
      break;
  }
  m.roll = row->own.roll;
  workFloat[kTargetDepth] = row->own.targetDepth;
  // Headings are in half-turns with 1 straight down the field, so a fighter off the middle starts
  // out leaning back towards it: x 9 gives 1.1 and x -9 gives 0.9. The middle column itself counts
  // as the left side.
  if (kind == kSwervingFighter || kind == kSwervingFighterFast) {
    workFloat[kHeading] = x / kSwerveSpread + 1.0f;
    workInt[kSwerveSide] = x <= 0.0f ? 1 : 0;
  }
  // Each such cell of the map starts a new chance at the extra wave.
  if (row->own.endsExtraWave) gExtraWave = 0;
  MakeHitBoxes(this, row->boxes);
}

// The kind is read afresh each frame, so a living enemy becomes its wreck just by changing kind,
// and the next call takes the wreck's branch. Kinds that share a routine are told apart inside it
// or by what the constructor stored. A kind with no case stays as it is.
void GEnemyA03S01::Move() {
  switch (kind) {
    case kFormationRising:
    case kFormationToLeft:
    case kFormationToRight:
      MoveFormation();
      break;
    case kFighterFromAbove:
    case kFighterFromAboveFar:
    case kFighterFromBelow:
    case kFighterFromBelowNear:
      MoveSmallFighter();
      break;
    case kFighterWreck:
      MoveFighterWreck();
      break;
    case kDiverWave:
    case kClimberWave:
    case kCrosserWave:
      MoveStationWave();
      break;
    case kCirclerWave:
      MoveCirclerWave();
      break;
    case kSwervingFighter:
    case kSwervingFighterFast:
      MoveSwervingFighter();
      break;
    case kBattleshipFromLeft:
    case kBattleshipFromRight:
      MoveBattleship();
      break;
    case kBattleshipSinking:
      MoveBattleshipSinking();
      break;
    case kHeavyGunship:
      MoveHeavyGunship();
      break;
    case kHeavyGunshipWreck:
      MoveHeavyGunshipWreck();
      break;
    case kSideRaiderFromLeft:
    case kSideRaiderFromRight:
    case kSideRaiderLowFromLeft:
    case kSideRaiderLowFromRight:
      MoveSideRaider();
      break;
    case kRedFighter:
    case kFighter:
      MoveVolleyFighter();
      break;
    case kCrossingGunshipToRight:
    case kCrossingGunshipToLeft:
      MoveCrossingGunship();
      break;
    default:
      break;
  }
}

// Brings its group up from below behind it: rises towards y -20 for 600
// frames and, kinds 1 and 2, slides towards x -10 or 10.
void GEnemyA03S01::MoveFormation() {
  zet::ModelDrawBlock& m = modelBlock;
  if (State() == 0) {
    // The first call launches and does not move, so the group starts from the leader's exact
    // position. A rising formation in column 15 stands at x 0, z 6, which puts its last pair at x
    // 5 and -5, z -1, at the same y of -80.
    for (const Follower& f : kFormation)
      new GEnemyA03P01(this, f.kind, m.x + f.dx, m.y, m.z + f.dz, 0.0f, 0.0f, 0.0f, 0, f.lateral, f.frames);
    State() = 1;
    return;
  }
  ++Frame();
  velocityY = (kFormationRiseTo - m.y) * kFollowShare;
  // kFormationRising matches neither line and rises straight up its own column.
  if (kind == kFormationToLeft) velocityX = (-kFormationSideTo - m.x) * kFollowShare;
  if (kind == kFormationToRight) velocityX = (kFormationSideTo - m.x) * kFollowShare;
  // The longest follow is 190 frames, so the controller outlives its part as leader. Followers
  // hold it by weak reference and can still be in flight when it goes.
  if (Frame() == kFormationFrames) KillObject(this);
}

// Sends its five gunships out on its schedule; lives 1200 frames, or until
// the whole wave is shot down, which lets the extra wave in.
void GEnemyA03S01::MoveStationWave() {
  // Falls through to the next test, so the schedule starts counting in the very first call.
  if (State() == 0) State() = 1;
  if (State() == 1) {
    // Table and gunship kind are chosen by the same tests and must stay in step; whatever is
    // neither diver nor climber is treated as a crosser.
    const Launch* launches = kind == kDiverWave ? kDivers : kind == kClimberWave ? kClimbers : kCrossers;
    const int32_t gunship = kind == kDiverWave ? L::kDiver : kind == kClimberWave ? L::kClimber : L::kCrosser;
    for (int i = 0; i < kStationWave; ++i) {
      const Launch& l = launches[i];
      if (l.frame != Frame()) continue;
      new GEnemyA03P01(this, gunship, l.from.x, l.from.y, l.from.z, l.toX, 0.0f, l.toZ, 0, 0, 0);
    }
    // Counted after the launches, so an entry for frame 10 goes out while the counter still reads
    // 10.
    if (++Frame() == kWaveFrames) KillObject(this);
  }
  // Checked after the time limit and without an early return, so a wave completed in the
  // controller's last frame still counts. One gunship that gets away keeps the count short and the
  // extra wave shut. The equality relies on CountDeath() reporting each gunship once.
  if (workInt[kKillCount] == kStationWave) {
    gExtraWave = 1;
    KillObject(this);
  }
}

void GEnemyA03S01::MoveCirclerWave() {
  if (State() == 0) {
    // The whole ring goes out at once from one point. The index travels as a9 and gives each
    // gunship its place, a quarter half-turn (45 degrees) from its neighbour.
    for (int32_t i = 0; i < kCirclerRing; ++i)
      new GEnemyA03P01(this, L::kCircler, kCirclersFrom.x, kCirclersFrom.y, kCirclersFrom.z, 0.0f, 0.0f, 0.0f, i, 0, 0);
    State() = 1;
  } else {
    // Tested before the increment and not in the launching call, so this controller lasts two
    // calls longer than a station wave's: it goes in call 1202 rather than 1200.
    if (Frame() == kWaveFrames) KillObject(this);
    ++Frame();
  }
  if (workInt[kKillCount] == kCirclerRing) {
    gExtraWave = 1;
    KillObject(this);
  }
}

void GEnemyA03S01::MuzzleFlash(int32_t flashKind, float x, float y, float z) {
  new CEnemyEffectCommon(this, flashKind, x, y, z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
}

void GEnemyA03S01::EngineGlow(float z, float size) {
  new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 0, size);
}

void GEnemyA03S01::ExhaustFlame(float x, float y, float z, float scale) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, y, z, 0.0f, 0.0f, 0.0f, scale, 0, 0.0f, 0.0f, 0.0f);
}

// In half-turns, straight from the direction function and not limited in any way. Code that turns
// towards it gradually must first bring the difference within one half-turn, as GEnemyA03P01's
// craft and batteries do, or the turn can go the long way round.
float GEnemyA03S01::AimAtPlayer() const { return zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin()); }
