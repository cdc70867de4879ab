// The drawing pipeline against what the game's fixed-function device did:
// flat areas drawn, read back, compared within a tolerance, away from edges.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "DrawFixture.h"
#include "platform/gfx/d3d/D3dxMath.h"

namespace draw_test {

using namespace plat;

namespace {

constexpr uint32_t kCx = kWidth / 2, kCy = kHeight / 2;

DWORD F(float f) { return FloatBits(f); }

D3DMATRIX ToDevice(const Matrix& m) {
  D3DMATRIX d;
  std::memcpy(static_cast<void*>(&d), &m, sizeof d);
  return d;
}

// Stage operations, alpha test, blending and pre-transformed fog: each case
// sets states on a reset device, draws one full-screen quad of the diffuse
// colour over the background and expects one colour in the middle.
TEST_P(DrawTest, StatesGiveTheColoursOfTheFixedFunctionDevice) {
  struct Case {
    const char* name;
    std::function<void(DrawTest&, IDirect3DDevice9*)> setup;
    uint32_t diffuse;
    uint32_t specular;
    uint32_t expected;
  };
  const uint32_t bg = 0xFF204080;
  const Case cases[] = {
      {"default stage 0 with no texture passes the diffuse", [](DrawTest&, IDirect3DDevice9*) {}, 0xFF808040, 0,
       0xFF808040},
      {"modulate texture by diffuse",
       [](DrawTest& t, IDirect3DDevice9* d) {
         t.kept = t.SolidTexture(4, {0xFF80FF40});
         d->SetTexture(0, t.kept);
         d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
       },
       0xFF8080FF, 0, Rgb(0.5 * 0.5, 0.5, 0.25)},
      {"select texture factor",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
         d->SetTextureStageState(0, D3DTSS_COLORARG1, 3);
         d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF336699);
       },
       0xFFFFFFFF, 0, 0xFF336699},
      {"select argument 2 ignores an unbound texture in argument 1",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_COLOROP, 3);
         d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
       },
       0xFF102030, 0, 0xFF102030},
      {"add diffuse and texture factor, saturated",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_COLOROP, 7);
         d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
         d->SetTextureStageState(0, D3DTSS_COLORARG2, 3);
         d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF808080);
       },
       0xFF40A0C0, 0, 0xFFC0FFFF},
      {"stage 1 adds the texture factor to stage 0's result",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
         d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
         d->SetTextureStageState(1, D3DTSS_COLOROP, 7);
         d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
         d->SetTextureStageState(1, D3DTSS_COLORARG2, 3);
         d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF101010);
       },
       0xFF404040, 0, 0xFF505050},
      {"a disabled stage 0 leaves the diffuse",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
         d->SetTextureStageState(1, D3DTSS_COLOROP, 7);  // after the end of the chain
         d->SetTextureStageState(1, D3DTSS_COLORARG1, 3);
       },
       0xFF405060, 0, 0xFF405060},
      {"alpha test GREATER 0x80 drops alpha 0x80",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
         d->SetRenderState(D3DRS_ALPHAFUNC, 5);
         d->SetRenderState(D3DRS_ALPHAREF, 0x80);
       },
       0x80FFFFFF, 0, bg},
      {"alpha test GREATEREQUAL 0x80 keeps alpha 0x80",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
         d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
         d->SetRenderState(D3DRS_ALPHAREF, 0x80);
       },
       0x80FFFFFF, 0, 0xFFFFFFFF},
      {"alpha test LESS 0x81 keeps alpha 0x80",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
         d->SetRenderState(D3DRS_ALPHAFUNC, 2);
         d->SetRenderState(D3DRS_ALPHAREF, 0x81);
       },
       0x80FFFFFF, 0, 0xFFFFFFFF},
      {"alpha test EQUAL compares whole steps of 1/255",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
         d->SetRenderState(D3DRS_ALPHAFUNC, 3);
         d->SetRenderState(D3DRS_ALPHAREF, 0x7F);
       },
       0x80FFFFFF, 0, bg},
      {"blend SRCALPHA / INVSRCALPHA",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_SRCBLEND, 5);
         d->SetRenderState(D3DRS_DESTBLEND, 6);
       },
       0x40FFFFFF, 0,
       Rgb((0x20 * 191 + 255 * 64) / 255.0 / 255.0, (0x40 * 191 + 255 * 64) / 255.0 / 255.0,
           (0x80 * 191 + 255 * 64) / 255.0 / 255.0)},
      {"a texture blended at the texture factor's alpha",
       [](DrawTest& t, IDirect3DDevice9* d) {
         t.kept = t.SolidTexture(4, {0x0080FF40});
         d->SetTexture(0, t.kept);
         d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
         d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);  // not the texel's own alpha
         d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
         d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x40FFFFFF);
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_SRCBLEND, 5);
         d->SetRenderState(D3DRS_DESTBLEND, 6);
       },
       0xFFFFFFFF, 0,
       Rgb((0x20 * 191 + 0x80 * 64) / 255.0 / 255.0, (0x40 * 191 + 0xFF * 64) / 255.0 / 255.0,
           (0x80 * 191 + 0x40 * 64) / 255.0 / 255.0)},
      {"blend SRCALPHA / ONE adds",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_SRCBLEND, 5);
         d->SetRenderState(D3DRS_DESTBLEND, 2);
       },
       0x80404040, 0,
       Rgb((0x20 + 0x40 * 128 / 255.0) / 255, (0x40 + 0x40 * 128 / 255.0) / 255, (0x80 + 0x40 * 128 / 255.0) / 255)},
      {"blend ZERO / SRCCOLOR multiplies",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
         d->SetRenderState(D3DRS_DESTBLEND, 3);
       },
       0xFF808080, 0, Rgb(0x20 * 128 / 255.0 / 255, 0x40 * 128 / 255.0 / 255, 0x80 * 128 / 255.0 / 255)},
      {"blend SRCCOLOR / INVSRCCOLOR",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_SRCBLEND, 3);
         d->SetRenderState(D3DRS_DESTBLEND, 4);
       },
       0xFFFF0000, 0, Rgb(1.0, 0x40 / 255.0, 0x80 / 255.0)},
      {"reverse subtract ZERO / INVSRCCOLOR darkens by the source",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_BLENDOP, 3);
         d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
         d->SetRenderState(D3DRS_DESTBLEND, 4);
       },
       0xFF808080, 0, Rgb(0x20 * 127 / 255.0 / 255, 0x40 * 127 / 255.0 / 255, 0x80 * 127 / 255.0 / 255)},
      {"reverse subtract ONE / ONE takes the source from the background",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d->SetRenderState(D3DRS_BLENDOP, 3);
         d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
         d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
       },
       0xFF102030, 0, 0xFF102050},
      {"specular adds after the stages when enabled",
       [](DrawTest&, IDirect3DDevice9* d) { d->SetRenderState(D3DRS_SPECULARENABLE, 1); }, 0xFF404040, 0x00203040,
       0xFF607080},
      {"specular is ignored when disabled", [](DrawTest&, IDirect3DDevice9*) {}, 0xFF404040, 0x00203040, 0xFF404040},
      {"vertex fog of pre-transformed vertices comes from the specular alpha",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_FOGENABLE, 1);
         d->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
         d->SetRenderState(D3DRS_FOGVERTEXMODE, 3);
       },
       0xFFFF0000, 0x40000000, Rgb(64 / 255.0, 0, 191 / 255.0)},
      {"table fog of pre-transformed vertices reads the depth",
       [](DrawTest&, IDirect3DDevice9* d) {
         d->SetRenderState(D3DRS_FOGENABLE, 1);
         d->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
         d->SetRenderState(D3DRS_FOGTABLEMODE, 3);
         d->SetRenderState(D3DRS_FOGSTART, F(0.25f));
         d->SetRenderState(D3DRS_FOGEND, F(0.75f));
       },
       0xFFFF0000, 0xFF000000, Rgb(0.5, 0, 0.5)},
  };
  for (const Case& c : cases) {
    SetUp();
    c.setup(*this, dev);
    Clear(bg);
    ASSERT_EQ(DrawFull(c.diffuse, c.specular), D3D_OK) << c.name;
    EXPECT_TRUE(Near(At(kCx, kCy), c.expected)) << c.name;
    dev->SetTexture(0, nullptr);
  }
}

// A specialised program is built at the first draw of its states and found
// again when they return after others.
TEST_P(DrawTest, ProgramsAreBuiltOncePerStateAndFoundAgain) {
  if (!GetParam()) GTEST_SKIP() << "the generic program serves every state";
  dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF404040);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, 3 | 16);  // complemented texture factor
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  auto draw = [this](DWORD op) {
    dev->SetTextureStageState(0, D3DTSS_COLOROP, op);
    Clear(0xFF000000);
    EXPECT_EQ(DrawFull(0xFF808080), D3D_OK);
    return At(kCx, kCy);
  };
  const int before = OpenGlDeviceCounters().programsBuilt;
  const uint32_t smooth = draw(11), subtract = draw(10);  // a1 + a2 (1 - a1); a1 - a2
  EXPECT_EQ(OpenGlDeviceCounters().programsBuilt, before + 2);
  EXPECT_TRUE(Near(smooth, Rgb(0.875, 0.875, 0.875))) << std::hex << smooth;
  EXPECT_TRUE(Near(subtract, Rgb(0.251, 0.251, 0.251))) << std::hex << subtract;
  EXPECT_EQ(draw(11), smooth);
  EXPECT_EQ(draw(10), subtract);
  EXPECT_EQ(OpenGlDeviceCounters().programsBuilt, before + 2);
}

// The fill count of a scene: a full-screen quad shades about every pixel
// once (a rasteriser may shade a few extra along the diagonal), a quarter of
// the screen about a quarter, and a scene begun with counting off nothing.
TEST_P(DrawTest, CountedScenesAddThePixelsTheirDrawsShade) {
  if (!GetParam()) GTEST_SKIP() << "the count does not depend on the program";
  auto sceneFragments = [this](bool counted, float right, float bottom) {
    CountFragments(counted);
    const int64_t before = OpenGlDeviceCounters().fragments;
    EXPECT_EQ(dev->BeginScene(), D3D_OK);
    Clear(0xFF000000);
    EXPECT_EQ(DrawRect(0, 0, right, bottom, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(dev->EndScene(), D3D_OK);
    CountFragments(false);
    return OpenGlDeviceCounters().fragments - before;
  };
  const int scenes = OpenGlDeviceCounters().countedScenes;
  const int64_t full = sceneFragments(true, kWidth, kHeight);
  if (OpenGlDeviceCounters().countedScenes == scenes) GTEST_SKIP() << "the driver has no pipeline statistics";
  const int64_t pixels = int64_t{kWidth} * kHeight;
  EXPECT_GE(full, pixels);
  EXPECT_LE(full, pixels + pixels / 8);
  const int64_t quarter = sceneFragments(true, kWidth / 2, kHeight / 2);
  EXPECT_GE(quarter, pixels / 4);
  EXPECT_LE(quarter, pixels / 4 + pixels / 16);
  EXPECT_EQ(sceneFragments(false, kWidth, kHeight), 0);
  EXPECT_EQ(OpenGlDeviceCounters().countedScenes, scenes + 2);
}

TEST_P(DrawTest, PreTransformedVerticesLandOnExactPixels) {
  Clear(0xFF000000);
  ASSERT_EQ(DrawRect(10, 20, 30, 40, 0xFFFFFFFF), D3D_OK);
  const auto p = Read();
  auto at = [&](uint32_t x, uint32_t y) { return p[y * kWidth + x] & 0xFFFFFF; };
  EXPECT_EQ(at(10, 20), 0xFFFFFFu);
  EXPECT_EQ(at(29, 39), 0xFFFFFFu);
  EXPECT_EQ(at(9, 20), 0u);
  EXPECT_EQ(at(10, 19), 0u);
  EXPECT_EQ(at(30, 39), 0u);
  EXPECT_EQ(at(29, 40), 0u);
}

// The depth a scene leaves reads back top row first, as the colours do; a
// colour surface is no depth surface, nor the other way round.
TEST_P(DrawTest, DepthReadsBackWhereTheDrawsLeftIt) {
  Clear(0xFF000000);
  ASSERT_EQ(DrawRect(0, 0, kWidth, kHeight / 2, 0xFFFFFFFF, 0, 0.25f), D3D_OK);
  ASSERT_EQ(DrawRect(0, kHeight / 2, kWidth / 2, kHeight, 0xFFFFFFFF, 0, 0.75f), D3D_OK);
  SurfacePtr depth, back;
  ASSERT_EQ(dev->GetDepthStencilSurface(&depth), D3D_OK);
  dev->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
  std::vector<float> depths;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(ReadSurfaceDepth(depth, depths, w, h));
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  EXPECT_NEAR(depths[(kHeight / 4) * kWidth + kCx], 0.25f, 1e-4f) << "top half";
  EXPECT_NEAR(depths[(kHeight * 3 / 4) * kWidth + kWidth / 4], 0.75f, 1e-4f) << "bottom-left quarter";
  EXPECT_EQ(depths[(kHeight * 3 / 4) * kWidth + kWidth * 3 / 4], 1.0f) << "cleared, nothing drawn";
  EXPECT_FALSE(ReadSurfaceDepth(back, depths, w, h));
  std::vector<uint32_t> pixels;
  EXPECT_FALSE(ReadSurfacePixels(depth, pixels, w, h));
}

TEST_P(DrawTest, StripsFromUserMemoryAndLines) {
  Clear(0xFF000000);
  const ScreenVertex strip[4] = {{-0.5f, -0.5f, 0, 1, 0xFF00FF00, 0, 0, 0},
                                 {kWidth - 0.5f, -0.5f, 0, 1, 0xFF00FF00, 0, 1, 0},
                                 {-0.5f, kHeight - 0.5f, 0, 1, 0xFF00FF00, 0, 0, 1},
                                 {kWidth - 0.5f, kHeight - 0.5f, 0, 1, 0xFF00FF00, 0, 1, 1}};
  dev->SetFVF(kScreenFvf);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(ScreenVertex)), D3D_OK);
  EXPECT_TRUE(Near(At(5, 5), 0xFF00FF00));
  EXPECT_TRUE(Near(At(kWidth - 5, kHeight - 5), 0xFF00FF00));

  // A line list of the 24-byte layout, indexed from a minimum vertex of 2.
  struct LineVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
  };
  const LineVertex lines[4] = {
      {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {10, 50, 0, 1, 0xFFFF0000, 0}, {100, 50, 0, 1, 0xFFFF0000, 0}};
  const uint16_t indices[2] = {2, 3};
  dev->SetFVF(0xC4);
  ASSERT_EQ(dev->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 2, 2, 1, indices, D3DFMT_INDEX16, lines, sizeof(LineVertex)),
            D3D_OK);
  EXPECT_TRUE(Near(At(50, 50), 0xFFFF0000));
  EXPECT_TRUE(Near(At(50, 52), 0xFF00FF00));
  // An unknown vertex layout is refused.
  dev->SetFVF(0x00E);
  EXPECT_NE(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(ScreenVertex)), D3D_OK);
}

TEST_P(DrawTest, TheVertexStreamWrapsWithoutLosingDraws) {
  Clear(0xFF000000);
  // Far more data than the stream holds at once, in draws of both kinds.
  for (int i = 0; i < 12000; ++i) {
    ASSERT_EQ(DrawRect(static_cast<float>(i % 100), 0, static_cast<float>(i % 100 + 2), 2, 0xFF000000 | i), D3D_OK);
  }
  ASSERT_EQ(DrawRect(20, 20, 60, 60, 0xFF00FF00), D3D_OK);
  const ScreenVertex strip[4] = {{69.5f, 19.5f, 0, 1, 0xFFFF0000, 0, 0, 0},
                                 {109.5f, 19.5f, 0, 1, 0xFFFF0000, 0, 1, 0},
                                 {69.5f, 59.5f, 0, 1, 0xFFFF0000, 0, 0, 1},
                                 {109.5f, 59.5f, 0, 1, 0xFFFF0000, 0, 1, 1}};
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(ScreenVertex)), D3D_OK);
  const auto p = Read();
  EXPECT_TRUE(Near(p[40 * kWidth + 40], 0xFF00FF00));
  EXPECT_TRUE(Near(p[40 * kWidth + 90], 0xFFFF0000));
}

class Scene3D : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    Matrix proj;
    MatrixPerspectiveFovLH(&proj, 0.785398f, static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
    const D3DMATRIX p = ToDevice(proj);
    dev->SetTransform(D3DTS_PROJECTION, &p);
    dev->SetRenderState(D3DRS_LIGHTING, 0);
  }
  // A square of side 2 x z facing the camera at distance z (it covers the
  // whole view), clockwise unless reversed.
  HRESULT DrawWall(float z, uint32_t diffuse, bool reversed = false) {
    const float s = z * 2.0f;
    ColourVertex v[4] = {{-s, s, z, diffuse, 0, 0, 0},
                         {s, s, z, diffuse, 0, 1, 0},
                         {s, -s, z, diffuse, 0, 1, 1},
                         {-s, -s, z, diffuse, 0, 0, 1}};
    if (reversed) std::swap(v[1], v[3]);
    dev->SetFVF(kColourFvf);
    return dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, kQuadIndices, D3DFMT_INDEX16, v,
                                       sizeof(ColourVertex));
  }
};

TEST_P(Scene3D, FogAtStartMiddleAndEndAsVertexAndTableFog) {
  struct Case {
    DWORD table, vertex;
    float distance;
    double factor;  // 1 = no fog
  };
  const float density = 0.2f;
  const Case cases[] = {
      {0, 3, 2.0f, 1.0},
      {0, 3, 5.0f, 0.5},
      {0, 3, 8.0f, 0.0},
      {0, 3, 12.0f, 0.0},
      {3, 0, 2.0f, 1.0},
      {3, 0, 5.0f, 0.5},
      {3, 0, 8.0f, 0.0},
      {3, 3, 3.5f, 0.75},  // table wins
      {0, 1, 5.0f, std::exp(-density * 5.0)},
      {0, 2, 5.0f, std::exp(-1.0)},
      {1, 0, 4.0f, std::exp(-density * 4.0)},
      {2, 0, 4.0f, std::exp(-0.8 * 0.8)},
  };
  for (const Case& c : cases) {
    SetUp();
    dev->SetRenderState(D3DRS_FOGENABLE, 1);
    dev->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    dev->SetRenderState(D3DRS_FOGTABLEMODE, c.table);
    dev->SetRenderState(D3DRS_FOGVERTEXMODE, c.vertex);
    dev->SetRenderState(D3DRS_FOGSTART, F(2.0f));
    dev->SetRenderState(D3DRS_FOGEND, F(8.0f));
    dev->SetRenderState(D3DRS_FOGDENSITY, F(density));
    Clear(0xFF000000);
    ASSERT_EQ(DrawWall(c.distance, 0xFF000000), D3D_OK);
    const double grey = 1.0 - c.factor;
    EXPECT_TRUE(Near(At(kCx, kCy), Rgb(grey, grey, grey)))
        << "table " << c.table << " vertex " << c.vertex << " at " << c.distance;
  }
}

TEST_P(Scene3D, FogWithEqualStartAndEndIsClearBeforeAndFoggedBeyond) {
  for (float distance : {3.0f, 6.0f}) {
    SetUp();
    dev->SetRenderState(D3DRS_FOGENABLE, 1);
    dev->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    dev->SetRenderState(D3DRS_FOGVERTEXMODE, 3);
    dev->SetRenderState(D3DRS_FOGSTART, F(5.0f));
    dev->SetRenderState(D3DRS_FOGEND, F(5.0f));
    Clear(0xFF000000);
    ASSERT_EQ(DrawWall(distance, 0xFF000000), D3D_OK);
    EXPECT_TRUE(Near(At(kCx, kCy), distance < 5.0f ? 0xFF000000 : 0xFFFFFFFF)) << distance;
  }
}

TEST_P(Scene3D, BackFacesAreCulledAndDepthPassesOnEqual) {
  Clear(0xFF000000);
  ASSERT_EQ(DrawWall(4.0f, 0xFFFF0000, true), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF000000)) << "counter-clockwise is a back face";
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ASSERT_EQ(DrawWall(4.0f, 0xFFFF0000, true), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFFFF0000));
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

  ASSERT_EQ(DrawWall(4.0f, 0xFF00FF00), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF00FF00)) << "equal depth passes LESSEQUAL";
  ASSERT_EQ(DrawWall(5.0f, 0xFF0000FF), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF00FF00)) << "farther fails";
  ASSERT_EQ(DrawWall(3.0f, 0xFF0000FF), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF0000FF)) << "nearer passes";
}

TEST_P(Scene3D, LitFaceAtAKnownAngleWithAndWithoutSpecular) {
  const double angle = 60.0 * 3.14159265358979 / 180.0;
  struct Case {
    bool specular;
    bool localViewer;
  };
  // Lighting is per vertex: only the infinite viewer gives every vertex, and
  // so the middle, the same highlight.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SetUp();
    dev->SetRenderState(D3DRS_LIGHTING, 1);
    dev->SetRenderState(D3DRS_NORMALIZENORMALS, 1);
    dev->SetRenderState(D3DRS_AMBIENT, 0xFF202020);
    dev->SetRenderState(D3DRS_SPECULARENABLE, c.specular ? 1 : 0);
    dev->SetRenderState(D3DRS_LOCALVIEWER, c.localViewer ? 1 : 0);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {0.9f, 0.8f, 1.0f, 1.0f};
    light.Ambient = {0.1f, 0.1f, 0.1f, 1.0f};
    light.Specular = {0.5f, 0.5f, 0.5f, 1.0f};
    // Shining into the screen, tilted 60 degrees about the y axis.
    light.Direction = {static_cast<float>(std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle))};
    dev->SetLight(0, &light);
    dev->LightEnable(0, true);
    D3DMATERIAL9 material;
    material.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
    material.Ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Power = 1.0f;
    dev->SetMaterial(&material);
    // A view that moves the camera back 10 units, so the face sits at z 4 in view space.
    Matrix view;
    MatrixTranslation(&view, 0.0f, 0.0f, 10.0f);
    const D3DMATRIX v4 = ToDevice(view);
    dev->SetTransform(D3DTS_VIEW, &v4);
    const float s = 8.0f;
    const MeshVertex v[4] = {{-s, s, -6, 0, 0, -2, 0, 0},
                             {s, s, -6, 0, 0, -2, 1, 0},
                             {s, -s, -6, 0, 0, -2, 1, 1},
                             {-s, -s, -6, 0, 0, -2, 0, 1}};
    dev->SetFVF(kMeshFvf);
    Clear(0xFF000000);
    ASSERT_EQ(
        dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, kQuadIndices, D3DFMT_INDEX16, v, sizeof(MeshVertex)),
        D3D_OK);
    const double nl = std::cos(angle);
    const double ambient = 0.5 * (0x20 / 255.0 + 0.1);
    double r = ambient + 0.8 * 0.9 * nl, g = ambient + 0.6 * 0.8 * nl, b = ambient + 0.4 * 1.0 * nl;
    if (c.specular) {
      // Half-way vector between the light (-sin, 0, -cos) and the viewer (0, 0, -1).
      const double hx = -std::sin(angle), hz = -std::cos(angle) - 1.0;
      const double nh = -hz / std::sqrt(hx * hx + hz * hz);
      r += 0.5 * nh, g += 0.5 * nh, b += 0.5 * nh;
    }
    EXPECT_TRUE(Near(At(kCx, kCy), Rgb(r, g, b), 4)) << c.specular << c.localViewer;
  }
}

TEST_P(DrawTest, TextureLevelsAndFilters) {
  const TexturePtr t = SolidTexture(8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  EXPECT_EQ(t->GetLevelCount(), 4u);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(t->GetLevelDesc(2, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 2u);
  D3DLOCKED_RECT r;
  EXPECT_NE(t->LockRect(4, &r, 0), D3D_OK);

  dev->SetTexture(0, t);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  struct Case {
    DWORD min, mip;
    float side;  // pixels covered by the whole texture
    uint32_t expected;
  };
  const Case cases[] = {{D3DTEXF_POINT, D3DTEXF_POINT, 64, 0xFFFF0000},
                        {D3DTEXF_POINT, D3DTEXF_POINT, 4, 0xFF00FF00},
                        {D3DTEXF_POINT, D3DTEXF_POINT, 2, 0xFF0000FF},
                        {D3DTEXF_LINEAR, D3DTEXF_POINT, 4, 0xFF00FF00},
                        {D3DTEXF_POINT, D3DTEXF_NONE, 4, 0xFFFF0000}};
  for (const Case& c : cases) {
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, c.min);
    dev->SetSamplerState(0, D3DSAMP_MIPFILTER, c.mip);
    Clear(0xFF000000);
    ASSERT_EQ(DrawRect(32, 16, 32 + c.side, 16 + c.side, 0xFFFFFFFF), D3D_OK);
    EXPECT_TRUE(
        Near(At(32 + static_cast<uint32_t>(c.side) / 2 - 1, 16 + static_cast<uint32_t>(c.side) / 2 - 1), c.expected))
        << c.min << " " << c.mip << " " << c.side;
  }

  // Two texels, black and white, stretched over 64 pixels: the pixel at 24
  // lies a quarter of the way from the black texel's centre to the white one's.
  plat::TexturePtr bw;
  ASSERT_EQ(dev->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &bw), D3D_OK);
  ASSERT_EQ(bw->LockRect(0, &r, 0), D3D_OK);
  static_cast<uint32_t*>(r.pBits)[0] = 0xFF000000;
  static_cast<uint32_t*>(r.pBits)[1] = 0xFFFFFFFF;
  ASSERT_EQ(bw->UnlockRect(0), D3D_OK);
  dev->SetTexture(0, bw);
  dev->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  for (DWORD mag : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, mag);
    Clear(0xFF000000);
    ASSERT_EQ(DrawRect(0, 0, 64, 32, 0xFFFFFFFF), D3D_OK);
    const uint32_t expected = mag == D3DTEXF_POINT ? 0xFF000000 : Rgb(0.2656, 0.2656, 0.2656);
    EXPECT_TRUE(Near(At(24, 16), expected)) << mag;
  }
  dev->SetTexture(0, nullptr);
}

TEST_P(DrawTest, RenderTargetTexturesKeepTheirRowsAndReadOpaqueWithoutAlpha) {
  for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
    SetUp();
    TexturePtr target;
    ASSERT_EQ(dev->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &target), D3D_OK);
    SurfacePtr surface, back;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    dev->GetRenderTarget(0, &back);
    ASSERT_EQ(dev->SetRenderTarget(0, surface), D3D_OK);
    // Alpha 0 everywhere; the top half red, the bottom half green.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x0000FF00, 1.0f, 0);
    D3DVIEWPORT9 top{0, 0, 16, 8, 0.0f, 1.0f};
    dev->SetViewport(&top);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0);
    ASSERT_EQ(dev->SetRenderTarget(0, back), D3D_OK);
    back.reset();

    dev->SetTexture(0, target);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(D3DRS_SRCBLEND, 5);
    dev->SetRenderState(D3DRS_DESTBLEND, 6);
    Clear(0xFF0000FF);
    ASSERT_EQ(DrawFull(0xFFFFFFFF), D3D_OK);
    if (format == D3DFMT_X8R8G8B8) {
      EXPECT_TRUE(Near(At(kCx, kHeight / 4), 0xFFFF0000)) << "top row first, alpha 1";
      EXPECT_TRUE(Near(At(kCx, kHeight * 3 / 4), 0xFF00FF00));
    } else {
      EXPECT_TRUE(Near(At(kCx, kHeight / 4), 0xFF0000FF)) << "stored alpha 0";
    }
    dev->SetTexture(0, nullptr);
    surface.reset();
  }
}

// A 32 x 32 target drawn in its top-left 16 x 16 texels: clears, viewports
// and pre-transformed vertices keep the target's coordinates, scaled into
// the area, and sampling the target reads the area as the whole picture.
TEST_P(DrawTest, RenderTargetsDrawnInASmallerArea) {
  TexturePtr target;
  ASSERT_EQ(dev->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  SurfacePtr surface, back, depth;
  ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
  EXPECT_FALSE(dev->SetDrawnArea(surface, 33, 8)) << "larger than the target";
  ASSERT_EQ(dev->GetDepthStencilSurface(&depth), D3D_OK);
  EXPECT_FALSE(dev->SetDrawnArea(depth, 16, 16)) << "a depth surface";
  dev->GetRenderTarget(0, &back);
  ASSERT_EQ(dev->SetRenderTarget(0, surface), D3D_OK);
  dev->SetDepthStencilSurface(nullptr);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);  // the whole target blue
  ASSERT_TRUE(dev->SetDrawnArea(surface, 16, 16));
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);  // the area red
  D3DVIEWPORT9 right{16, 0, 16, 32, 0.0f, 1.0f};
  dev->SetViewport(&right);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);  // its right half green
  D3DVIEWPORT9 whole{0, 0, 32, 32, 0.0f, 1.0f};
  dev->SetViewport(&whole);
  ASSERT_EQ(DrawRect(0, 16, 16, 32, 0xFFFFFFFF), D3D_OK);  // its bottom-left quarter white
  struct Texel {
    uint32_t x, y, colour;
    const char* what;
  };
  for (const Texel& t : {Texel{4, 4, 0xFFFF0000, "top-left"}, Texel{12, 4, 0xFF00FF00, "right half"},
                         Texel{12, 12, 0xFF00FF00, "right half"}, Texel{4, 12, 0xFFFFFFFF, "bottom-left"},
                         Texel{20, 4, 0xFF0000FF, "outside the area"}, Texel{4, 20, 0xFF0000FF, "outside the area"}}) {
    EXPECT_TRUE(Near(At(t.x, t.y, surface), t.colour)) << t.what << " at " << t.x << ", " << t.y;
  }
  ASSERT_EQ(dev->SetRenderTarget(0, back), D3D_OK);
  ASSERT_EQ(dev->SetDepthStencilSurface(depth), D3D_OK);

  // Read as a texture, the area is the whole picture: alone in its draw (the
  // mapping per vertex) and beside a second texture (per pixel).
  TexturePtr white = SolidTexture(8, {0xFFFFFFFF});
  dev->SetTexture(0, target);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  for (bool second : {false, true}) {
    dev->SetTexture(1, second ? white : nullptr);
    dev->SetTextureStageState(1, D3DTSS_COLOROP, second ? D3DTOP_MODULATE : D3DTOP_DISABLE);
    Clear(0xFF000000);
    ASSERT_EQ(DrawFull(0xFFFFFFFF), D3D_OK);
    const std::string what = second ? " beside a second texture" : " alone";
    EXPECT_TRUE(Near(At(kWidth / 4, kHeight / 4), 0xFFFF0000)) << "top-left" << what;
    EXPECT_TRUE(Near(At(kWidth * 3 / 4, kHeight / 2), 0xFF00FF00)) << "right half" << what;
    EXPECT_TRUE(Near(At(kWidth - 1, kHeight - 1), 0xFF00FF00)) << "bottom-right corner" << what;
    EXPECT_TRUE(Near(At(kWidth / 4, kHeight * 3 / 4), 0xFFFFFFFF)) << "bottom-left" << what;
  }
  dev->SetTexture(1, nullptr);
  dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);

  // Its own size draws and reads it whole again.
  ASSERT_TRUE(dev->SetDrawnArea(surface, 0, 0));
  Clear(0xFF000000);
  ASSERT_EQ(DrawFull(0xFFFFFFFF), D3D_OK);
  EXPECT_TRUE(Near(At(kWidth / 8, kHeight / 8), 0xFFFF0000));
  EXPECT_TRUE(Near(At(kWidth * 3 / 4, kHeight * 3 / 4), 0xFF0000FF)) << "beyond the former area";
  dev->SetTexture(0, nullptr);
}

TEST_P(DrawTest, StatesSurviveOtherOperationsBetweenDraws) {
  // A clear in between must not leave its masks behind for the draws.
  dev->SetRenderState(D3DRS_COLORWRITEENABLE, 0x4);  // blue only
  Clear(0xFF000000);
  ASSERT_EQ(DrawFull(0xFFFFFFFF), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF0000FF));
  Clear(0xFF000000);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF000000)) << "clears write every channel";
  ASSERT_EQ(DrawFull(0xFFFFFFFF), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF0000FF));
  ASSERT_EQ(dev->Present(), D3D_OK);
  ASSERT_EQ(DrawFull(0xFFFF00FF), D3D_OK);
  EXPECT_TRUE(Near(At(kCx, kCy), 0xFF0000FF));
}

std::string ProgramName(const testing::TestParamInfo<bool>& info) { return info.param ? "Specialised" : "Generic"; }
INSTANTIATE_TEST_SUITE_P(Programs, DrawTest, testing::Bool(), ProgramName);
INSTANTIATE_TEST_SUITE_P(Programs, Scene3D, testing::Bool(), ProgramName);

}  // namespace

}  // namespace draw_test
