/*
 * Draws sprites, debug text, models and billboards on a recording canvas and checks the requests
 * built from them. A draw block goes into a call that either refuses it with 0 or builds a request
 * with a depth, a texture pointer and finished vertices or a world matrix, then puts it in one of
 * the render manager's queues; some tests build a billboard request directly, without a queue.
 * Calls may also write into the block, as with rotation and world. The device must be set up
 * first, and the skip flag and virtual screen values are globals that the fixture resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/app/Application.h"
#include "engine/base/Globals.h"
#include "engine/files/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "support/ProgramFolder.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

using namespace plat;
using testing_support::RecordingCanvas;
using zet::SpriteDrawBlock;
using zet::SpriteRequest;

namespace {

// A texture whose cells are all w x h and cover the unit square.
void MakeCells(RecordingCanvas& rc, zet::CzetTexture& t, int w, int h, int count) {
  // Creates the texture on the canvas's device, so SetupDevice has to have succeeded before this
  // is called.
  rc.device().CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t.texture);
  // After the size come the texture coordinates of the four corners, clockwise from the top left:
  // (0,0), (1,0), (1,1), (0,1).
  t.cells.assign(static_cast<size_t>(count), zet::PatternCell{w, h, 0, 0, 1, 0, 1, 1, 0, 1, 1});
}

class DrawRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rc_.canvas().SetupDevice(), 1);
    manager_ = rc_.canvas().renderManager.get();
    MakeCells(rc_, texture_, 32, 16, 128);
    slot_.textures[0] = &texture_;
    zet::gSkipDraw = 0;
  }
  void TearDown() override {
    zet::gVirtualWidth = 800.0f;
    zet::gVirtualOffsetX = 0.0f;
    // Queued requests point at texture_, so the queues are emptied before the fixture's members
    // are destroyed.
    manager_->Clear();
  }
  // Queue numbers count from 1, so Queue(3) is queues[2]. In these tests plain sprites land in 3,
  // debug text in 6 and billboards in 1.
  std::vector<zet::RequestHeader*>& Queue(int n) { return manager_->queues.queues[static_cast<size_t>(n - 1)]; }
  const SpriteRequest& SpriteAt(int queue, size_t i) {
    // The cast holds only for a queue entry that really is a sprite, with its header at the start
    // of the request. A missing index throws from at() instead of reading past the end.
    return *reinterpret_cast<const SpriteRequest*>(Queue(queue).at(i));
  }
  SpriteDrawBlock Block(float x, float y, int anchor = 0) {
    SpriteDrawBlock b;
    b.x = x;
    b.y = y;
    b.anchor = anchor;
    return b;
  }

  // Declared first and so destroyed last, after texture_, whose texture was created on this
  // canvas's device.
  RecordingCanvas rc_;
  zet::CzetRenderManager* manager_ = nullptr;
  zet::CzetTexture texture_;
  zet::CzetRender2DObject slot_;
};

TEST_F(DrawRequests, SpriteIsCulledOnlyWhenAllCornersLieBeyondOneEdge) {
  // The cell is 32 x 16 on an 800 x 600 back buffer, top-left anchored.
  struct Case {
    float x, y;
    int queued;
  };
  // Each pair lies one unit either side of an edge. At x = -33 the 32-wide cell ends at -1 and is
  // dropped; at -31 it ends at 1 and is queued.
  const Case cases[] = {
      {-33.0f, 100.0f, 0}, {-31.0f, 100.0f, 1},  // left edge
      {801.0f, 100.0f, 0}, {799.0f, 100.0f, 1},  // right edge
      {100.0f, -17.0f, 0}, {100.0f, -15.0f, 1},  // top edge
      {100.0f, 601.0f, 0}, {100.0f, 599.0f, 1},  // bottom edge
      {-33.0f, -17.0f, 0},                       // beyond two edges
  };
  for (const Case& c : cases) {
    manager_->Clear();
    SpriteDrawBlock b = Block(c.x, c.y);
    EXPECT_EQ(slot_.Draw(b), c.queued) << c.x << ", " << c.y;
    EXPECT_EQ(Queue(3).size(), static_cast<size_t>(c.queued)) << c.x << ", " << c.y;
  }
}

TEST_F(DrawRequests, RefusedSpritesQueueNothing) {
  SpriteDrawBlock b = Block(10, 10);
  b.textureIndex = 8;
  EXPECT_EQ(slot_.Draw(b), 0);
  // Index 1 is within range but holds no texture, unlike 8 above. The cells run from 0 to 127, so
  // 128 and -1 below are the first values outside each end.
  b.textureIndex = 1;  // empty texture slot
  EXPECT_EQ(slot_.Draw(b), 0);
  b.textureIndex = 0;
  b.patternCell = 128;
  EXPECT_EQ(slot_.Draw(b), 0);
  b.patternCell = -1;
  EXPECT_EQ(slot_.Draw(b), 0);
  EXPECT_TRUE(Queue(3).empty());
}

TEST_F(DrawRequests, SkippedFrameBuildsButDoesNotQueue) {
  zet::gSkipDraw = 1;
  SpriteDrawBlock b = Block(10, 10);
  // The result is still 1, so a caller cannot tell from it that nothing was queued.
  EXPECT_EQ(slot_.Draw(b), 1);
  zet::gSkipDraw = 0;
  EXPECT_TRUE(Queue(3).empty());
}

TEST_F(DrawRequests, LayoutMapsOntoTheWideBackBuffer) {
  rc_.canvas().settingWidth = 1280;
  rc_.canvas().settingHeight = 720;
  // The scale is 720 / 600 = 1.2 and the offset 133.333. Layout x = 0 lands at 133.333 * 1.2 =
  // 160, and x = 800 at 933.333 * 1.2 = 1120, which centres the layout with 160 pixels free on
  // each side.
  zet::ComputeVirtualScreen(1280, 720, zet::gVirtualWidth, zet::gVirtualOffsetX);
  SpriteDrawBlock topLeft = Block(0, 0);
  SpriteDrawBlock bottomRight = Block(800 - 32, 600 - 16);
  ASSERT_EQ(slot_.Draw(topLeft), 1);
  ASSERT_EQ(slot_.Draw(bottomRight), 1);
  EXPECT_NEAR(SpriteAt(3, 0).vertices[0].x, 160.0f, 1e-3);
  EXPECT_NEAR(SpriteAt(3, 0).vertices[0].y, 0.0f, 1e-3);
  EXPECT_NEAR(SpriteAt(3, 1).vertices[2].x, 1120.0f, 1e-3);
  EXPECT_NEAR(SpriteAt(3, 1).vertices[2].y, 720.0f, 1e-3);
}

TEST_F(DrawRequests, SpriteVerticesCarryTheBlockAndTheCell) {
  // Anchor 1 centres the cell on the position: 100 -/+ 16 gives x from 84 to 116, and 50 -/+ 8
  // gives y from 42 to 58.
  SpriteDrawBlock b = Block(100, 50, 1);
  b.z = 0.25f;
  b.diffuse = 0x80112233u;
  b.blendMode = 1;
  ASSERT_EQ(slot_.Draw(b), 1);
  const SpriteRequest& r = SpriteAt(3, 0);
  const float expected[4][4] = {{84, 42, 0, 0}, {116, 42, 1, 0}, {116, 58, 1, 1}, {84, 58, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(r.vertices[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(r.vertices[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(r.vertices[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(r.vertices[i].v, expected[i][3]) << i;
    EXPECT_EQ(r.vertices[i].diffuse, 0x80112233u);
    EXPECT_FLOAT_EQ(r.vertices[i].rhw, 1.0f);
  }
  EXPECT_EQ(r.header.texture, &texture_);
  EXPECT_EQ(r.header.kind, 3);
  EXPECT_FLOAT_EQ(r.header.depth, 0.25f);
}

TEST_F(DrawRequests, RotationCountsItsLowSixteenBits) {
  SpriteDrawBlock whole = Block(100, 100, 1);
  whole.rotation = 0x10000;
  ASSERT_EQ(slot_.Draw(whole), 1);
  // Draw writes the reduced angle back into the caller's block. 0x10000 is a whole turn and
  // becomes 0, while 0x4000, a quarter, is unchanged.
  EXPECT_EQ(whole.rotation, 0);
  SpriteDrawBlock quarter = Block(100, 100, 1);
  quarter.rotation = 0x4000;
  ASSERT_EQ(slot_.Draw(quarter), 1);
  EXPECT_EQ(quarter.rotation, 0x4000);
  const SpriteRequest& flat = SpriteAt(3, 0);
  const SpriteRequest& turned = SpriteAt(3, 1);
  EXPECT_FLOAT_EQ(flat.vertices[0].x, 84.0f);
  EXPECT_FLOAT_EQ(flat.vertices[0].y, 92.0f);
  // A quarter turn carries the top-left offset (-16, -8) to (8, -16).
  EXPECT_NEAR(turned.vertices[0].x, 108.0f, 1e-3);
  EXPECT_NEAR(turned.vertices[0].y, 84.0f, 1e-3);
}

TEST_F(DrawRequests, DebugTextQueuesOneSpritePerCharacter) {
  zet::CzetTexture font;
  MakeCells(rc_, font, 16, 16, 128);
  zet::CzetRender2DObject text;
  text.textures[0] = &font;
  EXPECT_EQ(zet::DrawDebugText("AB", &text, 10, 20), 1);
  ASSERT_EQ(Queue(6).size(), 2u);  // blend mode 2
  // A cell is the character code less 32, so 'A' (65) is cell 33. Each character advances 14
  // units, less than the 16-wide cell, which puts 'B' at 24.
  EXPECT_EQ(SpriteAt(6, 0).block.patternCell, 33);
  EXPECT_EQ(SpriteAt(6, 1).block.patternCell, 34);
  EXPECT_FLOAT_EQ(SpriteAt(6, 0).vertices[0].x, 10.0f);
  EXPECT_FLOAT_EQ(SpriteAt(6, 1).vertices[0].x, 24.0f);
  EXPECT_FLOAT_EQ(SpriteAt(6, 0).vertices[0].y, 20.0f);
  // Characters outside the font name no cell but still advance.
  manager_->Clear();
  // The literal is split because a hex escape takes in all hex digits after it, so the A would
  // become part of \x01. Just the A is queued, at 14, one step along.
  EXPECT_EQ(zet::DrawDebugText("\x01"
                               "A\xC3",
                               &text, 0, 0),
            1);
  ASSERT_EQ(Queue(6).size(), 1u);
  EXPECT_FLOAT_EQ(SpriteAt(6, 0).vertices[0].x, 14.0f);
  EXPECT_EQ(zet::DrawDebugText("", &text, 0, 0), 1);
}

TEST(ColourPacking, ComponentsRoundAndClamp) {
  // The arguments are red, green, blue, alpha, and alpha ends up in the top byte. 0.5 * 255 =
  // 127.5 rounds to 0x80 and 0.25 * 255 = 63.75 to 0x40. In the next case 2.0 clamps to 255, while
  // -1.0 and NaN give 0.
  EXPECT_EQ(zet::PackColour(1.0f, 0.5f, 0.0f, 0.25f), 0x40FF8000u);
  EXPECT_EQ(zet::PackColour(2.0f, -1.0f, NAN, 1.0f), 0xFFFF0000u);
}

TEST_F(DrawRequests, ModelWithoutALoadedMeshIsRefused) {
  zet::CzetRender3DObject model;
  // With a texture in place, the absent mesh is what causes the refusal.
  model.textures[0] = &texture_;
  zet::ModelDrawBlock b;
  EXPECT_EQ(model.Draw(b), 0);
  EXPECT_EQ(model.DrawWithMatrix(b), 0);
  EXPECT_TRUE(Queue(1).empty());
}

// A model slot a scene's table leaves empty (area 1 has none for the slot
// its platform draws with) is drawn every frame and quietly refused: nothing
// queued, nothing written to the log.
TEST_F(DrawRequests, AnEmptyModelSlotDrawsNothingAndLogsNothing) {
  testing_support::ScopedProgramFolder folder;
  zet::StartLog();
  const std::string log = folder.program() + "zetlog.txt";
  // Read after StartLog, so anything written at start-up is part of the baseline.
  const std::string before = testing_support::ReadText(log);
  zet::CzetRender3DObject empty;
  zet::ModelDrawBlock b;
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_EQ(empty.Draw(b), 0);
    EXPECT_EQ(empty.DrawWithMatrix(b), 0);
  }
  EXPECT_TRUE(Queue(1).empty());
  EXPECT_EQ(testing_support::ReadText(log), before);
}

TEST_F(DrawRequests, ModelWorldIsScaleTurnThenPlace) {
  zet::CzetMesh mesh;
  // Marking the mesh as loaded is enough for Draw to accept it; no geometry is needed to check the
  // world matrix.
  mesh.loaded = 1;
  zet::CzetRender3DObject model;
  model.meshes[0] = &mesh;
  model.textures[0] = &texture_;
  struct Case {
    int32_t rotationMode;
    float angles[3];  // yaw, pitch, roll or rotation X, Y, Z
    float scale;
  };
  const Case cases[] = {
      // Unturned.
      {0, {0, 0, 0}, 1.0f},
      {0, {0, 0, 0}, -2.5f},
      {1, {0, 0, 0}, 0.75f},
      // Turned.
      {0, {0.5f, -1.0f, 2.0f}, 1.5f},
      {1, {0.5f, -1.0f, 2.0f}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.rotationMode << " scale " << c.scale);
    zet::ModelDrawBlock b;
    b.x = -3.25f;
    b.y = 0.5f;
    b.z = 7.0f;
    b.scale = c.scale;
    b.rotationMode = c.rotationMode;
    (c.rotationMode == 0 ? b.yaw : b.rotationX) = c.angles[0];
    (c.rotationMode == 0 ? b.pitch : b.rotationY) = c.angles[1];
    (c.rotationMode == 0 ? b.roll : b.rotationZ) = c.angles[2];
    ASSERT_EQ(model.Draw(b), 1);
    Matrix rotation, step, expected;
    if (c.rotationMode == 0) {
      MatrixRotationYawPitchRoll(&rotation, c.angles[0], c.angles[1], c.angles[2]);
    } else {
      MatrixRotationX(&rotation, c.angles[0]);
      // The product is written over its own left operand, so MatrixMultiply must cope with an
      // output that is also an input. Mode 1 turns about X, then Y, then Z.
      MatrixMultiply(&rotation, &rotation, MatrixRotationY(&step, c.angles[1]));
      MatrixMultiply(&rotation, &rotation, MatrixRotationZ(&step, c.angles[2]));
    }
    MatrixMultiply(&expected, &rotation, MatrixScaling(&step, c.scale, c.scale, c.scale));
    // Translation is multiplied in last, so the position is neither scaled nor turned. The scale
    // is the same on all axes, so its order against the rotation does not change the shape.
    MatrixMultiply(&expected, &expected, MatrixTranslation(&step, b.x, b.y, b.z));
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) EXPECT_EQ(b.world.m[i][j], expected.m[i][j]) << i << j;  // to the bit
    }
  }
}

TEST_F(DrawRequests, FacingBillboardIsSizedByItsCell) {
  zet::BillboardDrawBlock b;
  b.texture = &texture_;
  b.x = 1.0f;
  b.y = 2.0f;
  b.z = 3.0f;
  zet::BillboardRequest r;
  ASSERT_EQ(zet::BuildBillboardRequest(zet::BillboardForm::kFacing, b, r), 1);
  // The 32 x 16 cell becomes a quad of 0.5 x 0.25 world units, 64 pixels to the unit.
  EXPECT_FLOAT_EQ(r.vertices[1].x - r.vertices[0].x, 0.5f);
  EXPECT_FLOAT_EQ(r.vertices[0].y - r.vertices[3].y, 0.25f);
  EXPECT_EQ(r.header.kind, 2);
  // The world matrix places the quad at the position and goes back to the block.
  EXPECT_FLOAT_EQ(b.world.m[3][0], 1.0f);
  EXPECT_FLOAT_EQ(b.world.m[3][1], 2.0f);
  EXPECT_FLOAT_EQ(b.world.m[3][2], 3.0f);
}

TEST_F(DrawRequests, BillboardsWithoutTextureOrCellAreRefused) {
  for (int form = 0; form <= 4; ++form) {
    zet::BillboardDrawBlock b;
    zet::BillboardRequest r;
    EXPECT_EQ(zet::BuildBillboardRequest(static_cast<zet::BillboardForm>(form), b, r), 0) << form;
    b.texture = &texture_;
    b.patternCell = 128;
    EXPECT_EQ(zet::BuildBillboardRequest(static_cast<zet::BillboardForm>(form), b, r), 0) << form;
    b.patternCell = 0;
    // The same block is accepted once both faults are mended, which ties the two refusals to the
    // texture and the cell.
    EXPECT_EQ(zet::BuildBillboardRequest(static_cast<zet::BillboardForm>(form), b, r), 1) << form;
  }
}

// A shock-wave ring's pieces (gradient quads) lie in the ring's plane. Seen
// near its edge, a ring's band is squeezed into a few pixels and drew one
// hard bright line: each corner keeps its light while the plane faces the
// eye and loses it as the plane turns edge-on there. Other quads keep
// theirs whichever way they turn.
TEST_F(DrawRequests, RingPiecesFadeWhereTheirPlaneIsSeenEdgeOn) {
  zet::BillboardDrawBlock b;
  b.texture = &texture_;
  const float corners[4][3] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
  std::memcpy(b.corners, corners, sizeof corners);
  // A reference into the manager's cache, so moving it changes the eye that BuildBillboardRequest
  // uses. The copy in kept is put back at the end.
  zet::CameraView& camera = *manager_->cache.camera;
  const zet::CameraView kept = camera;
  struct Case {
    const char* what;
    Vector3 eye;
    bool gradient;
    float least, most;  // of each corner's red, 0 to 255
  };
  // The quad lies in the plane z = 0. From (30, 0, 0) the eye is in that plane and all light is
  // lost; from (30, 0, -15) it is atan(30 / 15), about 63 degrees, off the normal, and the light
  // is partly lost.
  const Case cases[] = {
      {"facing it", {0, 0, -30}, true, 255, 255},
      {"facing it from behind", {0, 0, 30}, true, 255, 255},
      {"edge-on", {30, 0, 0}, true, 0, 0},
      {"turned 63 degrees toward edge-on", {30, 0, -15}, true, 1, 254},
      {"edge-on, a plain quad", {30, 0, 0}, false, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera.Look(c.eye, {0, 0, 0}, {0, 1, 0});
    MatrixIdentity(&b.world);
    zet::BillboardRequest r;
    const zet::BillboardForm form = c.gradient ? zet::BillboardForm::kGradientQuad : zet::BillboardForm::kRotated;
    ASSERT_EQ(zet::BuildBillboardRequest(form, b, r), 1);
    for (const zet::BillboardVertex& v : r.vertices) {
      const auto red = static_cast<float>((v.diffuse >> 16) & 0xFFu);
      EXPECT_GE(red, c.least);
      EXPECT_LE(red, c.most);
      // Compares the top byte, alpha, with the lowest, blue.
      EXPECT_EQ(v.diffuse >> 24, v.diffuse & 0xFFu) << "alpha and colour fade together";
    }
  }
  camera = kept;
}

// The blended draws sort far first by their depth. A quad of four corners
// sorts at its corners' middle, or at the point it is given: the pieces of
// one long ribbon given its start sort as one, and a glow lying within the
// ribbon's length is drawn over all of it or under all of it.
TEST_F(DrawRequests, CornerQuadsSortAtTheirMiddleOrAtThePointTheyAreGiven) {
  zet::CameraView& camera = *manager_->cache.camera;
  const zet::CameraView kept = camera;
  camera.Look({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  zet::BillboardDrawBlock b;
  b.texture = &texture_;
  // The corners average to (0, 0, 15), which is 25 from the eye at z = -10.
  const float corners[4][3] = {{-1, 1, 20}, {1, 1, 20}, {1, -1, 10}, {-1, -1, 10}};
  std::memcpy(b.corners, corners, sizeof corners);
  for (const zet::BillboardForm form : {zet::BillboardForm::kRotated, zet::BillboardForm::kGradientQuad}) {
    SCOPED_TRACE(static_cast<int>(form));
    MatrixIdentity(&b.world);
    b.sortAtPoint = 0;
    zet::BillboardRequest r;
    ASSERT_EQ(zet::BuildBillboardRequest(form, b, r), 1);
    EXPECT_NEAR(r.header.depth, 25.0f, 1e-4f) << "its middle";
    b.sortAtPoint = 1;
    // This point is level with the eye in z, so depth along the view would be 0. The expected 5 is
    // the straight distance, sqrt(3 * 3 + 4 * 4).
    b.sortPoint[0] = 3.0f;
    b.sortPoint[1] = 4.0f;
    b.sortPoint[2] = -10.0f;
    ASSERT_EQ(zet::BuildBillboardRequest(form, b, r), 1);
    EXPECT_NEAR(r.header.depth, 5.0f, 1e-4f) << "the point given";
  }
  camera = kept;
}

TEST_F(DrawRequests, InvisibleBillboardIsBuiltButNotQueued) {
  zet::BillboardDrawBlock b;
  b.texture = &texture_;
  b.visible = 0;
  // Hiding a billboard is not a refusal: the call returns 1 either way, and only the queue shows
  // the difference.
  EXPECT_EQ(zet::DrawBillboardRotated(b), 1);
  EXPECT_TRUE(Queue(1).empty());
  b.visible = 1;
  EXPECT_EQ(zet::DrawBillboardRotated(b), 1);
  EXPECT_EQ(Queue(1).size(), 1u);
}

}  // namespace
