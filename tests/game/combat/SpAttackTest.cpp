// The special attacks: what each kind is made as, how the pillar, the blast
// and the barrier grow and when they hurt, the fireball's sparks and the
// launcher's volley.
#include <cmath>
#include <vector>

#include "game/combat/HomingLaser.h"
#include "game/combat/SpAttack.h"
#include "game/combat/TrailPath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/SoundEffects.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

class SpecialAttack : public CombatWorld {
 protected:
  static CESpecialAttack* Make(int32_t kind, float vx = 0.0f, float vz = 0.0f) {
    return new CESpecialAttack(kind, 1.0f, 0.0f, 2.0f, vx, 0.0f, vz);
  }
  // A hitter that overlaps the whole field and records the targets it saw.
  Probe* Scanner() {
    auto* scanner = new Probe("scanner");
    scanner->listChoice = 0;
    scanner->halfExtentX = scanner->halfExtentZ = scanner->halfExtentY = 30.0f;
    return scanner;
  }
  static bool Saw(const Probe* scanner, const CEnemyGlobal* o) {
    for (const CEnemyGlobal* t : scanner->seenTargets) {
      if (t == o) return true;
    }
    return false;
  }
};

TEST_F(SpecialAttack, EachKindIsMadeWithItsLookBoxAndWords) {
  struct Case {
    int32_t kind;
    int32_t pattern, cell;
    float scale;
    int32_t blend;
    float halfExtent;
    int32_t shotHit, harm;
    bool moves;
  };
  const Case cases[] = {
      {kSpecialOrb, kPatternParticles, 4, 2.0f, zet::kBlendOpaque, 0.5f, kHitNone, kHarmAttack, true},
      {kSpecialFireball, kPatternParticles, 1, 2.0f, zet::kBlendAdd, 0.3f, kHitNone, kHarmAttack, true},
      {kSpecialSpark, kPatternParticles, 1, 2.0f, zet::kBlendAdd, 0.0f, kHitNone, kHarmNone, false},
      {kSpecialPillar, kPatternBeamEffect, 3, 1.2f, zet::kBlendAdd, 0.3f, kHitBlocks, kHarmBody, false},
      {kSpecialBlast, kPatternExplosion, 40, 0.3f, zet::kBlendAdd, 0.0f, kHitNone, kHarmBody, true},
      {kSpecialBigOrb, kPatternParticles, 0, 3.0f, zet::kBlendAdd, 0.5f, kHitNone, kHarmAttack, true},
      {kSpecialBarrier, kPatternBeamEffect, 3, 1.2f, zet::kBlendAdd, 0.3f, kHitBlocks, kHarmBody, true},
      {kSpecialLauncher, kPatternParticles, 0, 3.0f, zet::kBlendAdd, 0.5f, kHitNone, kHarmAttack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const CESpecialAttack* a = Make(c.kind, 0.1f, -0.2f);
    EXPECT_EQ(a->layer, 0);
    EXPECT_EQ(a->pattern, CombatSink::Fake<zet::CzetTexture>(c.pattern));
    EXPECT_EQ(a->billboardBlock.patternCell, c.cell);
    EXPECT_EQ(a->billboardBlock.scaleX, c.scale);
    EXPECT_EQ(a->billboardBlock.blendMode, c.blend);
    EXPECT_EQ(a->halfExtentX, c.halfExtent);
    EXPECT_EQ(a->hitFlags.shotHit, c.shotHit);
    EXPECT_EQ(a->hitFlags.blastHit, c.shotHit);
    EXPECT_EQ(a->hitFlags.playerHarm, c.harm);
    EXPECT_EQ(a->velocityX, c.moves ? 0.1f : 0.0f);
    EXPECT_EQ(a->GetPosition().z, 2.0f);
  }
  const CESpecialAttack* unknown = Make(8, 0.1f);
  EXPECT_EQ(unknown->pattern, nullptr);
  EXPECT_EQ(unknown->velocityX, 0.0f);
}

TEST_F(SpecialAttack, FireballSpeedsUpLeavingASparkAFrameThatFadesAndNeverCollides) {
  auto* fireball = Make(kSpecialFireball, 0.0f, -0.1f);
  Probe* scanner = Scanner();
  for (int frame = 1; frame <= 5; ++frame) UpdateObjects();
  EXPECT_NEAR(fireball->velocityZ, -0.1f * std::pow(1.0f + 1.0f / 128.0f, 5.0f), 1e-7f);
  const std::vector<CESpecialAttack*> sparks = harness::FindObjects<CESpecialAttack>(kSpecialSpark);
  ASSERT_EQ(sparks.size(), 5u);
  for (const CESpecialAttack* s : sparks) EXPECT_FALSE(Saw(scanner, s));
  EXPECT_TRUE(Saw(scanner, fireball));
  // The first spark stands where the fireball was, dimming and shrinking.
  EXPECT_EQ(sparks[0]->GetZ(), 2.0f);
  EXPECT_EQ(sparks[0]->workInt[kSpecialSparkBright], 255 - 5 * 20);
  EXPECT_NEAR(sparks[0]->billboardBlock.scaleX, 1.5f, 1e-6f);
  // Each spark lives 8 frames: seven stand behind the fireball at any time.
  for (int frame = 6; frame <= 20; ++frame) {
    UpdateObjects();
    EXPECT_EQ(harness::CountObjects<CESpecialAttack>(kSpecialSpark), frame < 7 ? static_cast<size_t>(frame) : 7u);
  }
}

TEST_F(SpecialAttack, PillarGrowsToThreeStandsUntil120AndShrinksAway) {
  auto* pillar = Make(kSpecialPillar);
  EXPECT_EQ(pillar->hitFlags.shotHit, kHitBlocks) << "blocks the ship's shots";
  const ObjectRef<> alive(pillar);
  std::vector<float> sizes;
  int moves = 0;
  while (alive.Live() != nullptr && moves < 300) {
    UpdateObjects();
    ++moves;
    // Its last move kills it, and the pass deletes it.
    if (alive.Live() == nullptr) break;
    sizes.push_back(pillar->workFloat[kSpecialSize]);
    const int32_t frame = pillar->workInt[kSpecialFrame];
    const float s = sizes.back();
    // Its box by its size, longer across on even frames and deeper on odd.
    EXPECT_NEAR(pillar->halfExtentX, (frame % 2 == 0 ? 0.5f : 0.3f) * s, 1e-6f) << frame;
    EXPECT_NEAR(pillar->halfExtentZ, (frame % 2 == 0 ? 0.3f : 0.5f) * s, 1e-6f) << frame;
    EXPECT_NEAR(pillar->billboardBlock.scaleX, frame % 2 == 0 ? s + 0.1f : s, 1e-6f) << frame;
  }
  EXPECT_NEAR(sizes[7], 2.8f, 1e-5f);
  EXPECT_NEAR(sizes[8], 3.0f, 1e-5f) << "on its ninth move";
  EXPECT_EQ(sizes[119], 3.0f);
  EXPECT_NEAR(sizes[120], 2.95f, 1e-5f);
  EXPECT_EQ(alive.Live(), nullptr);
  // 0.05 a frame from 3.0 from its count 121 on: in single precision 60
  // steps leave a hair above 0, the 61st takes it below.
  EXPECT_EQ(moves, 181) << "the move it is gone on";
}

TEST_F(SpecialAttack, BlastHurtsAsABodyThroughItsThirteenFrames) {
  auto* blast = Make(kSpecialBlast);
  EXPECT_EQ(blast->hitFlags.playerHarm, kHarmBody);
  const ObjectRef<> alive(blast);
  Probe* scanner = Scanner();
  std::vector<float> scales;
  int listed = 0, moves = 0;
  for (int frame = 0; frame < 20 && alive.Live() != nullptr; ++frame) {
    UpdateObjects();
    ++moves;
    if (Saw(scanner, blast)) ++listed;
    if (alive.Live() != nullptr) {
      scales.push_back(blast->billboardBlock.scaleX);
      EXPECT_NEAR(blast->halfExtentY, 0.5f * scales.back(), 1e-6f);
      EXPECT_EQ(blast->billboardBlock.blendMode, zet::kBlendScreen);
      EXPECT_GE(blast->billboardBlock.patternCell, 34);
      EXPECT_LE(blast->billboardBlock.patternCell, 49);
    }
  }
  EXPECT_EQ(moves, 13) << "dies on its 13th move";
  ASSERT_EQ(scales.size(), 12u);
  EXPECT_NEAR(scales[3], 2.3f, 1e-5f);
  EXPECT_NEAR(scales[4], 2.3f, 1e-5f) << "holds one frame";
  EXPECT_NEAR(scales[5], 2.0f, 1e-5f);
  // Listed from its second frame, when its first move has given it a box,
  // to its last.
  EXPECT_EQ(listed, 12);
}

TEST_F(SpecialAttack, BarrierGrowsFlickersAndDriftsDownTheField) {
  auto* barrier = Make(kSpecialBarrier, -0.01f, 0.0f);
  for (int frame = 1; frame <= 30; ++frame) {
    UpdateObjects();
    EXPECT_EQ(barrier->workInt[kSpecialBright], frame % 2 == 0 ? 223 : 255);
  }
  EXPECT_EQ(barrier->billboardBlock.scaleX, 3.0f);
  EXPECT_NEAR(barrier->halfExtentX, 0.5f * 3.0f, 1e-6f);
  EXPECT_NEAR(barrier->velocityZ, -0.06f, 1e-6f);
  EXPECT_LE(std::fabs(barrier->velocityX), 0.0005f) << "eased to 0 in 20 frames, then about it";
}

TEST_F(SpecialAttack, LauncherFiresThreeHomingLasersOnceTheShipIsNearThenShrinksAway) {
  auto* ship = new Probe("ship");
  ship->modelBlock.z = -5.0f;
  gPlayer = ship;
  auto* near = new CESpecialAttack(kSpecialLauncher, 2.0f, 0.0f, 1.0f, 0.0f, 0.0f, -0.1f);
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001>(), 0u) << "waits a frame";
  UpdateObjects();
  const std::vector<CEHomingLaser001*> lasers = harness::FindObjects<CEHomingLaser001>();
  ASSERT_EQ(lasers.size(), 3u);
  const float headings[3] = {0.0f, 0.6666f, 1.3332f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lasers[i]->colour, 1);
    EXPECT_EQ(lasers[i]->mode, kHomingChase);
    EXPECT_EQ(lasers[i]->workFloat[kLaserGivenSpeed], 0.15f);
    EXPECT_EQ(lasers[i]->turnLimit, 0.02f);
    // Made at the launcher, then turned by at most their limit in their first move.
    EXPECT_NEAR(HeadingDifference(headings[i], lasers[i]->workFloat[kLaserHeading]), 0.0f, 0.02f + 1e-6f);
  }
  EXPECT_EQ(gSoundEffectRequests[kSeEnemyLaser2].playRequest, 1);
  EXPECT_EQ(near->velocityZ, 0.0f) << "stops where it fires";
  const CEnemyEffectCommon* pop = harness::FindObject<CEnemyEffectCommon>(kEffectPop);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->workInt[31], 1);

  // 3.0 to nothing by 0.1 a frame: in single precision 30 steps leave a
  // hair above 0, the 31st takes it below.
  int frames = 0;
  const ObjectRef<> nearAlive(near);
  while (nearAlive.Live() != nullptr && frames < 40) {
    UpdateObjects();
    ++frames;
  }
  EXPECT_EQ(frames, 31) << "the frames it shrinks away in";

  // A far one comes down the field, slowly faster, until it is within 8.
  auto* far = new CESpecialAttack(kSpecialLauncher, 0.0f, 0.0f, 8.0f, 0.0f, 0.0f, 0.0f);
  frames = 0;
  while (far->workInt[kSpecialState] != 2 && frames++ < 200) UpdateObjects();
  EXPECT_LT(zet::GetDistance(far->GetPosition(), ship->GetPosition()), 8.0f);
  EXPECT_GT(frames, 20);
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001>(), 6u);
  gPlayer = nullptr;
}

}  // namespace
}  // namespace combat_test
