// Explosions, the debris they throw and the ring holders they leave: how
// long each lives, what the giant blast makes and when, and what the
// simple-effects setting takes away.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "game/camera/Camera.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/effects/EnemySplinter.h"
#include "game/objects/Random.h"
#include "game/save/EffectSettings.h"
#include "game/scenery/LensFlare.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test::explosion_test {
namespace {

using Explosions = CombatWorld;

// Returns a raw pointer that the tests never delete themselves. The object goes through
// DeleteDeadObjects or DestroyAllObjects, so a test that runs on past its end has to watch it
// through an ObjectRef instead of the pointer.
CEnemyExplode* Explode(int32_t kind, plat::Vector3 at = {0, 0, 0}) {
  return new CEnemyExplode(kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
}

// Runs object passes until the object is gone; the frame counter value of
// the move that ended it (the first move is frame 0).
template <class T>
int EndFrame(T* object, int limit = 400) {
  // The reference turns false once the object is deleted, so the loop can notice the end without
  // touching the dead pointer.
  ObjectRef<T> ref(object);
  for (int moves = 1; moves <= limit; ++moves) {
    UpdateObjects();
    DeleteDeadObjects();
    // An object that goes in the very first pass gives 0, and one that goes in the 60th gives 59.
    // Passes made before the call are not counted, so callers that already ran some have to add
    // them.
    if (!ref) return moves - 1;
  }
  // The object outlived the limit, so -1 cannot be mistaken for an end frame.
  return -1;
}

// Objects of a class in both lists, alive, that pass the test.
template <class T>
int Count(const std::function<bool(const T&)>& test) {
  // Dead objects stay in the lists until DeleteDeadObjects runs, so they are filtered out here,
  // and the count is the same before and after that call.
  int n = 0;
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list) {
      const auto* t = dynamic_cast<const T*>(o);
      n += t != nullptr && !t->IsDead() && test(*t) ? 1 : 0;
    }
  }
  return n;
}

// Explosions of a kind made in the last pass: they have moved once.
int NewExplosions(int32_t kind) {
  // The kind's move counter in workInt[0] reads 1 only after one move. The count therefore has to
  // be taken once after each pass: a pass later the same explosions read 2 and are missed.
  return Count<CEnemyExplode>([kind](const CEnemyExplode& e) { return e.Kind() == kind && e.workInt[0] == 1; });
}

// Sets the simple-effects setting for one scope. The destructor puts the former value back even
// when a failed ASSERT leaves the test early, so later tests don't inherit it.
class SimpleEffects {
 public:
  explicit SimpleEffects(int32_t value) : previous_(GetSetting(SystemSetting::kEffectSimple)) {
    SetSetting(value, SystemSetting::kEffectSimple);
  }
  ~SimpleEffects() { SetSetting(previous_, SystemSetting::kEffectSimple); }

 private:
  int32_t previous_;
};

TEST_F(Explosions, PictureKindsEndOnTheirFrame) {
  // Kind 1's starting speed is drawn: over many draws it ends between
  // frames 20 and 24, and reaches both ends.
  std::set<int> kind1Ends;
  // Each explosion is run to its end before the next is made. The seeds are fixed, so the set is
  // the same on each run, but the range must stay wide enough to draw both end frames.
  for (uint32_t seed = 0; seed < 64; ++seed) {
    gGameRandom = LcgRandom(seed);
    kind1Ends.insert(EndFrame(Explode(kExplosionSmall)));
  }
  // The set is ordered, so its first and last elements are the shortest and the longest life.
  EXPECT_EQ(*kind1Ends.begin(), 20);
  EXPECT_EQ(*kind1Ends.rbegin(), 24);

  struct Case {
    int32_t kind;
    int endFrame;
  };
  for (const Case c :
       {Case{kExplosionLarge, 59}, Case{kExplosionGlow, 10}, Case{kExplosionGiantGlow, 172}, Case{kExplosionBurst, 7},
        Case{kExplosionBlast, 7}, Case{kExplosionBigRings, 12}, Case{kExplosionGiant, 180}}) {
    SCOPED_TRACE(c.kind);
    // Reseeding for each case keeps an end frame independent of the draws made by the cases before
    // it.
    gGameRandom = LcgRandom(3);
    EXPECT_EQ(EndFrame(Explode(c.kind)), c.endFrame);
    // EndFrame waits only for the explosion itself; whatever it spawned may still be listed and
    // would be carried into the next case.
    DestroyAllObjects();
  }
  // The empty kinds stay until they leave the field or the lists are cleared.
  EXPECT_EQ(EndFrame(Explode(kExplosionSoundOnly), 200), -1);
}

TEST_F(Explosions, RockBlastVariantsLastFortyAndThirtyFiveFrames) {
  std::set<int32_t> seen;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    gGameRandom = LcgRandom(seed);
    auto* rock = Explode(kExplosionRock);
    ObjectRef<CEnemyExplode> ref(rock);
    UpdateObjects();
    // The variant is read after the first move and copied, because the object no longer exists
    // when the expectation below compares it.
    const int32_t variant = ref->workInt[29];
    seen.insert(variant);
    // The pass above was frame 0, so EndFrame's own count starts one frame late. An end on frame
    // 40 is its 40th pass, which it returns as 39, and the added 1 makes it 40 again.
    EXPECT_EQ(EndFrame(rock) + 1, variant == 0 ? 40 : 35) << seed;
  }
  // Eight seeds have to produce both variants, and no third one.
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
}

TEST_F(Explosions, GiantGlowCountsTwoAFrame) {
  auto* glow = Explode(kExplosionGiantGlow);
  ObjectRef<CEnemyExplode> ref(glow);
  // The counter gains two on each move, so 30 moves are reached when workInt[0] is 60. The helper
  // only runs forward, so the calls below must ask for rising numbers of moves.
  const auto brightAfter = [&](int moves) {
    while (glow->workInt[0] < 2 * moves) UpdateObjects();
    return ref->workInt[30];
  };
  EXPECT_EQ(brightAfter(30), 255);  // holds for 30 frames
  EXPECT_EQ(brightAfter(31), 254);
  // 30 frames after the hold, at one each: 255 - 30 = 225.
  EXPECT_EQ(brightAfter(60), 225);  // one a frame for the next 30
  EXPECT_EQ(brightAfter(61), 223);  // then two
  // The drawn colour is the same brightness scaled to the range 0 to 1.
  EXPECT_FLOAT_EQ(ref->billboardBlock.colour1[0], 223.0f / 255.0f);
}

TEST_F(Explosions, DarkPuffsStayUnseenUntilTheirFrameAndNeverPass192) {
  struct Case {
    int32_t kind;
    int firstSeen;
    int32_t brightest;
  };
  for (const Case c : {Case{kExplosionSmoke, 16, 192}, Case{kExplosionSmallSmoke, 6, 120}}) {
    SCOPED_TRACE(c.kind);
    auto* puff = Explode(c.kind);
    ObjectRef<CEnemyExplode> ref(puff);
    int firstSeen = -1;
    int32_t brightest = 0;
    for (int frame = 0; ref; ++frame) {
      // Emptied before each pass so that the recorded billboards are those of this frame alone.
      drawn.Clear();
      UpdateObjects();
      DeleteDeadObjects();
      // The pass in which the puff goes is left out, since the checks below read the puff and
      // expect its billboard.
      if (!ref) break;
      ASSERT_EQ(drawn.billboards.size(), 1u);
      // Subtractive blending darkens by the colour given. A grey of 0 takes nothing away, so the
      // puff is drawn from its first frame and yet unseen until the grey rises.
      EXPECT_EQ(drawn.billboards[0].block.blendMode, zet::kBlendSubtract);
      const float grey = drawn.billboards[0].block.colour1[0];
      if (grey > 0.0f && firstSeen < 0) firstSeen = frame;
      brightest = std::max(brightest, ref->workInt[30]);
    }
    EXPECT_EQ(firstSeen, c.firstSeen);
    EXPECT_EQ(brightest, c.brightest);
  }
}

TEST_F(Explosions, GiantBlastSpreadsItsBlastsFlaresAndShakesTheCamera) {
  gGameRandom = LcgRandom(11);
  gCameraShake = 0;
  auto* giant = Explode(kExplosionGiant, {1.0f, 0.0f, 2.0f});
  ObjectRef<CEnemyExplode> ref(giant);
  std::vector<int> spawnFrames;
  std::vector<int> silentFrames;
  std::set<float> flareLevels;
  // Starts at 0, so the first nonzero radius counts as a change and records frame 0.
  float radius = 0.0f;
  for (int frame = 0; ref; ++frame) {
    UpdateObjects();
    DeleteDeadObjects();
    if (frame == 0) {
      EXPECT_EQ(gCameraShake, 60);
      // 128 shards and a ring of 32.
      EXPECT_EQ(Count<CEnemySplinterBB>([](const CEnemySplinterBB& s) { return s.kind == kSplinterExplosion; }), 128);
      EXPECT_EQ(Count<CEnemySplinterBB>([](const CEnemySplinterBB& s) { return s.kind == kSplinterRing; }), 32);
      EXPECT_EQ(NewExplosions(kExplosionBlastNoDebris), 16);
      EXPECT_EQ(Count<CEnemyExplode>([](const CEnemyExplode& e) { return e.Kind() == kExplosionGiantGlow; }), 1);
    }
    if (ref) {
      // A changed radius is taken as the sign of a new round of blasts. Frame 1 leaves it alone;
      // from frame 2 it grows by 0.25 a frame, so frame 8 gives 2.0 and the last round, on frame
      // 119, gives 29.75.
      if (ref->workFloat[10] != radius) {
        spawnFrames.push_back(frame);
        radius = ref->workFloat[10];
        if (frame >= 2) {
          EXPECT_FLOAT_EQ(radius, 0.25f * static_cast<float>(frame)) << frame;
        }
      }
    }
    // Stands outside the check on the giant because the blasts are objects of their own and are
    // counted from the lists.
    if (NewExplosions(kExplosionBlastSilent) > 0) silentFrames.push_back(frame);
    for (CEnemyGlobal* o : gObjectListA) {
      const auto* flare = dynamic_cast<const CLensFlare*>(o);
      // The set keeps distinct intensities, so a level that repeats adds nothing.
      if (flare != nullptr && flare->kind == kFlareSpawner) flareLevels.insert(flare->intensity);
    }
    // Stops the loop if the giant never ends.
    ASSERT_LT(frame, 400);
  }
  std::vector<int> expectedSpawns{0};
  for (int f = 2; f < 120; ++f) expectedSpawns.push_back(f);
  EXPECT_EQ(spawnFrames, expectedSpawns);
  std::vector<int> expectedSilent;
  for (int f = 31; f <= 59; ++f) expectedSilent.push_back(f);
  EXPECT_EQ(silentFrames, expectedSilent);
  // As many different levels as there are passes from frame 0 to frame 180, on which the giant
  // ends.
  EXPECT_EQ(flareLevels.size(), 181u);
}

// The composites hand their debris, sparks and streaks to the cosmetic
// generator's users, but their own draws stay on the gameplay one, and
// their number never depends on the setting.
TEST_F(Explosions, SimpleEffectsLeaveTheGameplayGeneratorAsItWas) {
  uint32_t after[2] = {};
  for (const int32_t simple : {0, 1}) {
    SCOPED_TRACE(simple);
    SimpleEffects setting(simple);
    // Both rounds start from the same seed, so a single extra or missing gameplay draw in one of
    // them leaves a different final state.
    gGameRandom = LcgRandom(5);
    for (const int32_t kind :
         {kExplosionBurst, kExplosionBlast, kExplosionBig, kExplosionBigRings, kExplosionRockBurst, kExplosionGiant}) {
      Explode(kind);
    }
    // Long enough for the giant, which needs 181 passes, to make all its draws.
    for (int i = 0; i < 200; ++i) {
      UpdateObjects();
      DeleteDeadObjects();
    }
    after[simple] = gGameRandom.State();
    DestroyAllObjects();
  }
  EXPECT_EQ(after[0], after[1]);
}

// What "EFFECT_SIMPLE" 1 takes away as it is made, beyond the common
// effects: shards, flares and ground marks go; rock fragments, rings and
// glow anchors stay.
TEST_F(Explosions, SimpleEffectsTable) {
  // One followed object serves each holder in both rounds; no pass runs in this test, so it is
  // never moved or removed.
  auto& followed = *new core_test::Probe("followed");
  followed.life = 1;
  followed.glowLevel = 1;
  struct Case {
    const char* name;
    // A function rather than a finished object, because the setting has to be in force while the
    // constructor runs.
    std::function<CEnemyGlobal*()> make;
    bool removed;
  };
  const auto holder = [&followed](int32_t kind) {
    return [kind, &followed]() -> CEnemyGlobal* {
      return new CEnemyEffectCommonParent(&followed, kind, 0, 0, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0);
    };
  };
  const Case cases[] = {
      {"shard", [] { return new CEnemySplinterBB(kSplinterExplosion, 0, 0, 0, 0, 0, 0); }, true},
      {"ring shard", [] { return new CEnemySplinterBB(kSplinterRing, 0, 0, 0, 0, 0, 0); }, true},
      {"rock fragment", [] { return new CEnemySplinter(0, 0, 0, 0, 0, 0); }, false},
      {"flare", [] { return new CLensFlare(0, nullptr, kFlareSpawner, 400, 300, 0, 1.0f); }, true},
      {"explosion", [] { return Explode(kExplosionSmall); }, false},
      {"ring", holder(kHolderRing), false},
      {"glow anchor", holder(kHolderGlowAnchor), false},
      {"burn mark", holder(kHolderBurnMark), true},
      {"burn flash", holder(kHolderBurnFlash), false},
      {"ripple", holder(kHolderRipple), true},
      {"track mark", holder(kHolderTrackMark), true},
      {"free track mark", holder(kHolderTrackMarkFree), true},
  };
  for (const int32_t simple : {0, 1}) {
    SimpleEffects setting(simple);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (simple ? " simple" : ""));
      CEnemyGlobal* made = c.make();
      ASSERT_NE(made, nullptr);
      // No pass comes between making and checking, so a dead object was given up in its
      // constructor. It can still be read, as DeleteDeadObjects is not called here.
      EXPECT_EQ(made->IsDead(), simple == 1 && c.removed);
    }
  }
}

TEST_F(Explosions, RingSegmentsAndTheirHolderEndTogether) {
  for (const int32_t kind : {kHolderRing, kHolderRingTilted, kHolderRingDim}) {
    SCOPED_TRACE(kind);
    auto* ring = new CEnemyEffectCommonParent(nullptr, kind, 0, 0, 0, 0, 0, 0, 0.5f, 2, 0, 0, 0);
    ObjectRef<CEnemyEffectCommonParent> ref(ring);
    // The dim ring builds its circle from a segment kind of its own; the other two share one.
    const int32_t segmentKind = kind == kHolderRingDim ? kEffectRingSegmentDim : kEffectRingSegment;
    const auto segments = [segmentKind] {
      return Count<CEnemyEffectCommon>([segmentKind](const CEnemyEffectCommon& e) { return e.kind == segmentKind; });
    };
    UpdateObjects();
    EXPECT_EQ(segments(), 32);
    // All 32 finish in the same frame; the holder, moved before them, sees
    // it in the next one and goes, long before its own 180-frame limit.
    int segmentsGone = -1;
    int holderGone = -1;
    // The bound lies beyond the holder's own limit. If the holder never goes, holderGone stays -1
    // and the comparison after the loop fails.
    for (int frame = 1; holderGone < 0 && frame < 200; ++frame) {
      UpdateObjects();
      DeleteDeadObjects();
      const int n = segments();
      EXPECT_TRUE(n == 0 || n == 32) << frame << ": " << n;
      if (n == 0 && segmentsGone < 0) segmentsGone = frame;
      if (!ref) holderGone = frame;
    }
    EXPECT_EQ(holderGone, segmentsGone + 1);
    EXPECT_LT(holderGone, 60);
  }
}

TEST_F(Explosions, ShardsLiveTo120AndOneInSixteenBurnsLeavingTwoExplosionsEverySecondFrame) {
  int burning = 0;
  int tried = 0;
  uint32_t burningSeed = 0;
  for (uint32_t seed = 0; seed < 256; ++seed) {
    // Whether a shard burns is drawn from the cosmetic generator, so the seed decides it and the
    // same seed can bring a burning shard back below.
    gCosmeticRandom = LcgRandom(seed);
    auto* shard = new CEnemySplinterBB(kSplinterExplosion, 0, 0, 0, 0, 0, 0);
    UpdateObjects();
    ++tried;
    if (shard->Burning()) {
      ++burning;
      // Keeps the last seed that burned.
      burningSeed = seed;
    }
    DestroyAllObjects();
  }
  // One in sixteen of 256 is 16; the bounds accept 9 to 31.
  EXPECT_GT(burning, tried / 32);
  EXPECT_LT(burning, tried / 8);

  // A burning shard kept on the field: 121 frames, 122 trailing explosions.
  gCosmeticRandom = LcgRandom(burningSeed);
  auto* shard = new CEnemySplinterBB(kSplinterExplosion, 0, 0, 0, 0, 0, 0);
  ObjectRef<CEnemySplinterBB> ref(shard);
  int trail = 0;
  int frame = 0;
  for (; ref; ++frame) {
    UpdateObjects();
    trail += NewExplosions(kExplosionSpark) + NewExplosions(kExplosionSmallSmoke);
    DeleteDeadObjects();
    ASSERT_LT(frame, 200);
  }
  // The loop adds one after the final pass too, so 121 means frames 0 to 120. The even ones among
  // them are 61, and two explosions on each make the 122 below.
  EXPECT_EQ(frame, 121);
  EXPECT_EQ(trail, 122);
}

TEST_F(Explosions, ShardsFallAndStopSpinningOnlyWhileTheSceneSaysSo) {
  for (const uint8_t falling : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(falling);
    // Set before the shard is made and kept for all its moves.
    gDebrisFallFlag = falling;
    auto* shard = new CEnemySplinterBB(kSplinterRing, 0, 0, 0, 0.1f, 0.0f, 0.0f);
    const float spin = shard->yawVelocity;
    for (int i = 0; i < 60; ++i) UpdateObjects();
    if (falling == 1) {
      EXPECT_LT(shard->GetY(), -5.0f);
      EXPECT_LT(shard->GetZ(), 0.0f);
      EXPECT_LT(shard->velocityX, 0.1f);
      // The spin loses a twentieth on each of the 60 moves, which leaves about 4.6 percent of it.
      EXPECT_NEAR(shard->yawVelocity, spin * std::pow(0.95f, 60.0f), 1e-5f);
    } else {
      EXPECT_EQ(shard->GetY(), 0.0f);
      // Exact comparisons, because with the flag at 0 these values must not be touched at all.
      EXPECT_EQ(shard->velocityX, 0.1f);
      EXPECT_EQ(shard->yawVelocity, spin);
    }
    DestroyAllObjects();
  }
  // The flag is global and would otherwise stay at 1 for later tests. The checks above are
  // EXPECTs, which don't leave the test early, so this line is reached.
  gDebrisFallFlag = 0;
}

TEST_F(Explosions, ShardsShrinkFromFrame61AndRockFragmentsVanishAt64) {
  auto* shard = new CEnemySplinterBB(kSplinterExplosion, 0, 0, 0, 0, 0, 0);
  const float start = shard->billboardBlock.quadScale;
  // These passes are frames 0 to 60, the last with the full size; the 34 that follow are frames 61
  // to 94.
  for (int i = 0; i < 61; ++i) UpdateObjects();
  EXPECT_EQ(shard->billboardBlock.quadScale, start);
  for (int i = 0; i < 34; ++i) UpdateObjects();
  EXPECT_EQ(shard->billboardBlock.quadScale, 0.005f);

  auto* rock = new CEnemySplinter(0, 0, 0, 0, 0, 0);
  for (int i = 0; i < 45; ++i) UpdateObjects();
  EXPECT_NEAR(rock->modelBlock.scale, 0.1f, 1e-6f);
  // The 45 passes above were frames 0 to 44, so EndFrame's first pass is frame 45. It returns 19
  // for the end, and 19 + 45 = 64.
  EXPECT_EQ(EndFrame(rock) + 45, 64);
}

}  // namespace
}  // namespace combat_test::explosion_test
