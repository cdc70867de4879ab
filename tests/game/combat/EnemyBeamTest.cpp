// The enemy beams: how far each kind reaches, where its hit objects and
// their boxes go, the strips it scrolls, the reflectors that stop it and the
// rifle boxes of the heavy beam.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BusterRifle.h"
#include "game/save/EffectSettings.h"
#include "game/scenery/LensFlare.h"
#include "game/system/GameConstants.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

std::vector<plat::Vector3>& Flashes() {
  static std::vector<plat::Vector3> flashes;
  return flashes;
}
void RecordFlash(plat::Vector3 at) { Flashes().push_back(at); }

class EnemyBeam : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    Flashes().clear();
    previous_ = GetPlayHooks();
    GetPlayHooks().rifleHitFlash = &RecordFlash;
  }
  void TearDown() override {
    GetPlayHooks() = previous_;
    CombatWorld::TearDown();
  }

  // A firer that makes a beam head every frame, as the enemies do.
  static Probe* Firer(std::function<void(Probe&)> fire) {
    auto* firer = new Probe("firer");
    firer->onMove = std::move(fire);
    return firer;
  }
  static std::vector<CEneyBeam*> Segments(int32_t kind) {
    std::vector<CEneyBeam*> live;
    for (CEneyBeam* b : harness::FindObjects<CEneyBeam>()) {
      if (b->kind == kind && !b->IsDead()) live.push_back(b);
    }
    return live;
  }
  static std::vector<CEneyBeamHitObject*> HitObjects() {
    std::vector<CEneyBeamHitObject*> live;
    for (CEneyBeamHitObject* h : harness::FindObjects<CEneyBeamHitObject>()) {
      if (!h->IsDead()) live.push_back(h);
    }
    return live;
  }
  static size_t BoxesOn(const CEnemyGlobal* parent) {
    size_t boxes = 0;
    for (CEnemyDamageObject* d : harness::FindObjects<CEnemyDamageObject>()) boxes += GetOwner(d) == parent ? 1 : 0;
    return boxes;
  }
  static Probe* Target(plat::Vector3 at, int32_t life, int32_t blastHit = kHitTakesDamage) {
    auto* target = new Probe("target");
    target->modelBlock.x = at.x;
    target->modelBlock.y = at.y;
    target->modelBlock.z = at.z;
    target->halfExtentX = target->halfExtentY = target->halfExtentZ = 0.5f;
    target->life = life;
    target->hitFlags.shotHit = kHitTakesDamage;
    target->hitFlags.blastHit = blastHit;
    return target;
  }
  static Probe* Reflector(plat::Vector3 at) {
    Probe* reflector = Target(at, 1000, kHitBlocks);
    reflector->hitFlags.shotHit = kHitBlocks;
    reflector->halfExtentX = reflector->halfExtentY = reflector->halfExtentZ = 1.0f;
    reflector->beamStop = 1;
    return reflector;
  }

 private:
  PlayHooks previous_;
};

// From the near left corner toward the far right one: every segment up to
// index 12 stands in the field.
constexpr plat::Vector3 kCorner{-11.0f, 0.0f, -8.0f};
constexpr float kAcross = 0.2972f;

TEST_F(EnemyBeam, ReachingBeamHasAtMost19SegmentsAndHitObjectsOnTheFirst13) {
  Firer([](Probe&) {
    new CEneyBeam(nullptr, nullptr, kBeamHead, kCorner.x, 0.0f, kCorner.z, kAcross, 0, 40, 0.5f, 1.0f);
  });
  UpdateObjects();
  const std::vector<CEneyBeam*> segments = Segments(kBeamReaching);
  ASSERT_EQ(segments.size(), 19u);
  for (size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i]->index, static_cast<int32_t>(i));
    EXPECT_NEAR(std::hypot(segments[i]->GetX() - kCorner.x, segments[i]->GetZ() - kCorner.z), 2.0f * i, 1e-4f);
  }
  const std::vector<CEneyBeamHitObject*> hits = HitObjects();
  ASSERT_EQ(hits.size(), 13u);
  for (size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetOwner(hits[i]), segments[i]);
    EXPECT_EQ(hits[i]->GetPosition().x, segments[i]->GetX());
    EXPECT_EQ(hits[i]->hitFlags.playerHarm, kHarmAttack);
    EXPECT_FLOAT_EQ(hits[i]->halfExtentX, 0.5f / 3.2f);
    EXPECT_EQ(BoxesOn(hits[i]), 3u) << "full brightness, narrow: three boxes along it";
  }
  // A head made at full brightness hurts as a body.
  EXPECT_EQ(harness::FindObject<CEneyBeam>(kBeamHead)->hitFlags.playerHarm, kHarmBody);

  // The count the firer gives limits it.
  DestroyAllObjects();
  Firer([](Probe&) { new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, -8.0f, 0.0f, 0, 5, 0.5f, 1.0f); });
  UpdateObjects();
  EXPECT_EQ(Segments(kBeamReaching).size(), 5u);
}

TEST_F(EnemyBeam, EachFramesBeamGoesWithItsHeadInTheNext) {
  int made = 0;
  Firer([&made](Probe&) {
    if (made++ < 3) new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, -8.0f, 0.0f, 0, 4, 0.5f, 1.0f);
  });
  for (int frame = 0; frame < 3; ++frame) {
    UpdateObjects();
    EXPECT_EQ(Segments(kBeamReaching).size(), 4u) << "one beam at a time";
    EXPECT_EQ(harness::CountObjects<CEneyBeam>(kBeamHead), 1u);
  }
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEneyBeam>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEneyBeamHitObject>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 0u);
}

TEST_F(EnemyBeam, DimBeamsHurtOnlyThroughTheirHitObjects) {
  Firer([](Probe&) { new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, -8.0f, 0.0f, 0, 6, 0.5f, 0.99f); });
  UpdateObjects();
  const std::vector<CEneyBeamHitObject*> hits = HitObjects();
  ASSERT_EQ(hits.size(), 6u);
  for (const CEneyBeamHitObject* h : hits) {
    EXPECT_EQ(h->hitFlags.playerHarm, kHarmAttack);
    EXPECT_FLOAT_EQ(h->halfExtentX, 0.5f * 0.99f / 3.2f);
  }
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 0u);
  EXPECT_EQ(harness::FindObject<CEneyBeam>(kBeamHead)->hitFlags.playerHarm, kHarmNone);
  // Drawn as wide and as bright as the brightness lets it.
  const CEneyBeam* segment = Segments(kBeamReaching)[3];
  EXPECT_EQ(segment->billboardBlock.colour1[0], 0.99f);
  const float* c = segment->billboardBlock.corners[2];
  const float* d = segment->billboardBlock.corners[3];
  EXPECT_NEAR(std::hypot(c[0] - d[0], c[1] - d[1], c[2] - d[2]), 2.0f * 0.5f * 0.99f, 1e-5f);
}

TEST_F(EnemyBeam, HitBoxChildrenByWidth) {
  struct Case {
    bool rotated;
    float width;
    size_t boxes;
  };
  for (const Case& c : {Case{false, 1.0f, 3}, Case{false, 1.2f, 2}, Case{false, 1.5f, 5}, Case{true, 0.9f, 3},
                        Case{true, 1.0f, 2}, Case{true, 2.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << c.rotated << " " << c.width);
    if (c.rotated) {
      new CEneyBeam(nullptr, nullptr, kBeamHeadRotated, 0.0f, 0.0f, -8.0f, 0.0f, 0.0f, 0.0f, 0, 1, c.width, 1.0f);
    } else {
      new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, -8.0f, 0.0f, 0, 1, c.width, 1.0f);
    }
    UpdateObjects();
    const std::vector<CEneyBeamHitObject*> hits = HitObjects();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(BoxesOn(hits[0]), c.boxes);
    DestroyAllObjects();
  }
}

TEST_F(EnemyBeam, StripsAreAlwaysOddCellsScrollingAlongTheBeam) {
  for (int32_t counter = 0; counter < 256; counter += 7) {
    gFrameCounter = counter;
    new CEneyBeam(nullptr, nullptr, kBeamHeadRotated, 0.0f, 0.0f, -8.0f, 0.0f, 0.0f, 0.0f, 0, 19, 0.5f, 1.0f);
    UpdateObjects();
    for (const CEneyBeam* s : Segments(kBeamChain)) {
      const int32_t cell = s->billboardBlock.patternCell;
      EXPECT_EQ(cell % 2, 1) << counter << " " << s->index;
      EXPECT_GE(cell, 1);
      EXPECT_LE(cell, 31);
      EXPECT_EQ(cell, (((2 * s->index - 2 * counter) % 32 + 32) % 32) | 1);
    }
    DestroyAllObjects();
  }
  gFrameCounter = 0;
}

// The blended draws sort far first. A beam's pieces all sort where it
// starts: sorted piece by piece, the glow at its start fell between two of
// them, over the far ones and under the near ones, and the fortress core's
// beam, wider than the field, stepped in brightness along one line across it.
TEST_F(EnemyBeam, EveryPieceOfABeamSortsWhereItStarts) {
  constexpr plat::Vector3 kMuzzle{1.5f, 2.0f, 6.0f};
  const struct {
    int32_t head, segment;
  } kinds[] = {{kBeamHead, kBeamReaching},
               {kBeamHeadRotated, kBeamChain},
               {kBeamHeadHeavy, kBeamHeavy},
               {kBeamHeadRising, kBeamRising}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.head);
    if (k.head == kBeamHead) {
      new CEneyBeam(nullptr, nullptr, k.head, kMuzzle.x, kMuzzle.y, kMuzzle.z, 1.0f, 0, 19, 40.0f, 1.0f);
    } else {
      new CEneyBeam(nullptr, nullptr, k.head, kMuzzle.x, kMuzzle.y, kMuzzle.z, 0.5f, 0.0f, 0.0f, 0, 19, 1.0f, 1.0f);
    }
    UpdateObjects();
    const std::vector<CEneyBeam*> segments = Segments(k.segment);
    ASSERT_GT(segments.size(), 2u);
    for (const CEneyBeam* s : segments) {
      const zet::BillboardDrawBlock& b = s->billboardBlock;
      EXPECT_EQ(b.sortAtPoint, 1) << s->index;
      EXPECT_FLOAT_EQ(b.sortPoint[0], kMuzzle.x) << s->index;
      EXPECT_FLOAT_EQ(b.sortPoint[1], kMuzzle.y) << s->index;
      EXPECT_FLOAT_EQ(b.sortPoint[2], kMuzzle.z) << s->index;
    }
    DestroyAllObjects();
  }
}

TEST_F(EnemyBeam, ChainAndRisingBeamsReachAsFarAsTheirKindLets) {
  // The chain is whole from the start, up to 19.
  new CEneyBeam(nullptr, nullptr, kBeamHeadRotated, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 7, 0.5f, 1.0f);
  EXPECT_EQ(Segments(kBeamChain).size(), 7u);
  new CEneyBeam(nullptr, nullptr, kBeamHeadRotated, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 50, 0.5f, 1.0f);
  EXPECT_EQ(Segments(kBeamChain).size(), 7u + 19u);
  DestroyAllObjects();

  // Straight up from 29: segments at 29, 31, ... 39, 41: the one at 41 is the last.
  new CEneyBeam(nullptr, nullptr, kBeamHeadRising, 0.0f, 29.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0, 50, 0.5f, 1.0f);
  UpdateObjects();
  const std::vector<CEneyBeam*> rising = Segments(kBeamRising);
  ASSERT_EQ(rising.size(), 7u);
  EXPECT_NEAR(rising.back()->GetY(), 41.0f, 1e-4f);
}

TEST_F(EnemyBeam, ReflectorsStopReachingAndHeavyBeams) {
  Reflector({0.0f, 0.0f, 0.0f});
  Firer([](Probe&) { new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, -8.0f, 0.0f, 0, 19, 0.5f, 1.0f); });
  UpdateObjects();  // the reflector reaches the target list with the next frame
  UpdateObjects();
  std::vector<CEneyBeam*> segments = Segments(kBeamReaching);
  // The one at z = 0 touches its box: it ends the beam there.
  ASSERT_EQ(segments.size(), 5u);
  EXPECT_EQ(segments.back()->GetZ(), 0.0f);
  EXPECT_EQ(HitObjects().size(), 4u) << "none on the stopped segment";
  ASSERT_FALSE(Flashes().empty());
  EXPECT_EQ(Flashes().back().z, 0.0f);
  DestroyAllObjects();

  // Straight down from 6: it ends at the ground (-10) unless a reflector is in the way.
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    if (blocked) Reflector({0.0f, -3.0f, 0.0f});
    Firer([](Probe&) {
      new CEneyBeam(nullptr, nullptr, kBeamHeadHeavy, 0.0f, 6.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0, 0, 0.5f, 1.0f);
    });
    UpdateObjects();
    UpdateObjects();
    segments = Segments(kBeamHeavy);
    ASSERT_FALSE(segments.empty());
    EXPECT_NEAR(segments.back()->GetY(), blocked ? -2.0f : -10.0f, 1e-4f);
    EXPECT_EQ(HitObjects().size(), segments.size()) << "every heavy segment hurts";
    DestroyAllObjects();
  }
}

TEST_F(EnemyBeam, HeavyBeamsRifleBoxesKillWhatTheyCrossOncePerFrame) {
  // Straight down through the play plane, wide and at full power: a ring of
  // rifle boxes around it where it crosses the plane.
  Firer([](Probe&) {
    new CEneyBeam(nullptr, nullptr, kBeamHeadHeavy, 0.0f, 8.0f, 3.0f, 0.5f, 0.0f, 0.0f, 0, 0, 2.0f, 1.0f);
  });
  const ObjectRef<> weak(Target({0.0f, 0.0f, 5.0f}, 40));
  Probe* tough = Target({2.0f, 0.0f, 3.0f}, 100);
  tough->armour = 8;
  Probe* blocker = Target({-2.0f, 0.0f, 3.0f}, 10, kHitBlocks);
  Probe* aside = Target({6.0f, 0.0f, 3.0f}, 10);
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEnemyPlayerBusterRifleHitCheck>(), 10u + 8u)
      << "one on each of the ten segments, and the ring";
  const CEneyBeamHitObject* crossing = nullptr;
  for (CEneyBeamHitObject* h : HitObjects()) {
    EXPECT_EQ(h->hitFlags.blastHit, kHitBlocks) << "blocks the ship's blasts";
    if (std::fabs(h->GetY()) < 1e-4f) crossing = h;
  }
  ASSERT_NE(crossing, nullptr);
  EXPECT_EQ(BoxesOn(crossing), 8u);

  UpdateObjects();  // the boxes made last frame collide
  EXPECT_EQ(weak.Live(), nullptr) << "killed (and deleted by the pass)";
  EXPECT_EQ(tough->life, 100 - 40) << "once, however many boxes touch it";
  EXPECT_EQ(tough->hitFlash, 0) << "flashed and drawn";
  EXPECT_EQ(blocker->life, 10);
  EXPECT_EQ(aside->life, 10);
  EXPECT_EQ(gSoundEffectRequests[kSeShotHit].playRequest, 1);
  UpdateObjects();
  EXPECT_EQ(tough->life, 100 - 80);
}

// A heavy beam grows down to the ground (-10), from as high as the satellite
// cannon's muzzle too, and raises dust there; one that never meets the
// ground still ends.
TEST_F(EnemyBeam, HeavyBeamAtTheGroundRaisesDustAndEndsThere) {
  struct Case {
    const char* what;
    float muzzle;
    float rotationX;
    int32_t lastIndex;
    float lastHeight;
  };
  const Case cases[] = {
      {"down from 8: at 8, 6, ... -10", 8.0f, 0.5f, 9, -10.0f},
      {"down from the satellite cannon's muzzle", 179.0f, 0.5f, 95, -11.0f},
      {"up, meeting nothing", 0.0f, -0.5f, kHeavyBeamLastIndex, 2.0f * kHeavyBeamLastIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Firer([&c](Probe&) {
      new CEneyBeam(nullptr, nullptr, kBeamHeadHeavy, 0.0f, c.muzzle, 0.0f, c.rotationX, 0.0f, 0.0f, 0, 0, 1.0f, 0.5f);
    });
    int32_t flashes = 0;
    for (int frame = 0; frame < 8; ++frame) {
      UpdateObjects();
      flashes = static_cast<int32_t>(harness::CountObjects<CEnemyEffectCommonParent>(kHolderBurnFlash));
    }
    const CEneyBeam* last = nullptr;
    for (const CEneyBeam* s : Segments(kBeamHeavy))
      if (last == nullptr || s->index > last->index) last = s;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->index, c.lastIndex);
    EXPECT_NEAR(last->GetY(), c.lastHeight, 1e-3f);
    EXPECT_EQ(Segments(kBeamHeavy).size(), static_cast<size_t>(c.lastIndex + 1)) << "one beam a frame";
    const bool ground = c.lastHeight <= -10.0f;
    EXPECT_EQ(flashes >= 1, ground) << "a burn flash where it meets the ground";
    EXPECT_EQ(harness::CountObjects<CEnemyEffectCommonParent>(kHolderBurnMark) >= 3u, ground);
    DestroyAllObjects();
  }
}

// Where a heavy beam meets the ground: a burn flash every frame, a ring
// turned flat when the frame counter is a multiple of 8, and three burn
// marks (left, behind, right) when it is a multiple of 4.
TEST_F(EnemyBeam, GroundDustComesOnTheFrameCountersBeat) {
  Firer([](Probe&) {
    new CEneyBeam(nullptr, nullptr, kBeamHeadHeavy, 0.0f, 8.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0, 0, 1.0f, 0.5f);
  });
  for (int frame = 0; frame < 12; ++frame) UpdateObjects();  // down to the ground
  std::vector<int32_t> flashes, rings, marks;
  for (int32_t counter = 17; counter <= 32; ++counter) {
    gFrameCounter = counter;
    const harness::Snapshot<CEnemyEffectCommonParent> before;
    UpdateObjects();
    const size_t flash = before.New(harness::OfKind{kHolderBurnFlash}).size();
    const size_t ring = before.New(harness::OfKind{kHolderRingTilted}).size();
    const size_t mark = before.New(harness::OfKind{kHolderBurnMark}).size();
    if (flash > 0) flashes.push_back(counter);
    if (ring > 0) rings.push_back(counter);
    if (mark > 0) marks.push_back(counter);
    EXPECT_LE(flash, 1u) << "frame counter " << counter;
    EXPECT_LE(ring, 1u) << "frame counter " << counter;
    EXPECT_TRUE(mark == 0 || mark == 3) << "frame counter " << counter << ": " << mark << " burn marks";
  }
  gFrameCounter = 0;
  std::vector<int32_t> every;
  for (int32_t counter = 17; counter <= 32; ++counter) every.push_back(counter);
  EXPECT_EQ(flashes, every) << "the frame counters of its burn flashes";
  EXPECT_EQ(rings, (std::vector<int32_t>{24, 32})) << "the frame counters of its flat rings";
  EXPECT_EQ(marks, (std::vector<int32_t>{20, 24, 28, 32})) << "the frame counters of its burn marks";
}

TEST_F(EnemyBeam, HeadsGlintInFrontOfTheCameraUnlessEffectsAreSimple) {
  const int32_t previous = GetSetting(SystemSetting::kEffectSimple);
  for (int32_t simple : {0, 1}) {
    SCOPED_TRACE(simple);
    SetSetting(simple, SystemSetting::kEffectSimple);
    new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, 0.0f, 1.0f, 0, 4, 0.5f, 0.5f);
    UpdateObjects();
    EXPECT_EQ(harness::CountObjects<CLensFlare>(kFlareSpawnerOutward), simple == 0 ? 1u : 0u);
    DestroyAllObjects();
  }
  SetSetting(previous, SystemSetting::kEffectSimple);
}

// The head lives two updates, so two glints stand at the muzzle each frame:
// both are made (the objects are the game's), only one is drawn, as bright
// as the two screened over each other.
TEST_F(EnemyBeam, TwoHeadsAtTheMuzzleDrawOneGlint) {
  constexpr int kBrightWord = 30;  // where a flare keeps its brightness
  Firer([](Probe&) { new CEneyBeam(nullptr, nullptr, kBeamHead, 0.0f, 0.0f, 0.0f, 1.0f, 0, 4, 0.5f, 0.5f); });
  for (int frame = 0; frame < 4; ++frame) {
    drawn.Clear();
    UpdateObjects();
  }
  size_t sprites = 0;
  for (CLensFlare* f : harness::FindObjects<CLensFlare>()) {
    if (!f->IsDead() && f->kind == kFlareSpriteOutward) {
      ++sprites;
      EXPECT_EQ(f->workInt[kBrightWord], 96) << "the game's record of its brightness stays";
    }
  }
  EXPECT_EQ(sprites, 6u);
  std::vector<uint32_t> glint;
  for (const DrawnSprite& d : drawn.sprites) {
    if (d.block.scaleX > 0.0f) glint.push_back(d.block.diffuse);
  }
  EXPECT_EQ(glint, std::vector<uint32_t>(3, 0xFF9C9C9Cu));
}

}  // namespace
}  // namespace combat_test
