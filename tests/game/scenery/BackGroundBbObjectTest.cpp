/*
 * Pins down how BackGroundBbObject001 behaves for its kinds: what the constructor sets, what is
 * drawn from frame to frame and when the object ends. A test builds a Probe as the parent piece,
 * hangs the billboard on it and runs Pass, which updates the objects once and returns the
 * billboard drawn. ObjectRef serves where a test asks whether an object has ended. Scene, phase
 * and random generator are globals, set before the object or pass that is to read them, and loops
 * that run passes call DestroyAllObjects so that one case's objects do not reach the next.
 */
#include <cstdint>

#include "engine/render/SceneLighting.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Random.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;
using harness::FindObject;
using harness::FindObjects;

// A background piece: a model-less 3D object at (x, 0, z) whose world
// matrix the sink writes when it draws.
class Backdrop : public CombatWorld {
 protected:
  Probe* MakePiece(float x = 0.0f, float z = 0.0f) {
    auto* piece = new Probe("piece");
    piece->model = core_test::FakeModel();
    piece->modelBlock.x = x;
    piece->modelBlock.z = z;
    piece->destructionClass = kDestroyLivesOn;
    return piece;
  }

  // The billboard this pass drew, or null.
  const zet::BillboardDrawBlock* Pass() {
    // Clearing first keeps out what an earlier pass drew. The pointer leads into drawn, so use it
    // only until the next call; with several billboards the last one is returned.
    drawn.Clear();
    UpdateObjects();
    return drawn.billboards.empty() ? nullptr : &drawn.billboards.back().block;
  }

  // Adding 0.5 rounds to the nearest step; a plain cast could turn 247 / 255 * 255 into 246 when
  // the float falls just short.
  static int Brightness(const zet::BillboardDrawBlock& b) { return static_cast<int>(b.colour1[0] * 255.0f + 0.5f); }
};

TEST_F(Backdrop, ConstructionRowsPickSheetBlendSizeAndLinks) {
  struct Case {
    int32_t kind;
    int slot, cell, blend;
    float scale;
    int32_t fog;
    bool owned;  // the piece is also its owner
    float alpha;
  };
  // The constructor is given cell 7 and size 2.5 for each row. Only the lamp kinds are expected to
  // take the cell; the pulsing ones take the size as their scale, kBgLamp a fortieth of it (2.5 /
  // 40 = 0.0625), and the puffs and the glow have scales of their own.
  const Case cases[] = {
      {kBgPuff, 101, 0, zet::kBlendScreen, 1.0f, 0, true, 1.0f},
      {kBgPuffSmall, 101, 0, zet::kBlendScreen, 1.0f, 0, true, 1.0f},
      {kBgPuffLong, 101, 0, zet::kBlendScreen, 1.0f, 0, true, 1.0f},
      {kBgLamp, 33, 7, zet::kBlendAddNoDepth, 0.0625f, 1, false, 1.0f},
      {kBgPulseLamp, 33, 7, zet::kBlendAddNoDepth, 2.5f, 1, false, 1.0f},
      {kBgPulseLampAdd, 33, 7, zet::kBlendAdd, 2.5f, 1, false, 1.0f},
      {kBgGlow, 101, 0, zet::kBlendAlpha, 12.0f, 0, true, 0.0f},
  };
  // No pass runs here, so the values are the constructor's own and the objects of earlier cases do
  // not disturb them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Probe* piece = MakePiece();
    auto* bb = new BackGroundBbObject001(piece, c.kind, 1.0f, 2.0f, 3.0f, 7, 2.5f);
    EXPECT_EQ(bb->pattern, CombatSink::Fake<zet::CzetTexture>(c.slot));
    EXPECT_EQ(bb->billboardBlock.patternCell, c.cell);
    EXPECT_EQ(bb->billboardBlock.blendMode, c.blend);
    EXPECT_EQ(bb->billboardBlock.scaleX, c.scale);
    EXPECT_EQ(bb->billboardBlock.scaleY, c.scale);
    EXPECT_EQ(bb->billboardBlock.fog, c.fog);
    EXPECT_EQ(bb->billboardBlock.colour1[3], c.alpha);
    EXPECT_EQ(bb->billboardBlock.x, 1.0f);
    EXPECT_EQ(bb->billboardBlock.z, 3.0f);
    EXPECT_EQ(GetParent(bb), piece);
    EXPECT_EQ(GetOwner(bb), c.owned ? piece : nullptr);
    EXPECT_EQ(bb->updateMode, 1);
  }
}

TEST_F(Backdrop, KindAboveSevenOnlyHangsOnItsParent) {
  Probe* piece = MakePiece();
  ObjectRef<BackGroundBbObject001> bb(new BackGroundBbObject001(piece, 8, 1.0f, 2.0f, 3.0f, 0, 1.0f));
  EXPECT_EQ(GetParent(bb.Get()), piece);
  for (int pass = 0; pass < 5; ++pass) EXPECT_EQ(Pass(), nullptr);
  EXPECT_TRUE(bb.LiveObject());
}

TEST_F(Backdrop, WithoutAParentItEndsInItsFirstFrame) {
  ObjectRef<BackGroundBbObject001> bb(new BackGroundBbObject001(nullptr, kBgLamp, 0.0f, 0.0f, 0.0f, 0, 1.0f));
  EXPECT_EQ(Pass(), nullptr);
  EXPECT_FALSE(bb);
}

TEST_F(Backdrop, PuffsBurnThroughTheSheetAndEndByTheirFrameCount) {
  struct Row {
    int frame, cell, brightness;
  };
  struct Case {
    int32_t kind;
    int lastFrame;  // the last frame drawn; the next pass ends it
    std::vector<Row> rows;
  };
  // The rows fit a fade that starts at frame 12: brightness 255 - 8 * (frame - 12), so 247 at 13
  // and 15 at 42, held at 0 from 44; cell (frame - 12) / 2, so 1 at 14 and 15 at 42, held at 15.
  // kBgPuffLong stays on cell 0 and goes on drawing at brightness 0 until frame 120.
  const Case cases[] = {
      {kBgPuff, 44, {{0, 0, 255}, {12, 0, 255}, {13, 0, 247}, {14, 1, 239}, {42, 15, 15}, {43, 15, 7}, {44, 15, 0}}},
      {kBgPuffSmall, 44, {{12, 0, 255}, {13, 0, 247}, {42, 15, 15}, {44, 15, 0}}},
      {kBgPuffLong, 120, {{13, 0, 247}, {42, 0, 15}, {44, 0, 0}, {120, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ObjectRef<BackGroundBbObject001> puff(new BackGroundBbObject001(MakePiece(), c.kind, 0.0f, 0.0f, 0.0f, 0, 1.0f));
    size_t row = 0;
    for (int frame = 0; frame <= c.lastFrame; ++frame) {
      const zet::BillboardDrawBlock* b = Pass();
      ASSERT_NE(b, nullptr) << frame;
      // Rows have to be in frame order, as the cursor waits for the next one; the count after the
      // loop catches a row never reached.
      if (row < c.rows.size() && c.rows[row].frame == frame) {
        EXPECT_EQ(b->patternCell, c.rows[row].cell) << frame;
        EXPECT_EQ(Brightness(*b), c.rows[row].brightness) << frame;
        EXPECT_EQ(b->colour1[3], 1.0f);
        ++row;
      }
    }
    EXPECT_EQ(row, c.rows.size());
    EXPECT_EQ(Pass(), nullptr);
    EXPECT_FALSE(puff);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, PuffGrowsTowardsItsRandomSizeAndDriftsDownTheParent) {
  struct Case {
    int32_t kind;
    float size, spreadDivisor;
  };
  const Case cases[] = {{kBgPuff, 5.0f, 10.0f}, {kBgPuffSmall, 0.2f, 100.0f}, {kBgPuffLong, 5.0f, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gGameRandom = LcgRandom(4242);
    // A second generator with the same seed foretells the draw, and equal states later show that
    // no further draw was taken.
    LcgRandom expected(4242);
    // The remainder is 0 to 29, so kBgPuff aims at 5.0 to 7.9, kBgPuffSmall at 0.2 to 0.49 and
    // kBgPuffLong at 5.0 to 5.29.
    const float target = c.size + static_cast<float>(expected.Next() % 30) / c.spreadDivisor;
    Probe* piece = MakePiece(3.0f, 4.0f);
    new BackGroundBbObject001(piece, c.kind, 1.0f, 0.5f, 2.0f, 0, 1.0f);
    const zet::BillboardDrawBlock* b = Pass();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->scaleX, 1.0f + (target - 1.0f) / 5.0f);
    EXPECT_EQ(b->scaleY, b->scaleX);
    // One gameplay draw, in the first frame only.
    EXPECT_EQ(gGameRandom.State(), expected.State());
    // Each frame closes a fifth of the gap, so 40 passes in all leave 0.8 to the 40th, about
    // 0.00013 of it. From a gap of at most 6.9 that is 0.0009, just inside the tolerance: fewer
    // passes could fail.
    for (int frame = 1; frame < 40; ++frame) b = Pass();
    EXPECT_NEAR(b->scaleX, target, 1e-3f);
    EXPECT_EQ(gGameRandom.State(), expected.State());
    // The anchor sinks 0.1 a frame; the piece's position is added.
    EXPECT_NEAR(b->x, 4.0f, 1e-5f);
    EXPECT_NEAR(b->y, 0.5f, 1e-5f);
    EXPECT_NEAR(b->z, 4.0f + 2.0f - 4.0f, 1e-4f);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, PuffBehindTheCameraIsMirroredThroughItsParent) {
  // The camera looks from (0, 18, -2) at the origin: (0, 30, -10) lies behind it.
  struct Case {
    int32_t kind;
    float y, z;
  };
  // Only kBgPuff is expected to be mirrored; the piece stands at the origin, so that negates the
  // anchor's y and z.
  const Case cases[] = {{kBgPuff, -30.0f, 10.0f}, {kBgPuffSmall, 30.0f, -10.0f}, {kBgPuffLong, 30.0f, -10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    new BackGroundBbObject001(MakePiece(), c.kind, 0.0f, 30.0f, -10.0f, 0, 1.0f);
    const zet::BillboardDrawBlock* b = Pass();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->y, c.y);
    // The first pass already drifts by 0.1, after the mirroring: 10 - 0.1 = 9.9, where drifting
    // first would give 10.1.
    EXPECT_FLOAT_EQ(b->z, c.z - 0.1f);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, LampsBlinkOrPulse) {
  struct Case {
    int32_t kind;
    std::vector<std::pair<int, int>> brightness;  // frame, value
  };
  // From frame 64 the value rises 4 a frame to 4 * 48 = 192 at 112, holds through 127, falls from
  // 128 and is back at 0 by 176; 193 repeats 65, a period of 128 frames.
  const std::vector<std::pair<int, int>> pulse = {{0, 0},     {64, 0},    {65, 4},  {66, 8},  {111, 188}, {112, 192},
                                                  {127, 192}, {128, 188}, {176, 0}, {192, 0}, {193, 4}};
  const Case cases[] = {
      {kBgLamp, {{0, 128}, {1, 96}, {2, 128}, {3, 96}, {200, 128}, {201, 96}}},
      {kBgPulseLamp, pulse},
      {kBgPulseLampAdd, pulse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    new BackGroundBbObject001(MakePiece(2.0f, -1.0f), c.kind, 0.5f, 0.0f, 0.5f, 3, 1.5f);
    size_t row = 0;
    for (int frame = 0; row < c.brightness.size(); ++frame) {
      const zet::BillboardDrawBlock* b = Pass();
      ASSERT_NE(b, nullptr) << frame;
      if (c.brightness[row].first != frame) continue;
      EXPECT_EQ(Brightness(*b), c.brightness[row].second) << frame;
      EXPECT_EQ(b->patternCell, 3);
      EXPECT_FLOAT_EQ(b->x, 2.5f);
      EXPECT_FLOAT_EQ(b->z, -0.5f);
      ++row;
    }
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, LampsEndWithTheirParentPulsingOnesAlsoWithItsLife) {
  struct Case {
    int32_t kind;
    bool endsAtLifeZero;
  };
  for (const Case& c : {Case{kBgLamp, false}, Case{kBgPulseLamp, true}, Case{kBgPulseLampAdd, true}}) {
    SCOPED_TRACE(c.kind);
    Probe* piece = MakePiece();
    ObjectRef<BackGroundBbObject001> lamp(new BackGroundBbObject001(piece, c.kind, 0.0f, 0.0f, 0.0f, 0, 1.0f));
    Pass();
    // Life reaches 0 while the piece itself is still there, which tells a lamp that watches life
    // from one that watches only its parent.
    piece->life = 0;
    Pass();
    EXPECT_EQ(!lamp, c.endsAtLifeZero);
    KillObject(piece);
    Pass();
    EXPECT_FALSE(lamp);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, GlowFadesInTurningAndEndsAtStagePhaseThree) {
  Probe* piece = MakePiece(1.0f, 1.0f);
  ObjectRef<BackGroundBbObject001> glow(new BackGroundBbObject001(piece, kBgGlow, 0.0f, 0.0f, 0.0f, 0, 1.0f));
  const zet::BillboardDrawBlock* b = nullptr;
  for (int frame = 0; frame < 300; ++frame) {
    b = Pass();
    ASSERT_NE(b, nullptr);
    // The first pass already draws 1 / 255; full alpha comes at frame 254 and holds for the rest
    // of the 300.
    const int brightness = std::min(frame + 1, 255);
    ASSERT_FLOAT_EQ(b->colour1[3], static_cast<float>(brightness) / 255.0f) << frame;
    ASSERT_EQ(b->colour1[0], 1.0f);
  }
  EXPECT_NEAR(b->roll, 300 * 0.0001f, 1e-5f);
  EXPECT_FLOAT_EQ(b->x, 1.0f);
  gStagePhase = 2;
  EXPECT_NE(Pass(), nullptr);
  gStagePhase = 3;
  EXPECT_EQ(Pass(), nullptr);
  EXPECT_FALSE(glow);
}

TEST_F(Backdrop, LongLivedKindsStayWhenPlacedOffTheField) {
  for (int32_t kind : {kBgSun, kBgLamp, kBgPulseLamp, kBgPulseLampAdd, kBgGlow}) {
    SCOPED_TRACE(kind);
    ObjectRef<BackGroundBbObject001> bb(new BackGroundBbObject001(MakePiece(), kind, 100.0f, 0.0f, 40.0f, 0, 1.0f));
    for (int pass = 0; pass < 200; ++pass) UpdateObjects();
    EXPECT_TRUE(bb.LiveObject());
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, SunLightsTheSceneWhileItHangsOnItsPiece) {
  struct Case {
    int32_t scene;
    plat::Vector3 direction;
  };
  for (const Case& c :
       {Case{4, {-5.0f, -10.0f, -5.0f}}, Case{1, {5.0f, -5.0f, -5.0f}}, Case{5, {5.0f, -5.0f, -5.0f}}}) {
    SCOPED_TRACE(c.scene);
    gCurrentScene = c.scene;
    Probe* piece = MakePiece();
    ObjectRef<BackGroundBbObject001> sun(new BackGroundBbObject001(piece, kBgSun, -180.0f, 0.0f, 60.0f, 0, 1.0f));
    // The light is looked for before any pass, so it has to come from the sun's constructor.
    CEnemyLight* light = FindObject<CEnemyLight>(kLightSceneDefault);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(GetParent(light), sun.Get());
    ObjectRef<CEnemyLight> lightRef(light);
    Pass();
    const plat::D3DLIGHT9& key = gLights->lights[0];
    EXPECT_EQ(key.Direction.x, c.direction.x);
    EXPECT_EQ(key.Direction.y, c.direction.y);
    EXPECT_EQ(key.Direction.z, c.direction.z);
    EXPECT_EQ(key.Diffuse.r, 1.0f);
    // The anchor is the caller's point as it stands.
    EXPECT_FLOAT_EQ(sun->billboardBlock.x, -180.0f);
    EXPECT_FLOAT_EQ(sun->billboardBlock.z, 60.0f);
    KillObject(piece);
    // Two passes give the end time to travel from the piece to the sun and on to the light, which
    // hangs on the sun.
    Pass();
    Pass();
    EXPECT_FALSE(sun);
    EXPECT_FALSE(lightRef);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, SunInViewMakesAFlareEveryFrameExceptWhereTheScenesForbid) {
  // The camera looks from (0, 18, -2) at the origin.
  const plat::Vector3 inFront{0.0f, -20.0f, 10.0f}, behind{0.0f, 30.0f, -10.0f};
  struct Case {
    int32_t scene, phase;
    plat::Vector3 anchor;
    bool flare;
  };
  // Scene 5 forbids the flare, and scene 4 does in phases 7 and 11; its phases 3 and 8 are there
  // to show that the scene alone does not decide. The second row keeps scene 1 but puts the sun
  // behind the camera.
  const Case cases[] = {
      {1, 0, inFront, true},   {1, 0, behind, false}, {5, 0, inFront, false}, {4, 7, inFront, false},
      {4, 11, inFront, false}, {4, 8, inFront, true}, {4, 3, inFront, true},  {9, 0, inFront, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.phase << " " << c.anchor.z);
    gCurrentScene = c.scene;
    gStagePhase = c.phase;
    new BackGroundBbObject001(MakePiece(), kBgSun, c.anchor.x, c.anchor.y, c.anchor.z, 0, 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
      Pass();
      const auto spawners = FindObjects<CLensFlare>(kFlareSpawner);
      // Checked on each of three frames: one spawner, not a growing number, so the last frame's
      // has gone when the new one is counted.
      ASSERT_EQ(spawners.size(), c.flare ? 1u : 0u) << frame;
      // Headless, every point projects to the centre of the layout.
      if (c.flare) {
        EXPECT_EQ(spawners[0]->spriteBlock.x, 400.0f);
      }
    }
    EXPECT_EQ(FindObjects<CLensFlare>(kFlareSprite).empty(), !c.flare);
    DestroyAllObjects();
  }
}

TEST_F(Backdrop, SunSwingsUpInTheFourthAreasEighthPhase) {
  gCurrentScene = 4;
  gStagePhase = 8;
  // The anchor given is (0, -20, 10), yet the first pass is expected to draw at (180, 0, 60): in
  // this scene and phase the position does not stay the caller's.
  new BackGroundBbObject001(MakePiece(), kBgSun, 0.0f, -20.0f, 10.0f, 0, 1.0f);
  const zet::BillboardDrawBlock* b = Pass();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->x, 180.0f);
  EXPECT_NEAR(b->y, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(b->z, 60.0f);
}

}  // namespace
}  // namespace combat_test
