// The medium enemy run through the headless harness: what each kind is made
// as, the armoured platform's two lives, the carrier's extra-wave switch and
// wreck, the sweeping gunship's volleys, the arms' end stops, the drone pods'
// burst, and the kinds' fire by difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/common/enemies/CarriedCraft.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/effects/EnemySplinter.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/scenery/EnemyLight.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/GameHarness.h"

namespace genemy_m001_test {

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using M = GEnemyM001;

constexpr int kEasy = 0, kNormal = 1, kHard = 2;

// Objects of the class whose owner is the enemy.
template <class T>
std::vector<T*> OwnedBy(const CEnemyGlobal* enemy) {
  std::vector<T*> found;
  for (T* o : FindObjects<T>())
    if (GetOwner(o) == enemy) found.push_back(o);
  return found;
}

// Bullets of the kind fired in the last frame (they have moved once).
int FiredThisFrame(int32_t kind) {
  int n = 0;
  for (const CENormalAttack* b : FindObjects<CENormalAttack>(kind)) n += b->workInt[0] == 1 ? 1 : 0;
  return n;
}

// Lasers fired since the last call: those not seen before. The references
// let go of deleted ones, so a new laser at an old address still counts.
class NewLasers {
 public:
  int Count() {
    int n = 0;
    for (CENormalLaser001* l : FindObjects<CENormalLaser001>()) {
      const bool known = std::any_of(seen_.begin(), seen_.end(), [l](const ObjectRef<>& r) { return r.Get() == l; });
      if (known) continue;
      seen_.emplace_back(l);
      ++n;
    }
    return n;
  }

 private:
  std::vector<ObjectRef<>> seen_;
};

size_t ExplosionsOf(int32_t kind) {
  size_t n = 0;
  for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) n += e->Kind() == kind ? 1 : 0;
  return n;
}

// A carried-craft maker that notes what it was asked to make.
class RecordingCraft : public CarriedCraft {
 public:
  RecordingCraft() { previous_ = SetCarriedCraft(this); }
  ~RecordingCraft() override { SetCarriedCraft(previous_); }
  void DockedCraft(CEnemyGlobal* carrier, plat::Vector3 offset) override { docked.push_back({carrier, offset}); }
  void RingDrone(plat::Vector3 position, plat::Vector3 velocity) override { drones.push_back({position, velocity}); }

  struct Docked {
    CEnemyGlobal* carrier;
    plat::Vector3 offset;
  };
  struct Drone {
    plat::Vector3 position, velocity;
  };
  std::vector<Docked> docked;
  std::vector<Drone> drones;

 private:
  CarriedCraft* previous_ = nullptr;
};

// ---- Construction ----

struct Figures {
  int32_t kind;
  int32_t model;  // -1: none
  int32_t life, points;
  float scale;
  float halfX, halfY, halfZ;
  int32_t destruction, harm, hit;
  uint8_t armouredTarget, bladeStop, homingTarget;
  float x, y, z;  // made with column 10
  size_t boxes, emitters, emittersHard;
};

// Positions for column 10, x = -5.
const Figures kFigures[] = {
    {1, 201, 300, 3500, 2.8f, 0.8f, 0.7f, 1.4f, 13, 1, 256, 1, 1, 1, -5, -10, -15, 2, 0, 0},
    {2, 201, 300, 3500, 2.8f, 0.8f, 0.7f, 1.4f, 13, 1, 256, 1, 1, 1, -5, 10, 15, 2, 0, 0},
    {4, 206, 400, 6000, 1.5f, 0.4f, 0.4f, 0.4f, 13, 1, 256, 1, 1, 1, -5, 0, 15, 4, 2, 3},
    {9, 206, 500, 6000, 1.5f, 0.4f, 0.4f, 0.4f, 24, 1, 256, 1, 0, 1, -5, 0, 15, 4, 2, 2},
    {11, 100, 500, 3000, 1.5f, 0.7f, 0.7f, 0.7f, 24, 1, 256, 0, 0, 1, -5, 0, 15, 0, 0, 0},
    {12, 100, 500, 3000, 1.5f, 0.7f, 0.7f, 0.7f, 24, 1, 256, 0, 0, 1, -5, 0, 15, 0, 0, 0},
    {13, 205, 5000, 20000, 5.0f, 0.7f, 0.7f, 0.7f, 24, 0, 256, 0, 1, 0, -5, -15, -30, 76, 0, 0},
    {16, 206, 400, 6000, 1.5f, 0.4f, 0.4f, 0.4f, 13, 1, 256, 1, 1, 1, -5, -5, -40, 4, 2, 2},
    {17, 139, 1, 0, 6.0f, 0.7f, 0.7f, 0.7f, 0, 2, 512, 0, 0, 1, -5, 0, 25, 12, 0, 0},
    {18, 201, 300, 3500, 2.8f, 0.8f, 0.7f, 1.4f, 13, 1, 256, 1, 1, 1, -5, 0, 15, 2, 0, 0},
    {19, 213, 700, 2500, 2.8f, 0.8f, 1.0f, 1.6f, 13, 1, 256, 1, 1, 1, -5, 0, 15, 2, 0, 0},
    // Without figures: the object defaults, half extents 0.7 and homing-target.
    {3, -1, 1, 0, 1.0f, 0.7f, 0.7f, 0.7f, 0, 0, 0, 0, 0, 1, -5, 0, 15, 0, 0, 0},
    {15, -1, 1, 0, 1.0f, 0.7f, 0.7f, 0.7f, 0, 0, 0, 0, 0, 1, -5, 0, 15, 0, 0, 0},
};

int32_t ModelSlot(const GEnemyM001& e) {
  if (e.model == nullptr) return -1;
  for (int32_t slot = 0; slot < 1024; ++slot)
    if (zet::GetDrawSink().ModelSlot(slot) == e.model) return slot;
  return -2;
}

TEST(GEnemyM001, EveryKindIsMadeWithItsFigures) {
  for (int difficulty : {kEasy, kNormal, kHard}) {
    GameHarness game({.difficulty = difficulty});
    for (const Figures& f : kFigures) {
      SCOPED_TRACE("kind " + std::to_string(f.kind) + ", " + harness::DifficultyName(difficulty));
      auto* e = new GEnemyM001(f.kind, 10, nullptr);
      EXPECT_EQ(ModelSlot(*e), f.model);
      EXPECT_EQ(e->life, f.life);
      EXPECT_EQ(e->points, f.points);
      EXPECT_EQ(e->GetScale(), f.scale);
      EXPECT_EQ(e->halfExtentX, f.halfX);
      EXPECT_EQ(e->halfExtentY, f.halfY);
      EXPECT_EQ(e->halfExtentZ, f.halfZ);
      EXPECT_EQ(e->destructionClass, f.destruction);
      EXPECT_EQ(e->hitFlags.playerHarm, f.harm);
      EXPECT_EQ(e->hitFlags.shotHit, f.hit);
      EXPECT_EQ(e->hitFlags.blastHit, f.hit);
      EXPECT_EQ(e->saberTarget, f.armouredTarget);
      EXPECT_EQ(e->bladeStop, f.bladeStop);
      EXPECT_EQ(e->homingTarget, f.homingTarget);
      EXPECT_EQ(e->GetX(), f.x);
      EXPECT_EQ(e->GetY(), f.y);
      EXPECT_EQ(e->GetZ(), f.z);
      EXPECT_EQ(OwnedBy<CEnemyDamageObject>(e).size(), f.boxes);
      const std::vector<CEneyShotPutEnemy*> emitters = OwnedBy<CEneyShotPutEnemy>(e);
      EXPECT_EQ(emitters.size(), difficulty == kHard ? f.emittersHard : f.emitters);
      for (const CEneyShotPutEnemy* emitter : emitters) {
        EXPECT_EQ(emitter->kind, kEmitLaser);
        EXPECT_EQ(emitter->speed, f.kind == M::kArmouredPlatform ? 0.3f : 0.4f);
      }
      KillObject(e);
    }
  }
}

// The parts: each segment's figures, its boxes and its links; kind 7 makes
// kind 8 at once, kind 5 makes kind 6 in its first frame.
TEST(GEnemyM001, PartsHangOnTheirBodyAndTakeNoLifeOfTheirOwn) {
  GameHarness game;
  auto* body = new GEnemyM001(M::kArmouredPlatform, 15, nullptr);
  game.Step(1);
  const std::map<int32_t, size_t> boxes = {{5, 2}, {6, 1}, {7, 2}, {8, 1}, {10, 2}};
  const std::map<int32_t, int32_t> models = {{5, 207}, {6, 208}, {7, 209}, {8, 210}, {10, 211}};
  for (const auto& [kind, count] : boxes) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const std::vector<GEnemyM001*> parts = FindObjects<GEnemyM001>(kind);
    ASSERT_EQ(parts.size(), 1u);
    GEnemyM001* part = parts.front();
    EXPECT_EQ(ModelSlot(*part), models.at(kind));
    EXPECT_EQ(OwnedBy<CEnemyDamageObject>(part).size(), count);
    EXPECT_EQ(part->life, 1);
    EXPECT_EQ(part->updateMode, 1);
    EXPECT_EQ(GetRootOwner(part), body) << "hits on it take the body's life";
    EXPECT_EQ(part->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(part->destructionClass, kind == M::kDiscGuard ? kDestroyLivesOn : kDestroyWithItem);
  }
  EXPECT_EQ(GetParent(FindObjects<GEnemyM001>(M::kArmLeftOuter).front()),
            FindObjects<GEnemyM001>(M::kArmLeftInner).front());
  EXPECT_EQ(GetParent(FindObjects<GEnemyM001>(M::kArmRightOuter).front()),
            FindObjects<GEnemyM001>(M::kArmRightInner).front());
  KillObject(body);
  game.Step(1);
  EXPECT_EQ(CountObjects<GEnemyM001>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyDamageObject>(), 0u);
}

// The carrier's boxes follow its hull: keel, sides, a narrowing bow, the
// stern sponsons and engine blocks, the stern; the z values step in single
// precision.
TEST(GEnemyM001, CarrierHitBoxesRunAlongItsHull) {
  GameHarness game;
  auto* carrier = new GEnemyM001(M::kCarrier, 15, nullptr);
  const std::vector<CEnemyDamageObject*> boxes = OwnedBy<CEnemyDamageObject>(carrier);
  ASSERT_EQ(boxes.size(), 76u);
  const auto offset = [](const CEnemyDamageObject* b) {
    return plat::Vector3{b->workFloat[11], b->workFloat[12], b->workFloat[13]};
  };
  // Keel: six, half (1.2, 1.0, 1.2).
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(offset(boxes[static_cast<size_t>(i)]).x, 0.0f);
    EXPECT_EQ(boxes[static_cast<size_t>(i)]->halfExtentX, 1.2f);
  }
  EXPECT_EQ(offset(boxes[5]).z, -0.8f + 0.4f + 0.4f + 0.4f + 0.4f + 0.4f);
  // The bow's last pair, nine steps up from 0.8, narrowed to 0.02 either side.
  const CEnemyDamageObject* bowRight = boxes[6 + 16 + 16];
  const CEnemyDamageObject* bowLeft = boxes[6 + 16 + 17];
  EXPECT_NEAR(offset(bowRight).x, 0.02f, 1e-6f);
  EXPECT_NEAR(offset(bowLeft).x, -0.02f, 1e-6f);
  float z = 0.8f;
  for (int i = 0; i < 8; ++i) z += 0.2f;
  EXPECT_EQ(offset(bowRight).z, z);
  // The sponsons' last pair, eight steps down from -1.2.
  z = -1.2f;
  for (int i = 0; i < 7; ++i) z += -0.2f;
  EXPECT_EQ(offset(boxes[6 + 16 + 18 + 14]).z, z);
  EXPECT_EQ(offset(boxes[6 + 16 + 18 + 14]).x, 0.66f);
  // Engine blocks, half 1.3; the stern's six across at z -2.5.
  EXPECT_EQ(boxes[6 + 16 + 18 + 16 + 4]->halfExtentX, 1.3f);
  for (size_t i = 70; i < 76; ++i) EXPECT_EQ(offset(boxes[i]).z, -2.5f);
  EXPECT_NEAR(offset(boxes[75]).x, 0.5f, 1e-6f);
}

// ---- The armoured platform's two lives ----

// Under the ship's fire: the first kill scores 6000; it then rolls back with
// 600 life that no hit lowers until it levels off above z 5.8, fights, and
// dies to the second kill with explosion 13.
TEST(GEnemyM001, ArmouredPlatformIsShotDownTwice) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 1000000);
  auto* platform = new GEnemyM001(M::kArmouredPlatform, 15, nullptr);
  const ObjectRef<> alive(platform);
  // Fire once it is below z 5.8, so that it has to roll back up.
  game.Step(95);
  game.HoldPad(GameHarness::MappedButton("FIGHTER"));

  // The kill and the revival come in one frame: the hits land before it moves.
  int32_t scoreBefore = 0;
  int frames = 0;
  while (platform->workInt[M::kPhase] != 2 && frames < 1200) {
    scoreBefore = gGameState->score;
    game.Step(1);
    ++frames;
  }
  ASSERT_EQ(platform->workInt[M::kPhase], 2) << "shot down within " << frames << " frames";
  ASSERT_TRUE(alive.Live());
  EXPECT_GE(gGameState->score - scoreBefore, 6000);
  EXPECT_LT(gGameState->score - scoreBefore, 7000) << "its 6000 and a chain bonus";
  EXPECT_EQ(platform->life, 600);
  EXPECT_EQ(platform->points, 3000);
  EXPECT_EQ(platform->destructionClass, kDestroyWithItemRing);
  EXPECT_EQ(CountObjects<CEnemySplinter>(), 20u);
  game.Step(1);
  ++frames;
  EXPECT_EQ(CountObjects<GEnemyM001>(M::kDiscGuard), 0u) << "the guard goes with the first life";

  // Out of reach while it rolls back: every frame ends at 600 though hit.
  const int hitsBefore = game.SoundCount(kSeShotHit);
  int retreat = 0;
  while (platform->workInt[M::kPhase] == 2 && retreat < 1200) {
    game.Step(1);
    ++retreat;
    EXPECT_EQ(platform->life, 600);
  }
  ASSERT_EQ(platform->workInt[M::kPhase], 3);
  EXPECT_GT(platform->GetZ(), 5.8f);
  EXPECT_EQ(platform->GetRoll(), 0.0f);
  EXPECT_EQ(platform->workInt[M::kArmCommand], 1);

  EXPECT_GE(retreat, 17) << "a roll and more";
  EXPECT_GT(game.SoundCount(kSeShotHit) - hitsBefore, 3) << "it was under fire all along";

  // Level: it hangs where it is, and the hits tell.
  const float x = platform->GetX(), z = platform->GetZ();
  game.Step(5);
  EXPECT_LT(platform->life, 600);
  EXPECT_EQ(platform->GetX(), x);
  EXPECT_EQ(platform->GetZ(), z);
  scoreBefore = gGameState->score;
  while (alive.Live() && frames < 4000) {
    game.Step(1);
    ++frames;
  }
  EXPECT_FALSE(alive.Live()) << "destroyed the second time";
  EXPECT_GE(gGameState->score - scoreBefore, 3000);
  EXPECT_EQ(ExplosionsOf(kExplosionBig), 1u);
}

// Levelled off, it fires three laser volleys straight down (two emitters
// each) with the laser sound, and 27 pairs of bullets on every third frame
// between 20 and 100, spiralling out 0.1 a pair, then waits.
TEST(GEnemyM001, ArmouredPlatformVolleysAfterLevellingOff) {
  GameHarness game;
  harness::ShipInPlay(8.0f, -6.0f, 1000000);
  auto* platform = new GEnemyM001(M::kArmouredPlatform, 15, nullptr);
  game.Step(120);
  platform->life = 0;  // as the first kill leaves it, low on the field
  int frames = 0;
  while (platform->workInt[M::kPhase] != 3 && frames++ < 600) game.Step(1);
  ASSERT_EQ(platform->workInt[M::kPhase], 3);
  EXPECT_GE(frames, 17) << "it rolled back first";
  // Its frame counter starts at 0 in the frame after the one that levelled
  // it, and counts on after its volleys: the frames below are its counter's.
  volleys::Log<CENormalLaser001> lasers;
  volleys::Log<> pairs;
  origins::Log<CENormalLaser001> emitters(origins::FirerAt::kAfterTheFrame);
  origins::Log<CENormalAttack> guns;
  const int64_t counterZero = game.Frame() + 1;
  for (int32_t frame = 0; frame < 200; ++frame) {
    emitters.StepWith(
        [&] { guns.StepWith([&] { lasers.StepWith([&] { pairs.Step(game, frame); }, game, frame); }, *platform, frame); },
        *platform, frame);
  }
  EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{40, 70, 100})) << "its laser volleys";
  const volleys::Written down = {{kLaserStraight, 1.0f, 0.3f}, {kLaserStraight, 1.0f, 0.3f}};
  EXPECT_TRUE(volleys::ShotsAre(lasers, {down, down, down})) << "two lasers straight down at 0.3";
  EXPECT_TRUE(lasers.SoundedWithEach(game, kSeEnemyLaser1)) << "the laser sound with each volley";
  // Its emitters 2.2 either side and 0.75 ahead, at its scale of 1.5; it
  // faces down the field, so the first, on its left, is on the right.
  const std::vector<origins::Origin> emitted = {{3.3f, -1.125f}, {-3.3f, -1.125f}};
  EXPECT_TRUE(origins::Are(emitters, std::vector(3, emitted), 1e-4f)) << "the lasers from its two emitters";
  std::vector<int64_t> pairFrames;
  std::vector<volleys::Written> spiral;
  for (int32_t f = 21; f < 100; f += 3) {
    pairFrames.push_back(f);
    const float out = 0.1f * static_cast<float>(spiral.size());
    spiral.push_back({{1, 1.0f + out, 0.15f}, {1, 1.0f - out, 0.15f}});
  }
  EXPECT_EQ(pairs.Frames(), pairFrames) << "its pairs, on every third frame between 20 and 100";
  EXPECT_TRUE(volleys::ShotsAre(pairs, spiral, 1e-4f)) << "the pairs spiral out from straight down";
  const std::vector<origins::Origin> sides = {{-1.0f, 0.0f}, {1.0f, 0.0f}};
  EXPECT_TRUE(origins::Are(guns, std::vector(pairFrames.size(), sides), 1e-4f))
      << "each pair from 1 either side, the one turning out to -x from the left";
  std::vector<int64_t> machine;
  for (const harness::SoundRecord& sound : game.Sounds())
    if (sound.slot == kSeMachine1) machine.push_back(sound.frame - counterZero);
  EXPECT_EQ(machine, (std::vector<int64_t>{12})) << "the machine sound, once, at its counter's 12";
}

// ---- The carrier ----

TEST(GEnemyM001, CarrierClosesTheExtraWaveUntilItsWreckOpensIt) {
  RecordingCraft craft;
  GameHarness game;
  gExtraWave = 1;
  auto* carrier = new GEnemyM001(M::kCarrier, 15, nullptr);
  const ObjectRef<> alive(carrier);
  game.Step(1);
  EXPECT_EQ(gExtraWave, 0) << "closed on its first frame";
  // Its three craft docked along its deck, its two spread guns at its
  // stern, the one turning clockwise on its right.
  const plat::Vector3 docked[] = {{0.0f, 0.15f, -0.1f}, {0.0f, 0.15f, 0.4f}, {0.0f, 0.15f, 0.9f}};
  ASSERT_EQ(craft.docked.size(), std::size(docked));
  for (size_t i = 0; i < std::size(docked); ++i) {
    EXPECT_EQ(craft.docked[i].carrier, carrier);
    EXPECT_TRUE(harness::IsAt(craft.docked[i].offset, docked[i])) << "docked craft " << i + 1;
  }
  const std::vector<CEneyShotPutEnemy*> emitters = OwnedBy<CEneyShotPutEnemy>(carrier);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0]->kind, kEmitSpreadCw);
  EXPECT_EQ(emitters[1]->kind, kEmitSpreadCcw);
  EXPECT_TRUE(harness::IsAt(emitters[0]->offset, {0.6f, 0.0f, -1.3f})) << "the clockwise spread gun";
  EXPECT_TRUE(harness::IsAt(emitters[1]->offset, {-0.6f, 0.0f, -1.3f})) << "the anticlockwise spread gun";
  EXPECT_EQ(CountObjects<CEnemyEffectCommonParent>(kHolderGlowAnchor), 8u);

  // Rises to z 10, then to just under the play plane, and hangs.
  int frames = 1;
  while (carrier->workInt[M::kPhase] != 3 && frames < 600) {
    game.Step(1);
    ++frames;
  }
  ASSERT_EQ(carrier->workInt[M::kPhase], 3);
  EXPECT_GT(carrier->GetZ(), 9.9f);
  EXPECT_GT(carrier->GetY(), -1.55f);
  game.Step(30);
  EXPECT_GT(FindObjects<CENormalAttack>(2).size(), 0u) << "its emitters fire on the plane";

  // Destroyed: it becomes its wreck; emitters go, a burst of items appears.
  gExtraWave = 1;  // whatever opened it meanwhile
  carrier->life = 0;
  game.Step(1);
  ASSERT_TRUE(alive.Live());
  EXPECT_EQ(carrier->kind, M::kCarrierWreck);
  EXPECT_EQ(carrier->workInt[M::kSignal], 1);
  EXPECT_EQ(CountObjects<CEnemyItem>(kItemGauge), 8u) << "a burst of items";
  game.Step(1);
  EXPECT_EQ(OwnedBy<CEneyShotPutEnemy>(carrier).size(), 0u);
  EXPECT_EQ(CountObjects<CEnemyPlayerEnemybulletBunishCheck>(kSphereWholeField), 1u);

  // 60 frames of bursts, the giant blast, then blasts that open the extra
  // wave: it stays as the test left it until then.
  gExtraWave = 0;
  int giantAt = -1, openedAt = -1, goneAt = -1;
  for (int frame = 1; frame <= 120 && goneAt < 0; ++frame) {
    game.Step(1);
    if (giantAt < 0 && ExplosionsOf(kExplosionGiant) > 0) giantAt = frame;
    if (openedAt < 0 && gExtraWave == 1) openedAt = frame;
    if (!alive.Live()) goneAt = frame;
  }
  // The wreck's frames 0 to 60 in its second phase; the blasts come on its
  // frames 4 to 16 after that.
  EXPECT_EQ(giantAt, 60);
  EXPECT_EQ(openedAt, 64);
  EXPECT_EQ(goneAt, 81);
  EXPECT_EQ(CountObjects<CEnemyLight>(kLightDip), 1u);
}

// Left alone it hangs for 240 frames and leaves up the field.
TEST(GEnemyM001, CarrierLeavesAfterHanging) {
  GameHarness game;
  auto* carrier = new GEnemyM001(M::kCarrier, 15, nullptr);
  const ObjectRef<> alive(carrier);
  int frames = 0;
  while (carrier->workInt[M::kPhase] != 3 && frames++ < 600) game.Step(1);
  game.Step(240);
  EXPECT_EQ(carrier->workInt[M::kPhase], 3);
  game.Step(1);
  EXPECT_EQ(carrier->workInt[M::kPhase], 4);
  game.Step(400);
  EXPECT_FALSE(alive.Live()) << "gone off the top";
}

// ---- Paths and ends ----

// Every kind that flies on its own, made at column 20 (x 5) with the ship
// at (2, -6), frames counted from its first: the frames its phase moves on
// and it turns back, where it settles, which way it drifts, rolls and
// pitches meanwhile, the sounds of its path, the frame it is gone; then
// what the kill at `killAt` is worth, its items, its first explosion, its
// sounds and its wreck (the carrier's craft blow up with it, and its wreck
// sinks in blasts for 60 frames, blows up and goes 20 frames later).
TEST(GEnemyM001, PathsAndEnds) {
  using marks::kPitch, marks::kRoll, marks::kX, marks::kY, marks::kZ;
  constexpr float kHalfTurn = 3.141592f;
  const std::vector<int32_t> ring(8, kItemGauge);
  const marks::Death blownUp = {
      .points = 3500, .items = ring, .firstExplosion = kExplosionBig, .wreck = 0, .sounds = {{kSeExplode3, {0}}}};
  const auto worth = [&](int32_t points) {
    marks::Death d = blownUp;
    d.points = points;
    return d;
  };
  // The wreck's small blasts' sound, every fourth of its frames before its
  // 30th (its first frame is the one after the kill), and the giant
  // blast's fireballs'.
  std::vector<int64_t> sinking;
  for (int64_t f = 4; f < 30; f += 4) sinking.push_back(1 + f);
  sinking.push_back(61);
  struct Row {
    int32_t kind;
    marks::Path path;
    int64_t killAt;  // -1: never killed
    marks::Death end;
    marks::Path afterKill = {};  // its path from the kill on
  };
  // Where the carrier hangs under the plane, a little above y -1.55 (it
  // rises 0.1 a frame at least), and its z as it is shot down there.
  constexpr float kHangY = -1.4722f, kHangZ = 9.9989f;
  // clang-format off
  const Row rows[] = {
      // From under the plane at the bottom edge up the field at 0.2; past z
      // 2 it half-loops onto the plane over 90 frames, upside down, turning
      // back down the field at the loop's middle; below z 2 it brakes at
      // 0.009 a frame up to z 2, hangs there charging its lasers for 120
      // frames and leaves through the bottom, rolling to its side (+x).
      {M::kGunshipLoop, {.states = {{0, 1}, {86, 2}, {176, 3}, {181, 4}, {228, 5}, {349, 6}},
                         .turnsX = marks::kNever, .turnsZ = {133, 204, 350},
                         .at = {{0, kY, -10.0f}, {176, kY, 0.0f, 1e-5f}, {176, kPitch, 3.14159f, 1e-5f},
                                {228, kZ, 2.0f, 0.2f}},
                         .ways = {{87, 175, kY, 1}, {229, 348, kZ, 0}, {351, 500, kZ, -1}, {350, 500, kRoll, 1}},
                         .gone = 549, .sounds = {{kSeEnemyLaser1, {258}}}}, 100, blownUp},
      // Drops from y 10 at the bottom edge: past z -6 it falls onto the plane
      // at 0.1 a frame closing on z 3, fires, backs off at frame 80 of its
      // stop and climbs out of the top, rolling to its side.
      {M::kGunshipDrop, {.states = {{0, 1}, {46, 2}, {146, 3}}, .turnsZ = {226, 244},
                         .at = {{0, kY, 10.0f}, {146, kY, 0.0f}, {146, kZ, 3.0f, 0.05f}},
                         .ways = {{46, 145, kY, -1}, {147, 225, kZ, 0}, {227, 243, kZ, -1}, {245, 400, kZ, 1},
                                  {227, 400, kRoll, 1}},
                         .gone = 440}, 100, blownUp},
      // Steers at the ship down the field, slowing a 28th a frame; its left
      // arm clanks shut at frame 66 and open at 186; from frame 180 it turns
      // over (pitching to -pi) and leaves up the field, drifting and rolling
      // outwards (its roll rate 0.0005 a frame more each frame).
      {M::kArmedPlatform, {.states = {{0, 1}, {180, 2}}, .turnsX = {182}, .turnsZ = {184},
                           .at = {{230, kRoll, 0.0005f * 1275.0f}, {330, kPitch, -kHalfTurn, 1e-5f}},
                           .ways = {{1, 179, kX, -1}, {1, 179, kZ, -1}, {183, 300, kX, 1}, {185, 300, kZ, 1},
                                    {181, 300, kRoll, 1}, {181, 300, kPitch, -1}},
                           .gone = 407, .sounds = {{kSeHatch, {66, 186}}, {kSeEnemyLaser1, {80, 110}}}},
       100, worth(6000)},
      // Both pods come straight down at 0.1; shot, they burst.
      {M::kDronePodLoaded, {.at = {{0, kZ, 15.0f}, {1, kZ, 14.9f}},
                            .ways = {{1, 300, kZ, -1}, {0, 300, kX, 0}}, .gone = 410}, 50, worth(3000)},
      {M::kDronePod, {.ways = {{1, 300, kZ, -1}, {0, 300, kX, 0}}, .gone = 410}, 50, worth(3000)},
      // Up from z -30 under the plane to z 10, a 32nd of the way a frame but
      // at least 0.05; up to y -1.55 at 0.1; hangs drifting back 0.002 a
      // frame for 240 frames and leaves up the field.
      {M::kCarrier, {.states = {{0, 1}, {135, 2}, {214, 3}, {455, 4}}, .turnsZ = {214, 456},
                     .at = {{134, kZ, 10.0f, 0.05f}, {214, kY, -1.55f, 0.1f}},
                     .ways = {{0, 134, kZ, 1}, {135, 213, kY, 1}, {215, 454, kZ, -1}, {457, 590, kZ, 1},
                              {0, 590, kX, 0}},
                     .gone = 596}, 230,
       {.points = 20000, .items = ring, .firstExplosion = kExplosionBig, .wreck = 82,
        .sounds = {{kSeExplode2, sinking}, {kSeExplode5, {61}}},
        .explosions = {{kExplosionGiant, {61}}, {kExplosionBig, {0, 0, 0, 65, 69, 73, 77}}}},
       // Its wreck sinks and falls back, 0.005 a frame faster each way from
       // the second frame after the kill until its giant blast, 60 frames
       // on, and keeps that speed to its end.
       {.at = {{231, kY, kHangY}, {261, kY, kHangY - 0.005f * 465.0f}, {261, kZ, kHangZ - 0.005f * 465.0f},
               {291, kY, kHangY - 0.005f * 1830.0f}, {301, kY, kHangY - 0.005f * 1830.0f - 0.3f * 10.0f}},
        .ways = {{232, 310, kY, -1}, {232, 310, kZ, -1}}}},
      // From behind the ship at z -40, y -5, straight up the field at 1 a
      // frame, sounding as it passes z -5.
      {M::kFlyByPlatform, {.states = {{0, 1}, {37, 2}}, .at = {{0, kZ, -40.0f}, {0, kY, -5.0f}, {1, kZ, -39.0f}},
                           .ways = {{0, 170, kZ, 1}}, .gone = 175, .sounds = {{kSePassOver, {37}}}},
       20, worth(6000)},
      // Down the whole field at 0.075 from z 25.
      {M::kRock, {.at = {{0, kZ, 25.0f - 0.075f}}, .ways = {{0, 630, kZ, -1}, {0, 630, kX, 0}}, .gone = 639}, -1, {}},
      // Dives upside down at 0.25 to z -6 unrolling; past z -5 it creeps up
      // the field firing, and from frame 160 climbs away, rolling to -.
      {M::kGunshipDive, {.states = {{0, 1}, {91, 2}, {251, 3}}, .turnsZ = {152},
                         .at = {{0, kRoll, kHalfTurn, 1e-5f}, {91, kZ, -5.0f, 0.3f}},
                         .ways = {{1, 90, kRoll, -1}, {0, 90, kZ, -1}, {153, 400, kZ, 1}, {252, 400, kRoll, -1}},
                         .gone = 456, .sounds = {{kSeEnemyLaser1, {101, 131, 161, 191}}}}, 100, blownUp},
      // In facing down to z 5; it sweeps from its side across to as far on
      // the other, rolling into the sweep and out of it, holding z 4; then
      // it flips (pitch to -pi) and climbs out.
      {M::kGunshipSweep, {.states = {{0, 1}, {58, 2}, {185, 3}}, .turnsZ = {188},
                          .at = {{57, kZ, 5.0f, 0.2f}, {100, kRoll, -0.02f * 42.0f}, {184, kX, -4.92f, 0.05f},
                                 {185, kRoll, 0.0f},
                                 {300, kPitch, -kHalfTurn, 1e-5f}},
                          .ways = {{59, 183, kX, -1}, {59, 120, kRoll, -1}, {122, 183, kRoll, 1},
                                   {186, 240, kPitch, -1}},
                          .gone = 370}, 100, worth(2500)},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    {
      GameHarness game({.shipCannotBeHit = true});
      harness::ShipInPlay(2.0f, -6.0f, 1000000);
      const lives::Life life = lives::Follow(game, new GEnemyM001(r.kind, 20, nullptr), {.frames = r.path.gone + 10});
      EXPECT_TRUE(marks::Holds(life, r.path));
    }
    if (r.killAt < 0) continue;
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f, 1000000);
    const lives::Life life =
        lives::Follow(game, new GEnemyM001(r.kind, 20, nullptr), {.frames = r.killAt + 100, .killAt = r.killAt});
    EXPECT_TRUE(marks::Holds(life, r.end));
    EXPECT_TRUE(marks::Holds(life, r.afterKill)) << "after the kill";
  }
}

// The armoured platform's two lives, shot down at frame 95 low on the
// field: the first kill is worth its 6000 and makes no blast, only its
// splinters' sound; it rolls back (to -x from x 5, 0.002 a frame faster,
// rolling the other way) to z 6 out of reach, levels off on frame 120 and
// hangs there, clanking
// its arms shut, its machine sound at its counter's 12 and its lasers at
// 40, 70 and 100. The second kill is worth 3000 and blows it up with a ring
// of items.
TEST(GEnemyM001, ArmouredPlatformRollsBackAndHangsForItsSecondLife) {
  using marks::kRoll, marks::kX, marks::kZ;
  GameHarness game({.shipCannotBeHit = true});
  harness::ShipInPlay(2.0f, -6.0f, 1000000);
  auto* platform = new GEnemyM001(M::kArmouredPlatform, 20, nullptr);
  const lives::Life first = lives::Follow(game, platform, {.frames = 250, .killAt = 95});
  EXPECT_TRUE(marks::Holds(
      first, {.points = 6000, .items = {}, .firstExplosion = -1, .wreck = -1, .sounds = {{kSeExplode3, {0}}}}));
  EXPECT_TRUE(
      marks::Holds(first, {.states = {{0, 1}, {95, 2}, {120, 3}},
                           .turnsZ = {96},
                           .at = {{119, kX, 5.0f - 0.002f * 300.0f}, {120, kRoll, 0.0f}, {120, kZ, 6.0f, 0.01f}},
                           .ways = {{96, 119, kX, -1}, {97, 119, kRoll, -1}, {121, 249, kX, 0}, {121, 249, kZ, 0}},
                           .gone = -1,
                           .sounds = {{kSeHatch, {126}}, {kSeMachine1, {133}}, {kSeEnemyLaser1, {161, 191, 221}}}}));
  const lives::Life second = lives::Follow(game, platform, {.frames = 20, .killAt = 5});
  EXPECT_TRUE(marks::Holds(second, {.points = 3000,
                                    .items = std::vector<int32_t>(8, kItemGauge),
                                    .firstExplosion = kExplosionBig,
                                    .wreck = 0,
                                    .sounds = {{kSeExplode3, {0}}}}));
}

// ---- Fire by difficulty: the frames, the bullets, the sounds ----

// A volley's place in a script: its phase and the frame of the phase the
// script tests (its counter after this frame's advance), as phase * 1000 +
// frame: 4030 is frame 30 of phase 4.
constexpr int64_t At(int32_t phase, int32_t frame) { return 1000 * int64_t{phase} + frame; }
int64_t NextFrameOf(const GEnemyM001& e) { return At(e.workInt[M::kPhase], e.workInt[M::kFrame] + 1); }

float AimFrom(const CEnemyGlobal& e) { return zet::GetDirectionAngle(e.GetPosition(), gPlayer->GetPosition()); }

using volleys::Written;

// Kind 1's fan down the field at frame 30 of its level run (a second fan
// of six, faster, on HARD), its two lasers at frame 30 of its charge, and
// on HARD six heavy bullets as it leaves, past frame 120: the bullets'
// sound with each fan, the laser sound with the lasers.
TEST(GEnemyM001, LoopingGunshipFiresByDifficulty) {
  const auto fan = [](int32_t kind, std::initializer_list<float> speeds) {
    Written v;
    for (float speed : speeds)
      for (float h : {1.45f, 1.4f, 1.35f, 0.65f, 0.6f, 0.55f}) v.push_back({kind, h, speed});
    return v;
  };
  struct Row {
    int32_t difficulty;
    std::vector<int64_t> fans;
    std::vector<Written> fanned;
  };
  const Row rows[] = {
      {kEasy, {At(4, 30)}, {fan(1, {0.08f})}},
      {kNormal, {At(4, 30)}, {fan(1, {0.08f})}},
      {kHard, {At(4, 30), At(5, 121)}, {fan(1, {0.08f, 0.1425f}), fan(5, {0.1f})}},
  };
  const Written pair = {{kLaserStraight, 1.0f, 0.2f}, {kLaserStraight, 1.0f, 0.2f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(3.0f, -7.0f, 1000000);
    auto* e = new GEnemyM001(M::kGunshipLoop, 13, nullptr);
    const ObjectRef<> alive(e);
    volleys::Log<> bullets;
    volleys::Log<CENormalLaser001> lasers;
    origins::Log<CENormalLaser001> ports;
    while (alive.Live() && game.Frame() < 1200) {
      const int64_t at = NextFrameOf(*e);
      ports.StepWith([&] { lasers.StepWith([&] { bullets.Step(game, at); }, game, at); }, *e, at);
    }
    EXPECT_EQ(bullets.Frames(), r.fans) << "its fans' frames";
    EXPECT_TRUE(volleys::ShotsAre(bullets, r.fanned)) << "its fans";
    EXPECT_TRUE(bullets.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound with each fan";
    EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{At(5, 30)})) << "its lasers' frame";
    EXPECT_TRUE(volleys::ShotsAre(lasers, {pair})) << "its lasers (mode, heading, speed)";
    EXPECT_TRUE(origins::Are(ports, {{{-0.65f, -1.3f}, {0.65f, -1.3f}}}, 1e-4f))
        << "its lasers from its two ports, 0.65 either side and 1.3 behind its middle";
    EXPECT_TRUE(lasers.SoundedWithEach(game, kSeEnemyLaser1)) << "the laser sound with its lasers";
  }
}

// Kind 4 fires its lasers at frames 80 and 110 of its approach along its
// heading, from its two emitters (three on HARD); turned over and leaving,
// it fans three at the ship at frames 10 and 16, and three more, faster,
// on HARD.
TEST(GEnemyM001, ArmedPlatformFiresByDifficulty) {
  const auto fan = [](std::initializer_list<float> speeds) {
    Written v;
    for (float speed : speeds)
      for (float turn : {0.0f, 0.2f, -0.2f}) v.push_back({1, turn, speed});
    return v;
  };
  struct Row {
    int32_t difficulty;
    size_t emitters;
    Written fan;
  };
  const Row rows[] = {{kEasy, 2, fan({0.075f})}, {kNormal, 2, fan({0.075f})}, {kHard, 3, fan({0.075f, 0.1375f})}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(3.0f, -7.0f, 1000000);
    auto* e = new GEnemyM001(M::kArmedPlatform, 13, nullptr);
    const ObjectRef<> alive(e);
    volleys::Log<> bullets;
    volleys::Log<CENormalLaser001> lasers;
    origins::Log<CENormalLaser001> emitters(origins::FirerAt::kAfterTheFrame);
    while (alive.Live() && game.Frame() < 1200) {
      const int64_t at = NextFrameOf(*e);
      bullets.AlongLine(AimFrom(*e));
      // The lasers go along the heading it has on the frame they are fired.
      emitters.StepWith([&] { lasers.StepWith([&] { bullets.Step(game, at); }, game, at); }, *e, at);
    }
    EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{At(1, 80), At(1, 110)})) << "its laser volleys' frames";
    std::vector<Written> laserVolleys;
    std::vector<std::vector<origins::Origin>> emitted;
    for (const volleys::Volley& v : lasers.Volleys()) {
      const float h = v.shots.front().heading;
      laserVolleys.emplace_back(r.emitters, volleys::Shot{kLaserStraight, h, 0.4f});
      // Its emitters 2.2 to its left and right and 0.75 ahead, on HARD a
      // third in its nose, 1 ahead, at its scale of 1.5, turned to its
      // heading.
      emitted.emplace_back();
      const plat::Vector3 places[] = {{-2.2f, 0.0f, 0.75f}, {2.2f, 0.0f, 0.75f}, {0.0f, 0.0f, 1.0f}};
      for (size_t i = 0; i < r.emitters; ++i) {
        const plat::Vector3 o = places[i];
        emitted.back().push_back({1.5f * (o.x * std::cos(kPi * h) + o.z * std::sin(kPi * h)),
                                  1.5f * (-o.x * std::sin(kPi * h) + o.z * std::cos(kPi * h))});
      }
    }
    EXPECT_TRUE(volleys::ShotsAre(lasers, laserVolleys, 1e-6f)) << "its laser volleys, one laser an emitter";
    EXPECT_TRUE(origins::Are(emitters, emitted, 0.02f)) << "its lasers from its emitters";
    EXPECT_TRUE(lasers.SoundedWithEach(game, kSeEnemyLaser1)) << "the laser sound with each laser volley";
    EXPECT_EQ(bullets.Frames(), (std::vector<int64_t>{At(2, 10), At(2, 16)})) << "its fans' frames";
    EXPECT_TRUE(volleys::ShotsAre(bullets, {r.fan, r.fan})) << "its fans, at the ship's bearing";
    EXPECT_TRUE(bullets.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound with each fan";
  }
}

// Kind 19's sweep: twelve needles at the ship every 32 frames from its
// two guns, but on frame 128 of each 160, which gives a fan of fifteen
// from its middle without a sound; on HARD two spread bullets at the ship
// open every volley of needles.
TEST(GEnemyM001, SweepingGunshipFiresByDifficulty) {
  Written needles;
  for (int32_t n = 0; n < 3; ++n) {
    const float out = static_cast<float>(n + 1) / 16.0f, slower = 0.02f * static_cast<float>(n);
    needles.insert(needles.end(), {{11, -out, 0.18f - slower},
                                   {11, out, 0.18f - slower},
                                   {11, -1.0f / 32.0f - out, 0.16f - slower},
                                   {11, 1.0f / 32.0f + out, 0.16f - slower}});
  }
  Written needlesHard = {{2, 0.0f, 0.18f}, {2, 0.0f, 0.185f}};
  needlesHard.insert(needlesHard.end(), needles.begin(), needles.end());
  Written fan;
  for (int32_t k = 0; k < 7; ++k) fan.push_back({11, -0.1875f + static_cast<float>(k) / 16.0f, 0.16f});
  for (int32_t k = 0; k < 5; ++k) fan.push_back({11, -0.125f + static_cast<float>(k) / 16.0f, 0.18f});
  for (int32_t k = 0; k < 3; ++k) fan.push_back({11, -0.0625f + static_cast<float>(k) / 16.0f, 0.2f});
  struct Row {
    int32_t difficulty;
    const Written& volley;
  };
  for (const Row& r : {Row{kEasy, needles}, Row{kNormal, needles}, Row{kHard, needlesHard}}) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 1000000);
    // From x -10: its guns stay inside the lines where bullets may be fired.
    auto* gunship = new GEnemyM001(M::kGunshipSweep, 5, nullptr);
    ASSERT_TRUE(harness::StepUntil(
        game, [&] { return gunship->workInt[M::kPhase] == 2; }, 200));
    EXPECT_EQ(gunship->workInt[M::kSweepSide], 0);
    volleys::Log<> log;
    origins::Log<CENormalAttack> guns;
    int64_t swept = 0;  // the sweep's last frame (the phase's counter is cleared as it ends)
    while (gunship->workInt[M::kPhase] == 2 && game.Frame() < 2000) {
      swept = gunship->workInt[M::kFrame] + 1;
      log.AlongLine(AimFrom(*gunship));
      guns.StepWith([&] { log.Step(game, swept); }, *gunship, swept);
    }
    EXPECT_GT(swept, 160);
    EXPECT_GT(gunship->GetX(), 9.0f) << "swept across";
    std::vector<int64_t> frames;
    std::vector<Written> want;
    std::vector<std::vector<origins::Origin>> from;
    for (int64_t f = 32; f <= swept; f += 32) {
      frames.push_back(f);
      want.push_back(f % 160 == 128 ? fan : r.volley);
      // The needles from its guns 0.5 either side, the left one first; the
      // spread bullets and the fan from its middle.
      from.emplace_back();
      for (const volleys::Shot& shot : want.back()) {
        const bool needle = shot.kind == 11 && f % 160 != 128;
        from.back().push_back({needle ? (shot.heading < 0.0f ? -0.5f : 0.5f) : 0.0f, 0.0f});
      }
    }
    EXPECT_EQ(log.Frames(), frames) << "its volleys' frames of the sweep";
    EXPECT_TRUE(volleys::ShotsAre(log, want)) << "its volleys, from the ship's bearing";
    EXPECT_TRUE(origins::Are(guns, from, 1e-4f)) << "its needles from its two guns, the left ones turned left";
    EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall, [](const volleys::Volley& v) {
      return v.frame % 160 != 128;
    })) << "the bullet sound with each volley of needles, none with the fan";
  }
}

// Kinds 2 and 18 fire alike on every difficulty: kind 2 fans five at frame
// 2 of its stop and ten at frame 40, with the bullet sound; kind 18 fires a
// pair of lasers up the field at frames 10, 40, 70 and 100 of its run along
// the bottom edge, with the laser sound.
TEST(GEnemyM001, DroppingAndDivingGunshipsFireAlikeOnEveryDifficulty) {
  Written five, ten;
  for (float h : {1.0f, 1.02f, 1.04f, 0.98f, 0.96f}) five.push_back({1, h, 0.08f});
  for (float h : {1.25f, 1.27f, 1.29f, 1.23f, 1.21f, 0.75f, 0.77f, 0.79f, 0.73f, 0.71f}) ten.push_back({1, h, 0.12f});
  const Written up = {{kLaserStraight, 0.0f, 0.2f}, {kLaserStraight, 0.0f, 0.2f}};
  for (int32_t difficulty : {kEasy, kNormal, kHard}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    {
      GameHarness game({.difficulty = difficulty});
      harness::ShipInPlay(3.0f, -7.0f, 1000000);
      auto* e = new GEnemyM001(M::kGunshipDrop, 13, nullptr);
      const ObjectRef<> alive(e);
      volleys::Log<> log;
      while (alive.Live() && game.Frame() < 1200) log.Step(game, NextFrameOf(*e));
      EXPECT_EQ(log.Frames(), (std::vector<int64_t>{At(3, 2), At(3, 40)})) << "kind 2's fans' frames";
      EXPECT_TRUE(volleys::ShotsAre(log, {five, ten})) << "kind 2's fans";
      EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound with each of kind 2's fans";
    }
    {
      GameHarness game({.difficulty = difficulty});
      harness::ShipInPlay(3.0f, -7.0f, 1000000);
      auto* e = new GEnemyM001(M::kGunshipDive, 13, nullptr);
      const ObjectRef<> alive(e);
      volleys::Log<CENormalLaser001> log;
      origins::Log<CENormalLaser001> ports;
      while (alive.Live() && game.Frame() < 1200) {
        const int64_t at = NextFrameOf(*e);
        ports.StepWith([&] { log.Step(game, at); }, *e, at);
      }
      EXPECT_EQ(log.Frames(), (std::vector<int64_t>{At(2, 10), At(2, 40), At(2, 70), At(2, 100)}))
          << "kind 18's laser pairs' frames";
      EXPECT_TRUE(volleys::ShotsAre(log, std::vector(4, up))) << "kind 18's lasers, up the field";
      const std::vector<origins::Origin> ahead = {{-0.65f, 1.3f}, {0.65f, 1.3f}};
      EXPECT_TRUE(origins::Are(ports, std::vector(4, ahead), 1e-4f))
          << "kind 18's lasers from its two ports, 0.65 either side and 1.3 ahead of its middle";
      EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyLaser1)) << "the laser sound with each of kind 18's pairs";
    }
  }
}

// ---- The arms ----

// The left outer segment clanks once at each stop it reaches (not at the
// one it starts in); the right one is silent. The segments' offsets show
// the arms open and close.
TEST(GEnemyM001, ArmEndStopSoundsOncePerStop) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 1000000);
  auto* platform = new GEnemyM001(M::kArmedPlatform, 15, nullptr);
  const ObjectRef<> alive(platform);
  game.Step(2);
  GEnemyM001* leftInner = FindObjects<GEnemyM001>(M::kArmLeftInner).front();
  GEnemyM001* leftOuter = FindObjects<GEnemyM001>(M::kArmLeftOuter).front();
  GEnemyM001* rightOuter = FindObjects<GEnemyM001>(M::kArmRightOuter).front();
  EXPECT_EQ(leftInner->workFloat[M::kOffsetX], 0.2f);
  EXPECT_EQ(leftOuter->workFloat[M::kOffsetX], 0.52f);
  game.Step(10);
  EXPECT_EQ(rightOuter->workFloat[M::kOffsetX], -0.52f) << "closed in 7 frames";
  EXPECT_EQ(game.SoundCount(kSeHatch), 0) << "silent at the stop it starts in";

  std::vector<int64_t> clanks;
  int sparkSources = 0;
  size_t seen = 0;
  while (alive.Live() && game.Frame() < 400) {
    const size_t sparksBefore = CountObjects<CEnemyEffectCommon>(kEffectSparkSource);
    game.Step(1);
    for (; seen < game.Sounds().size(); ++seen) {
      if (game.Sounds()[seen].slot != kSeHatch) continue;
      clanks.push_back(game.Sounds()[seen].frame);
      sparkSources += static_cast<int>(CountObjects<CEnemyEffectCommon>(kEffectSparkSource) - sparksBefore);
    }
    if (game.Frame() == 75) {
      EXPECT_EQ(leftOuter->workFloat[M::kOffsetX], 0.0f) << "opened at phase frame 60";
      EXPECT_EQ(rightOuter->workFloat[M::kOffsetX], 0.0f);
    }
  }
  // Opened at phase frame 60 (frame 61: the first frame made the parts),
  // closed at 180; the stop is reached in the seventh frame each way.
  EXPECT_EQ(clanks, (std::vector<int64_t>{67, 187}));
  EXPECT_EQ(sparkSources, 4) << "two puffs of sparks at each stop";
}

// ---- Drone pods ----

TEST(GEnemyM001, DronePodsBurstAndTheLoadedOneLetsFiveDronesLoose) {
  for (int32_t kind : {M::kDronePodLoaded, M::kDronePod}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    RecordingCraft craft;
    GameHarness game;
    auto* pod = new GEnemyM001(kind, 15, nullptr);
    const ObjectRef<> alive(pod);
    game.Step(10);
    EXPECT_EQ(CountObjects<GEnemyM001>(M::kDiscGuard), 1u);
    EXPECT_NEAR(pod->GetZ(), 15.0f - 0.9f, 1e-4f) << "down the field from its second frame";
    const plat::Vector3 at = pod->GetPosition();
    pod->life = 0;
    game.Step(1);
    EXPECT_FALSE(alive.Live());
    EXPECT_EQ(ExplosionsOf(kExplosionBig), 1u) << "it blows up with explosion 13";
    EXPECT_EQ(CountObjects<CEnemySplinter>(), 20u);
    EXPECT_EQ(game.SoundCount(kSeExplode3), 1);
    if (kind == M::kDronePod) {
      EXPECT_TRUE(craft.drones.empty());
      continue;
    }
    ASSERT_EQ(craft.drones.size(), 5u);
    // Fanned about straight up the field, symmetric: a = -0.4 .. 0.4 radians.
    const float a = -0.4f;
    EXPECT_NEAR(craft.drones[0].position.x, at.x + 1.25f * std::sin(a), 1e-4f);
    EXPECT_NEAR(craft.drones[0].position.z, at.z - 0.1f + 1.25f * std::cos(a), 0.2f);
    EXPECT_NEAR(craft.drones[0].velocity.x, 0.2f * std::sin(a), 1e-6f);
    EXPECT_NEAR(craft.drones[0].velocity.z, 0.075f * std::cos(a), 1e-6f);
    EXPECT_NEAR(craft.drones[2].velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(craft.drones[4].velocity.x, -craft.drones[0].velocity.x, 1e-6f);
  }
}

// ---- Fire by difficulty ----

struct FireCase {
  int32_t kind;
  int difficulty;
  int32_t bulletKind;
  int bullets;  // of that kind over its whole flight
  int lasers;
};

// Kind 1 fans six at the bottom of its loop (twelve on HARD, and six heavy
// ones as it leaves); kind 2 fans five, then ten; kind 18 fires four pairs
// of lasers up the field; kind 4 fires two laser volleys from its two (HARD:
// three) emitters and fans three twice (six twice on HARD).
const FireCase kFireCases[] = {
    {1, kNormal, 1, 6, 2}, {1, kHard, 1, 12, 2},   {1, kHard, 5, 6, 2},   {1, kEasy, 5, 0, 2},  {2, kNormal, 1, 15, 0},
    {2, kHard, 1, 15, 0},  {18, kNormal, 1, 0, 8}, {4, kNormal, 1, 6, 4}, {4, kHard, 1, 12, 6},
};

TEST(GEnemyM001, GunshipsAndPlatformFireByDifficulty) {
  for (const FireCase& c : kFireCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ", " + harness::DifficultyName(c.difficulty) + ", bullet kind " +
                 std::to_string(c.bulletKind));
    GameHarness game({.difficulty = c.difficulty});
    harness::ShipInPlay(3.0f, -7.0f, 1000000);
    auto* e = new GEnemyM001(c.kind, 13, nullptr);
    const ObjectRef<> alive(e);
    int bullets = 0, lasers = 0;
    NewLasers newLasers;
    while (alive.Live() && game.Frame() < 1200) {
      game.Step(1);
      bullets += FiredThisFrame(c.bulletKind);
      lasers += newLasers.Count();
    }
    EXPECT_FALSE(alive.Live()) << "it leaves the field";
    EXPECT_EQ(bullets, c.bullets);
    EXPECT_EQ(lasers, c.lasers);
  }
}

// ---- Without a player, and kind 15 ----

TEST(GEnemyM001, WithoutAPlayerEveryKindRemovesItself) {
  GameHarness game({.startGame = false});
  ASSERT_EQ(gPlayer, nullptr);
  for (int32_t kind : {1, 4, 9, 13, 17, 19}) new GEnemyM001(kind, 15, nullptr);
  game.Step(1);
  EXPECT_EQ(CountObjects<GEnemyM001>(), 0u);
}

// The boss's escorts have no figures: nothing drawn, nothing to hit, gone
// 121 frames after they appear above the field.
TEST(GEnemyM001, EscortKindDrawsNothingAndLeavesAfter121Frames) {
  GameHarness game;
  auto* escort = new GEnemyM001(M::kEscort, 13, nullptr);
  const ObjectRef<> alive(escort);
  EXPECT_EQ(escort->model, nullptr);
  EXPECT_FALSE(escort->hitFlags.Any());
  game.Step(120);
  EXPECT_TRUE(alive.Live());
  game.Step(1);
  EXPECT_FALSE(alive.Live());
}

// The rock drifts down the whole field, though it starts far above it, and
// blocks every weapon.
TEST(GEnemyM001, RockDriftsDownTheFieldAndTakesNoDamage) {
  GameHarness game;
  harness::ShipInPlay(-5.0f, -6.0f, 1000000);
  game.HoldPad(GameHarness::MappedButton("FIGHTER"));
  auto* rock = new GEnemyM001(M::kRock, 10, nullptr);
  const ObjectRef<> alive(rock);
  game.Step(250);
  ASSERT_TRUE(alive.Live());
  EXPECT_NEAR(rock->GetZ(), 25.0f - 0.075f * 250.0f, 1e-3f);
  EXPECT_EQ(rock->life, 1);
  EXPECT_EQ(gGameState->score, 0);
  EXPECT_GT(CountObjects<CEnemyEffectPlayer>(kPlayerEffectShotBlocked), 0u) << "the shots spark on it";
  // Below the field after about 520 frames, and gone 121 frames later.
  game.Step(380);
  EXPECT_TRUE(alive.Live());
  game.Step(15);
  EXPECT_FALSE(alive.Live());
}

}  // namespace

}  // namespace genemy_m001_test
