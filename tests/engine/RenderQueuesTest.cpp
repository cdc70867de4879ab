#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/base/GameHooks.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "support/RecordingCanvas.h"

using namespace plat;
using testing_support::RecordedCall;
using testing_support::RecordingCanvas;
using testing_support::RecordingDevice;

namespace {

class RenderQueues : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rc_.canvas().SetupDevice(), 1);
    manager_ = rc_.canvas().renderManager.get();
    for (auto& t : textures_) {
      rc_.device().CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t.texture);
      // Opaque: a billboard of nothing but transparent texels is not drawn.
      D3DLOCKED_RECT locked{};
      ASSERT_EQ(t.texture->LockRect(0, &locked, 0), D3D_OK);
      for (int y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        std::fill(row, row + 4, 0xFFFFFFFFu);
      }
      t.texture->UnlockRect(0);
      t.cells.assign(1, zet::PatternCell{32, 16, 0, 0, 1, 0, 1, 1, 0, 1, 1});
    }
    zet::gSkipDraw = 0;
    rc_.calls().Clear();
  }
  void TearDown() override { manager_->Clear(); }

  // A sprite of texture t at depth z.
  void Sprite(int t, int blendMode, float z, uint32_t diffuse = 0xFFFFFFFFu) {
    zet::CzetRender2DObject slot;
    slot.textures[0] = &textures_[static_cast<size_t>(t)];
    zet::SpriteDrawBlock b;
    b.x = 100;
    b.y = 100;
    b.z = z;
    b.blendMode = blendMode;
    b.diffuse = diffuse;
    ASSERT_EQ(slot.Draw(b), 1);
  }
  // A kind-1 billboard of texture t around (x, 0, z); the camera looks from the origin.
  void Billboard(int t, int blendMode, float z, float x = 0.0f) {
    zet::BillboardDrawBlock b = BillboardBlock(t, blendMode, z, x);
    ASSERT_EQ(zet::DrawBillboardRotated(b), 1);
  }
  // The block of such a billboard, for a test to change before it draws.
  zet::BillboardDrawBlock BillboardBlock(int t, int blendMode, float z, float x = 0.0f) {
    zet::BillboardDrawBlock b;
    b.texture = &textures_[static_cast<size_t>(t)];
    b.blendMode = blendMode;
    const float corners[4][3] = {{x - 1, 1, z}, {x + 1, 1, z}, {x + 1, -1, z}, {x - 1, -1, z}};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) b.corners[i][k] = corners[i][k];
    return b;
  }
  // The textures bound to stage 0 by the flush, as indices into textures_.
  std::vector<int> BindOrder() {
    std::vector<int> order;
    for (const RecordedCall& c : rc_.calls().Named("SetTexture")) {
      if (c.args[0] != 0) continue;
      for (size_t i = 0; i < textures_.size(); ++i) {
        if (c.args[1] == RecordingDevice::SerialOf(textures_[i].texture)) order.push_back(static_cast<int>(i));
      }
    }
    return order;
  }
  DWORD Render(uint32_t state) {
    DWORD v = 0;
    rc_.device().GetRenderState(state, &v);
    return v;
  }
  DWORD Stage(uint32_t stage, uint32_t type) {
    DWORD v = 0;
    rc_.device().GetTextureStageState(stage, type, &v);
    return v;
  }

  RecordingCanvas rc_;
  zet::CzetRenderManager* manager_ = nullptr;
  std::array<zet::CzetTexture, 6> textures_;
};

TEST(RenderQueueRouting, KindAndBlendModePickTheQueue) {
  using namespace zet;
  struct Case {
    int kind, mode, queue;
  };
  const Case cases[] = {
      {kDrawMesh, kBlendOpaque, kQueueOpaque3d},
      {kDrawBillboard, kBlendOpaque, kQueueOpaque3d},
      {kDrawSprite, kBlendOpaque, kQueueOpaqueSprites},
      {kDrawMesh, kBlendAlpha, kQueueBlended3d},
      {kDrawBillboard, kBlendAdd, kQueueBlended3d},
      {kDrawBillboard, kBlendSubtract, kQueueBlended3d},
      {kDrawMesh, kBlendKeep, kQueueBlended3d},
      {kDrawMesh, kBlendAlphaNoDepth, kQueueOverlay3d},
      {kDrawBillboard, kBlendAddNoDepth, kQueueOverlay3d},
      {kDrawBillboard, kBlendScreenNoDepth, kQueueOverlay3d},
      {kDrawSprite, kBlendAlpha, kQueueBlendedSprites},
      {kDrawSprite, kBlendAddNoDepth, kQueueBlendedSprites},
      {kDrawSprite, kBlendScreenNoDepth, kQueueBlendedSprites},
      {kDrawSprite, kBlendSubtract, kQueueBlendedSprites},
      {0, kBlendOpaque, kQueueNone},
      {4, kBlendOpaque, kQueueNone},
  };
  for (const Case& c : cases) EXPECT_EQ(RouteRequest(c.kind, c.mode), c.queue) << c.kind << " x " << c.mode;
}

TEST_F(RenderQueues, EqualKeySpritesAreOneDraw) {
  Sprite(0, 1, 0.5f, 0xFFFF0000u);
  Sprite(0, 1, 0.5f, 0xFF00FF00u);
  manager_->Flush();
  const auto draws = rc_.calls().Named("DrawIndexedPrimitiveUP");
  ASSERT_EQ(draws.size(), 1u);
  // triangle list, min index 0, 8 vertices, 4 triangles (12 indices), 16-bit, stride 32
  EXPECT_EQ(draws[0].args, (std::vector<uint64_t>{D3DPT_TRIANGLELIST, 0, 8, 4, D3DFMT_INDEX16, 32}));
  EXPECT_EQ(rc_.device().states().fvf, 0x1C4u);
}

TEST_F(RenderQueues, DifferentKeysAreSeparateRunsGroupedByKey) {
  Sprite(1, 1, 0.5f);
  Sprite(0, 1, 0.5f);
  Sprite(1, 1, 0.5f);
  manager_->Flush();
  EXPECT_EQ(rc_.calls().Count("DrawIndexedPrimitiveUP"), 2);
  EXPECT_EQ(BindOrder().size(), 2u);
}

TEST_F(RenderQueues, BlendedSpritesAreDrawnFarFirstAndStable) {
  Sprite(0, 2, 0.1f);
  Sprite(1, 2, 0.9f);
  Sprite(2, 2, NAN);
  Sprite(3, 2, 0.5f);
  Sprite(4, 2, 0.5f);
  manager_->Flush();
  EXPECT_EQ(BindOrder(), (std::vector<int>{1, 3, 4, 0, 2}));
}

TEST_F(RenderQueues, BlendedBillboardsAreDrawnFarFirst) {
  Billboard(0, 2, 2.0f);
  Billboard(1, 2, 8.0f);
  Billboard(2, 2, 4.0f);
  manager_->Flush();
  EXPECT_EQ(BindOrder(), (std::vector<int>{1, 2, 0}));
  // Billboards are drawn in world space with the identity world.
  EXPECT_EQ(rc_.device().states().fvf, 0x1C2u);
}

// Under the canvas's projection, billboards wholly to one side of the view or
// behind the eye are left out of the batch; one across an edge stays.
TEST_F(RenderQueues, BillboardsOutsideTheViewAreLeftOut) {
  const D3DMATRIX projection = zet::PerspectiveFovLH(0.785398f, 4.0f / 3.0f, 0.1f, 512.0f);
  rc_.device().SetTransform(D3DTS_PROJECTION, &projection);
  Billboard(0, 2, 4.0f);          // in the middle
  Billboard(0, 2, 4.0f, 50.0f);   // far right
  Billboard(0, 2, 4.0f, -50.0f);  // far left
  Billboard(0, 2, -4.0f);         // behind the eye
  Billboard(0, 2, 4.0f, 2.5f);    // across the right edge (x = w at 2.2)
  manager_->Flush();
  const auto draws = rc_.calls().Named("DrawIndexedPrimitiveUP");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args[2], 8u);  // vertices: two quads
}

// The effect budget at the flush: large marked effects past a look's cap
// leave the batch (oldest first), unmarked billboards never; inactive, all
// are drawn.
TEST_F(RenderQueues, TheEffectBudgetThinsOnlyMarkedEffectsWhileActive) {
  const D3DMATRIX projection = zet::PerspectiveFovLH(0.785398f, 4.0f / 3.0f, 0.1f, 512.0f);
  const int fireballs = zet::EffectBudget::kFireballCap + zet::EffectBudget::kFadeRanks + 5;
  const int plain = 3;
  for (bool active : {false, true}) {
    SCOPED_TRACE(active);
    rc_.device().SetTransform(D3DTS_PROJECTION, &projection);
    manager_->effects.SetActive(active);
    for (int i = 0; i < fireballs + plain; ++i) {
      zet::BillboardDrawBlock b = BillboardBlock(0, zet::kBlendAdd, 4.0f);
      if (i < plain) {
        ASSERT_EQ(zet::DrawBillboardRotated(b), 1);
      } else {
        ASSERT_EQ(zet::DrawEffectBillboard(zet::BillboardForm::kRotated, b, zet::EffectLook::kFireball, i), 1);
      }
    }
    rc_.calls().Clear();
    manager_->Flush();
    uint64_t vertices = 0;
    for (const RecordedCall& c : rc_.calls().Named("DrawIndexedPrimitiveUP")) vertices += c.args[2];
    const int drawn =
        active ? plain + zet::EffectBudget::kFireballCap + zet::EffectBudget::kFadeRanks : plain + fireballs;
    EXPECT_EQ(vertices, 4u * static_cast<uint64_t>(drawn));
    manager_->Clear();
  }
}

// A blended billboard that changes no pixel is not drawn: black where its
// colour is added, screened or subtracted, clear in the alpha blend. Fog or
// a specular colour would colour it, and the other modes still write.
TEST_F(RenderQueues, BillboardsThatChangeNoPixelAreNotDrawn) {
  struct Case {
    int32_t blendMode;
    std::array<float, 4> colour;  // red, green, blue, alpha
    int32_t fog;
    float specular;
    bool drawn;
  };
  constexpr float kLeast = 1.0f / 255.0f;
  const Case cases[] = {
      {zet::kBlendAdd, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendAddNoDepth, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendAddAlt, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendScreen, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendScreenNoDepth, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendSubtract, {0, 0, 0, 1}, 0, 0, false},
      {zet::kBlendAlpha, {1, 1, 1, 0}, 0, 0, false},
      {zet::kBlendAlphaNoDepth, {1, 1, 1, 0}, 1, 0, false},  // fog leaves the alpha be
      {zet::kBlendSubtract, {0, 0, 0, 1}, 1, 0, true},       // fog colours it
      {zet::kBlendAdd, {0, 0, 0, 1}, 0, 0.5f, true},         // specular adds colour
      {zet::kBlendAlpha, {1, 1, 1, 0}, 0, 0.5f, false},
      {zet::kBlendAdd, {0, 0, kLeast, 1}, 0, 0, true},
      {zet::kBlendAdd, {1, 1, 1, 0}, 0, 0, true},  // its alpha is the texture's
      {zet::kBlendAlpha, {0, 0, 0, kLeast}, 0, 0, true},
      {zet::kBlendMultiply, {0, 0, 0, 1}, 0, 0, true},  // black multiplies to black
      {zet::kBlendOpaque, {0, 0, 0, 0}, 0, 0, true},
  };
  const D3DMATRIX projection = zet::PerspectiveFovLH(0.785398f, 4.0f / 3.0f, 0.1f, 512.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blendMode << " " << c.colour[0] << "," << c.colour[1] << "," << c.colour[2]
                                    << "," << c.colour[3] << " fog " << c.fog << " specular " << c.specular);
    rc_.device().SetTransform(D3DTS_PROJECTION, &projection);
    zet::BillboardDrawBlock b = BillboardBlock(0, c.blendMode, 4.0f);
    b.fog = c.fog;
    std::copy(c.colour.begin(), c.colour.end(), b.colour1);
    b.colour2[0] = b.colour2[1] = b.colour2[2] = c.specular;
    ASSERT_EQ(zet::DrawBillboardRotated(b), 1);
    rc_.calls().Clear();
    manager_->Flush();
    EXPECT_EQ(rc_.calls().Count("DrawIndexedPrimitiveUP"), c.drawn ? 1 : 0);
    manager_->Clear();
  }
}

TEST_F(RenderQueues, AdditiveBillboardsKeepSubmissionOrderAfterTheSortedOnes) {
  Billboard(0, 9, 2.0f);
  Billboard(1, 9, 8.0f);
  Billboard(2, 2, 1.0f);
  Billboard(3, 13, 4.0f);
  manager_->Flush();
  EXPECT_EQ(BindOrder(), (std::vector<int>{2, 0, 1, 3}));
}

TEST_F(RenderQueues, EmptyFrameRunsOnlyTheOutlinePass) {
  manager_->Flush();
  EXPECT_EQ(rc_.calls().Count("DrawIndexedPrimitiveUP"), 0);
  EXPECT_TRUE(manager_->cache.IdentityWorld());
}

TEST_F(RenderQueues, OutlinesNeedOnePointInsideAndTwoDistinctFirstPoints) {
  const int outside[4][2] = {{-5, 10}, {-1, 10}, {-3, 20}, {-9, 5}};
  const int repeated[4][2] = {{5, 5}, {5, 5}, {10, 10}, {20, 20}};
  const int fine[4][2] = {{-5, 5}, {50, 5}, {50, 50}, {5, 50}};
  EXPECT_EQ(manager_->AddBoxOutline(outside), 0);
  EXPECT_EQ(manager_->AddBoxOutline(repeated), 0);
  EXPECT_EQ(manager_->AddBoxOutline(fine), 1);
  manager_->Flush();
  const auto draws = rc_.calls().Named("DrawIndexedPrimitiveUP");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args, (std::vector<uint64_t>{D3DPT_LINELIST, 0, 4, 4, D3DFMT_INDEX16, 24}));
}

TEST_F(RenderQueues, ClearEmptiesEveryQueue) {
  Sprite(0, 1, 0.5f);
  Sprite(0, 2, 0.5f);
  Billboard(0, 9, 1.0f);
  manager_->Clear();
  for (const auto& q : manager_->queues.queues) EXPECT_TRUE(q.empty());
  manager_->Flush();
  EXPECT_EQ(rc_.calls().Count("DrawIndexedPrimitiveUP"), 0);
}

// Near sprites over a frame drawn at half the window's size, far first: a
// glow whose texels each span several pixels, a caption line, a wide band
// and the score line. The glow loses nothing in the frame; at the smallest
// frame everything up to the band joins it too, and the score line, nearer,
// stays at the window's size. The frame's flush binds what it draws before
// the screen layer binds the rest.
TEST_F(RenderQueues, NearSpritesJoinTheSmallerFrameFarFirst) {
  // Fine textures: 1024 texels over a 32 x 16 cell.
  std::array<zet::CzetTexture, 3> fine;
  for (auto& t : fine) {
    rc_.device().CreateTexture(1024, 1024, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t.texture);
    t.cells.assign(1, zet::PatternCell{32, 16, 0, 0, 1, 0, 1, 1, 0, 1, 1});
  }
  const auto near = [&](zet::CzetTexture* texture, float z, float scale) {
    zet::CzetRender2DObject slot;
    slot.textures[0] = texture;
    zet::SpriteDrawBlock b;
    b.x = 400;
    b.y = 300;
    b.z = z;
    b.scaleX = b.scaleY = scale;
    b.blendMode = 2;
    ASSERT_EQ(slot.Draw(b), 1);
  };
  const auto serial = [](const zet::CzetTexture& t) { return RecordingDevice::SerialOf(t.texture); };
  const auto bound = [&] {
    std::vector<uint64_t> order;
    for (const RecordedCall& c : rc_.calls().Named("SetTexture")) {
      if (c.args[0] == 0 && c.args[1] != 0) order.push_back(c.args[1]);
    }
    rc_.calls().Clear();
    return order;
  };
  const uint64_t glow = serial(textures_[0]), caption = serial(fine[0]), band = serial(fine[1]),
                 score = serial(fine[2]);
  rc_.canvas().frameWidth = rc_.canvas().settingWidth / 2;
  rc_.canvas().frameHeight = rc_.canvas().settingHeight / 2;
  manager_->KeepScreenLayerApart(true);
  struct Case {
    bool smallest;
    std::vector<uint64_t> frame, layer;
  };
  for (const Case& c : {Case{false, {glow}, {caption, band, score}}, Case{true, {glow, caption, band}, {score}}}) {
    manager_->effects.SetActive(c.smallest);
    near(&textures_[0], 0.4f, 10.0f);
    near(&fine[0], 0.3f, 1.0f);
    near(&fine[1], 0.2f, 20.0f);
    near(&fine[2], 0.1f, 1.0f);
    manager_->Flush();
    EXPECT_EQ(bound(), c.frame) << "smallest frame " << c.smallest;
    manager_->DrawScreenLayer();
    EXPECT_EQ(bound(), c.layer) << "smallest frame " << c.smallest;
    manager_->Clear();
  }
}

TEST_F(RenderQueues, NextFrameQueuesIntoTheRecordsOfTheLast) {
  const auto frame = [&] {
    for (int i = 0; i < 100; ++i) {
      Sprite(0, 2, 0.5f);
      Billboard(0, 2, 1.0f);
    }
    std::vector<zet::RequestHeader*> records;
    for (const auto& q : manager_->queues.queues) records.insert(records.end(), q.begin(), q.end());
    std::sort(records.begin(), records.end());
    // The pools keep their chunks, and with them the size they grew to.
    const size_t grown = manager_->queues.billboardPool.get_next_size();
    manager_->Clear();
    EXPECT_EQ(manager_->queues.billboardPool.get_next_size(), grown);
    return records;
  };
  const std::vector<zet::RequestHeader*> first = frame();
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(frame(), first);
}

TEST(DepthOrder, NaNSortsLastAndIsEquivalentToNaN) {
  zet::RequestHeader a, b, n;
  a.depth = 1.0f;
  b.depth = 2.0f;
  n.depth = NAN;
  EXPECT_TRUE(zet::DepthFarFirst(b, a));
  EXPECT_FALSE(zet::DepthFarFirst(a, b));
  EXPECT_TRUE(zet::DepthFarFirst(a, n));
  EXPECT_FALSE(zet::DepthFarFirst(n, a));
  EXPECT_FALSE(zet::DepthFarFirst(n, n));
}

// What ApplyBlendMode leaves on the device for one kind and mode, in groups
// a reader can hold against the blend mode's effect.
struct Blending {
  DWORD on, op, src, dst;  // op, src and dst checked only when on
};
constexpr Blending kOpaque{0, 0, 0, 0};
constexpr Blending kAlphaBlended{1, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA};
constexpr Blending kAdditive{1, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE};
constexpr Blending kMultiplied{1, D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR};
constexpr Blending kScreenLike{1, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR};
constexpr Blending kScreenLikeMesh{1, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCCOLOR};
constexpr Blending kColourWeighted{1, D3DBLENDOP_ADD, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR};
constexpr Blending kDarkened{1, D3DBLENDOP_REVSUBTRACT, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR};

// Stage 0's alpha operation and arguments. The loop below leaves MODULATE
// before each row, so a row that does not set it reads as kAlphaKept.
struct StageAlpha {
  DWORD op, arg1, arg2;
};
constexpr StageAlpha kAlphaKept{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT};
constexpr StageAlpha kAlphaByDiffuse{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE};
constexpr StageAlpha kAlphaByFactor{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR};
constexpr StageAlpha kAlphaOfTexture{D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT};
constexpr StageAlpha kAlphaCurrentByFactor{D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TFACTOR};

// Stage 1's colour and alpha operations.
struct Stage1 {
  DWORD colourOp, alphaOp;
};
constexpr Stage1 kStage1Off{D3DTOP_DISABLE, D3DTOP_DISABLE};
constexpr Stage1 kStage1AddsFactor{D3DTOP_ADD, D3DTOP_SELECTARG1};

struct Depth {
  DWORD test, write;
};
constexpr Depth kDepthTestAndWrite{D3DZB_TRUE, 1};
constexpr Depth kDepthTestOnly{D3DZB_TRUE, 0};
constexpr Depth kNoDepth{D3DZB_FALSE, 0};

constexpr DWORD kLit = 1, kUnlit = 0;

struct BlendRow {
  int kind, mode;
  Blending blending;
  StageAlpha alpha;
  Stage1 stage1;
  Depth depth;
  DWORD lighting;
};

TEST_F(RenderQueues, BlendModesSetTheirStates) {
  using namespace zet;
  const BlendRow rows[] = {
      {kDrawSprite, kBlendOpaque, kOpaque, kAlphaKept, kStage1Off, kDepthTestAndWrite, kUnlit},
      {kDrawMesh, kBlendOpaqueNoDepth, kOpaque, kAlphaKept, kStage1Off, kNoDepth, kLit},
      {kDrawSprite, kBlendAlpha, kAlphaBlended, kAlphaByDiffuse, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawMesh, kBlendAlphaNoDepth, kAlphaBlended, kAlphaByFactor, kStage1Off, kNoDepth, kLit},
      {kDrawBillboard, kBlendAdd, kAdditive, kAlphaOfTexture, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawMesh, kBlendAddNoDepth, kAdditive, kAlphaCurrentByFactor, kStage1Off, kNoDepth, kUnlit},
      {kDrawMesh, kBlendAddAlt, kAdditive, kAlphaCurrentByFactor, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawBillboard, kBlendMultiply, kMultiplied, kAlphaKept, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawSprite, kBlendMultiplyNoDepth, kMultiplied, kAlphaKept, kStage1Off, kNoDepth, kUnlit},
      {kDrawBillboard, kBlendBrighten, kOpaque, kAlphaKept, kStage1AddsFactor, kDepthTestAndWrite, kUnlit},
      {kDrawMesh, kBlendBrightenAlt, kOpaque, kAlphaKept, kStage1AddsFactor, kDepthTestAndWrite, kLit},
      {kDrawBillboard, kBlendScreen, kScreenLike, kAlphaOfTexture, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawMesh, kBlendScreen, kScreenLikeMesh, kAlphaCurrentByFactor, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawSprite, kBlendScreenNoDepth, kScreenLike, kAlphaOfTexture, kStage1Off, kNoDepth, kUnlit},
      {kDrawBillboard, kBlendColourKey, kColourWeighted, kAlphaKept, kStage1Off, kDepthTestOnly, kUnlit},
      {kDrawBillboard, kBlendColourKeyNoDepth, kColourWeighted, kAlphaKept, kStage1Off, kNoDepth, kUnlit},
      {kDrawBillboard, kBlendSubtract, kDarkened, kAlphaOfTexture, kStage1Off, kDepthTestOnly, kUnlit},
  };
  for (const BlendRow& r : rows) {
    // Start from states no row sets, so every row must set its own.
    manager_->ApplyBlendMode(kDrawBillboard, kBlendOpaqueNoDepth);
    manager_->cache.SetAlphaOp(0, D3DTOP_MODULATE);
    manager_->ApplyBlendMode(r.kind, r.mode);
    const std::string what = "kind " + std::to_string(r.kind) + " mode " + std::to_string(r.mode);
    // Texels whose final alpha is 0 are never drawn.
    EXPECT_EQ(Render(D3DRS_ALPHATESTENABLE), 1u) << what;
    EXPECT_EQ(Render(D3DRS_ALPHAFUNC), D3DCMP_GREATER) << what;
    EXPECT_EQ(Render(D3DRS_ALPHAREF), 0u) << what;
    EXPECT_EQ(Render(D3DRS_ALPHABLENDENABLE), r.blending.on) << what;
    if (r.blending.on != 0) {
      EXPECT_EQ(Render(D3DRS_BLENDOP), r.blending.op) << what;
      EXPECT_EQ(Render(D3DRS_SRCBLEND), r.blending.src) << what;
      EXPECT_EQ(Render(D3DRS_DESTBLEND), r.blending.dst) << what;
    }
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), D3DTOP_MODULATE) << what;
    EXPECT_EQ(Stage(0, D3DTSS_COLORARG1), D3DTA_TEXTURE) << what;
    EXPECT_EQ(Stage(0, D3DTSS_COLORARG2), D3DTA_DIFFUSE) << what;
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAOP), r.alpha.op) << what;
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAARG1), r.alpha.arg1) << what;
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAARG2), r.alpha.arg2) << what;
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), r.stage1.colourOp) << what;
    EXPECT_EQ(Stage(1, D3DTSS_ALPHAOP), r.stage1.alphaOp) << what;
    if (r.stage1.colourOp == D3DTOP_ADD) {
      // Brightened by a mid-grey texture factor; alpha as stage 0 left it.
      EXPECT_EQ(Stage(1, D3DTSS_COLORARG1), D3DTA_CURRENT) << what;
      EXPECT_EQ(Stage(1, D3DTSS_COLORARG2), D3DTA_TFACTOR) << what;
      EXPECT_EQ(Stage(1, D3DTSS_ALPHAARG1), D3DTA_CURRENT) << what;
      EXPECT_EQ(Render(D3DRS_TEXTUREFACTOR), 0x808080u) << what;
    }
    EXPECT_EQ(Render(D3DRS_ZENABLE), r.depth.test) << what;
    EXPECT_EQ(Render(D3DRS_ZWRITEENABLE), r.depth.write) << what;
    EXPECT_EQ(Render(D3DRS_LIGHTING), r.lighting) << what;
  }
}

TEST_F(RenderQueues, ModesFourAndTenKeepThePreviousRunsStates) {
  struct Case {
    int before, mode;
    DWORD zEnable;
  };
  using namespace zet;
  for (const Case& c : {Case{kBlendAdd, kBlendKeep, D3DZB_TRUE}, Case{kBlendSubtract, kBlendKeepNoDepth, D3DZB_FALSE},
                        Case{kBlendBrighten, kBlendKeep, D3DZB_TRUE}}) {
    manager_->ApplyBlendMode(kDrawBillboard, c.before);
    const DWORD blend = Render(D3DRS_ALPHABLENDENABLE), op = Render(D3DRS_BLENDOP), src = Render(D3DRS_SRCBLEND),
                dst = Render(D3DRS_DESTBLEND), colour = Stage(0, D3DTSS_COLOROP), alpha = Stage(0, D3DTSS_ALPHAOP);
    manager_->ApplyBlendMode(kDrawBillboard, c.mode);
    const std::string what = std::to_string(c.before) + " then " + std::to_string(c.mode);
    EXPECT_EQ(Render(D3DRS_ALPHABLENDENABLE), blend) << what;
    EXPECT_EQ(Render(D3DRS_BLENDOP), op) << what;
    EXPECT_EQ(Render(D3DRS_SRCBLEND), src) << what;
    EXPECT_EQ(Render(D3DRS_DESTBLEND), dst) << what;
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), colour) << what;
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAOP), alpha) << what;
    // Stage 1 is switched off before the row is read, whatever came before.
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), D3DTOP_DISABLE) << what;
    EXPECT_EQ(Render(D3DRS_ZENABLE), c.zEnable) << what;
    EXPECT_EQ(Render(D3DRS_ZWRITEENABLE), 0u) << what;
  }
}

TEST_F(RenderQueues, RunSetsItsKeyStates) {
  Sprite(0, 1, 0.5f);
  manager_->Flush();
  EXPECT_EQ(Render(D3DRS_CULLMODE), D3DCULL_NONE);
  EXPECT_EQ(Render(D3DRS_FOGENABLE), 0u);
  EXPECT_EQ(Render(D3DRS_SPECULARENABLE), 0u);
  EXPECT_EQ(Render(D3DRS_TEXTUREFACTOR), 0u);
}

// With "TRIPLE_BUFFER" 1, so the canvas has its frame and cross-fade textures.
class Composition : public RenderQueues {
 protected:
  void SetUp() override {
    previous_ = zet::GetGameHooks().getSetting;
    zet::GetGameHooks().getSetting = [](const char*, int index) { return index == 7 ? 1 : 0; };
    RenderQueues::SetUp();
    ASSERT_EQ(rc_.canvas().CreateRenderTargets(), 1);
    ASSERT_NE(rc_.canvas().frameTexture, nullptr);
    ASSERT_NE(rc_.canvas().crossFadeTexture, nullptr);
    rc_.calls().Clear();
  }
  void TearDown() override {
    RenderQueues::TearDown();
    zet::GetGameHooks().getSetting = previous_;
  }
  int (*previous_)(const char*, int) = nullptr;
};

// The composition must not inherit what the frame's last run left behind.
TEST_F(Composition, SetsEveryStateItBlendsWith) {
  zet::CzetCanvas& canvas = rc_.canvas();
  Sprite(0, 3, 0.5f);  // additive, alpha straight from the texture
  Sprite(1, 6, 0.5f);  // brightened by stage 1
  manager_->Flush();
  manager_->Clear();
  canvas.crossFade = 0.5f;
  rc_.calls().Clear();
  canvas.ComposeFrame();
  EXPECT_EQ(rc_.calls().Count("DrawPrimitiveUP"), 2);  // frame, cross fade
  EXPECT_EQ(Render(D3DRS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(Render(D3DRS_BLENDOP), D3DBLENDOP_ADD);
  // The copy's texels pass on whole; its alpha, whatever the frame's draws
  // left in it, is not read: the blend's constant factor, the fade's level
  // in every channel, weighs the copy against the picture.
  EXPECT_EQ(Render(D3DRS_SRCBLEND), D3DBLEND_BLENDFACTOR);
  EXPECT_EQ(Render(D3DRS_DESTBLEND), D3DBLEND_INVBLENDFACTOR);
  EXPECT_EQ(Render(D3DRS_BLENDFACTOR), 0x7F7F7F7Fu);
  EXPECT_EQ(Stage(0, D3DTSS_COLOROP), D3DTOP_SELECTARG1);
  EXPECT_EQ(Stage(0, D3DTSS_COLORARG1), D3DTA_TEXTURE);
  EXPECT_EQ(Stage(0, D3DTSS_ALPHAOP), D3DTOP_SELECTARG1);
  EXPECT_EQ(Stage(0, D3DTSS_ALPHAARG1), D3DTA_TEXTURE);
  EXPECT_EQ(Stage(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
  EXPECT_EQ(Render(D3DRS_FOGENABLE), 0u);
  EXPECT_EQ(Render(D3DRS_ZENABLE), D3DZB_FALSE);
  EXPECT_EQ(RecordingDevice::SerialOf(rc_.device().BoundTexture(0)),
            RecordingDevice::SerialOf(canvas.crossFadeTexture));
}

TEST_F(Composition, DrawsOneQuadPerActiveEffect) {
  zet::CzetCanvas& canvas = rc_.canvas();
  struct Case {
    float crossFade, zoomBlur;
    int draws;
  };
  const Case cases[] = {{0.0f, 1.0f, 1}, {1.0f, 1.0f, 3}, {0.5f, 1.0f, 2}, {0.0f, 3.0f, 3}, {1.0f, 3.0f, 5}};
  for (const Case& c : cases) {
    canvas.crossFade = c.crossFade;
    canvas.zoomBlur = c.zoomBlur;
    rc_.calls().Clear();
    canvas.ComposeFrame();
    EXPECT_EQ(rc_.calls().Count("DrawPrimitiveUP"), c.draws) << c.crossFade << " " << c.zoomBlur;
  }
  canvas.tripleBuffer = 0;
  rc_.calls().Clear();
  canvas.crossFade = 1.0f;
  canvas.ComposeFrame();
  EXPECT_EQ(rc_.calls().Count("DrawPrimitiveUP"), 0);
}

// Every screen quad clamps at the picture's edges: a pixel there that
// reaches past the edge texel's centre reads that texel, never the far
// side's. What the game draws after them (and the cross-fade's copy of the
// text) wraps, as every draw of the game does, and finds the filters at
// LINEAR, as the composition has always left them, however it drew.
TEST_F(Composition, ScreenQuadsClampAndLeaveTheGamesDrawsWrapping) {
  zet::CzetCanvas& canvas = rc_.canvas();
  struct Case {
    float crossFade, zoomBlur;
    int quads;
  };
  for (const Case& c : {Case{0.0f, 1.0f, 1}, Case{1.0f, 3.0f, 5}}) {
    canvas.crossFade = c.crossFade;
    canvas.zoomBlur = c.zoomBlur;
    rc_.calls().Clear();
    canvas.ComposeFrame();
    DWORD u = D3DTADDRESS_WRAP, v = D3DTADDRESS_WRAP;
    int quads = 0;
    for (const RecordedCall& call : rc_.calls().calls()) {
      if (call.name == "SetSamplerState" && call.args[0] == 0 && call.args[1] == D3DSAMP_ADDRESSU) {
        u = static_cast<DWORD>(call.args[2]);
      }
      if (call.name == "SetSamplerState" && call.args[0] == 0 && call.args[1] == D3DSAMP_ADDRESSV) {
        v = static_cast<DWORD>(call.args[2]);
      }
      if (call.name != "DrawPrimitiveUP") continue;
      EXPECT_EQ(u, D3DTADDRESS_CLAMP) << "quad " << quads;
      EXPECT_EQ(v, D3DTADDRESS_CLAMP) << "quad " << quads;
      ++quads;
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(u, D3DTADDRESS_WRAP);
    EXPECT_EQ(v, D3DTADDRESS_WRAP);
    for (uint32_t filter : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER}) {
      DWORD f = 0;
      rc_.device().GetSamplerState(0, filter, &f);
      EXPECT_EQ(f, D3DTEXF_LINEAR) << c.quads << " quads";
    }
  }
}

TEST(FadeDecay, HoldStopsTheDecayAndBothStopAtTheirFloor) {
  RecordingCanvas rc;
  zet::CzetCanvas& canvas = rc.canvas();
  canvas.crossFade = 1.0f;
  canvas.zoomBlur = 3.0f;
  canvas.holdFades = 1;
  canvas.UpdateFades();
  EXPECT_FLOAT_EQ(canvas.crossFade, 1.0f);
  EXPECT_FLOAT_EQ(canvas.zoomBlur, 3.0f);
  canvas.holdFades = 0;
  int frames = 0;
  for (; frames < 100 && canvas.crossFade > 0.0f; ++frames) canvas.UpdateFades();
  EXPECT_EQ(frames, 31);
  for (int i = 0; i < 300; ++i) canvas.UpdateFades();
  EXPECT_FLOAT_EQ(canvas.zoomBlur, 1.0f);
  EXPECT_FLOAT_EQ(canvas.crossFade, 0.0f);
}

}  // namespace
