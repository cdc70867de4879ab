/*
 * These tests check which device calls a render state cache lets through and which it holds back
 * as repeats. They drive the cache, or the camera, fog and light code reached through it, against
 * a recording device, then compare the call log or the states the device ended up with. A test
 * usually clears the log just before the step it measures, because calls pile up across steps.
 * Expected logs spell Direct3D constants as plain numbers, so SetRenderState(137, 1) is lighting
 * switched on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "support/RecordingCanvas.h"

using namespace plat;
using testing_support::RecordedCall;
using testing_support::RecordingCanvas;
using zet::RenderStateCache;

namespace {

class StateCache : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so cache_ is not used unless the device
  // was set up. The calls made by the setup are dropped, and the tests start from an empty log
  // with the default states already in force.
  void SetUp() override {
    ASSERT_EQ(rc_.canvas().SetupDevice(), 1);
    cache_ = &rc_.canvas().renderManager->cache;
    rc_.calls().Clear();
  }
  // A texture slot holding a device texture with the given filters.
  void MakeTexture(zet::CzetTexture& t, int filter) {
    rc_.device().CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t.texture);
    t.magFilter = t.minFilter = t.mipFilter = filter;
  }
  std::string Calls() { return rc_.calls().Text(); }
  // Asks the device rather than the cache, so a test sees the filter that really arrived.
  DWORD MipFilter(uint32_t stage) {
    DWORD v = 0;
    rc_.device().GetSamplerState(stage, D3DSAMP_MIPFILTER, &v);
    return v;
  }

  RecordingCanvas rc_;
  RenderStateCache* cache_ = nullptr;
};

TEST_F(StateCache, ARepeatedSetReachesTheDeviceOnce) {
  struct Case {
    const char* what;
    // Holds a pointer to a one-argument setter as well as a lambda. The per-stage setters need the
    // lambda to fix their stage number.
    std::function<void(RenderStateCache&, DWORD)> set;
    RecordedCall expected;  // the call made for value 0x55
  };
  const Case cases[] = {
      {"z enable", &RenderStateCache::SetZEnable, {"SetRenderState", {D3DRS_ZENABLE, 0x55}}},
      {"blend op", &RenderStateCache::SetBlendOp, {"SetRenderState", {D3DRS_BLENDOP, 0x55}}},
      {"texture factor", &RenderStateCache::SetTextureFactor, {"SetRenderState", {D3DRS_TEXTUREFACTOR, 0x55}}},
      {"cull", &RenderStateCache::SetCullMode, {"SetRenderState", {D3DRS_CULLMODE, 0x55}}},
      {"alpha ref", &RenderStateCache::SetAlphaRef, {"SetRenderState", {D3DRS_ALPHAREF, 0x55}}},
      {"colour op 3",
       [](RenderStateCache& c, DWORD v) { c.SetColorOp(3, v); },
       {"SetTextureStageState", {3, D3DTSS_COLOROP, 0x55}}},
      {"alpha arg2 0",
       [](RenderStateCache& c, DWORD v) { c.SetAlphaArg2(0, v); },
       {"SetTextureStageState", {0, D3DTSS_ALPHAARG2, 0x55}}},
      {"colour arg1 7",
       [](RenderStateCache& c, DWORD v) { c.SetColorArg1(7, v); },
       {"SetTextureStageState", {7, D3DTSS_COLORARG1, 0x55}}},
      {"fvf", &RenderStateCache::SetFVF, {"SetFVF", {0x55}}},
  };
  for (const Case& c : cases) {
    // 0x55 has to differ from what the cache already holds for each state, or even the first set
    // would be held back and the count would be 0. The later 0x56 shows that a changed value still
    // passes, giving two calls in all.
    rc_.calls().Clear();
    c.set(*cache_, 0x55);
    c.set(*cache_, 0x55);
    // Fatal because the next line reads calls()[0], which must exist.
    ASSERT_EQ(rc_.calls().calls().size(), 1u) << c.what << "\n" << Calls();
    EXPECT_EQ(rc_.calls().calls()[0], c.expected) << c.what;
    c.set(*cache_, 0x56);
    EXPECT_EQ(rc_.calls().calls().size(), 2u) << c.what;
  }
}

TEST_F(StateCache, UnknownStartValuesForceTheFirstSetEvenWhenTheDeviceAgrees) {
  // A fresh cache has read nothing: every value below is already the device's.
  RenderStateCache fresh(&rc_.device());
  rc_.calls().Clear();
  fresh.SetLighting(1);
  fresh.SetZWriteEnable(1);
  fresh.SetColorOp(0, D3DTOP_MODULATE);
  fresh.SetFVF(0);
  // 137 is lighting and 14 is z writing; in the stage call, stage 0 gets state 1, the colour op,
  // with value 4, modulate.
  EXPECT_EQ(Calls(), "SetRenderState(137, 1)\nSetRenderState(14, 1)\nSetTextureStageState(0, 1, 4)\nSetFVF(0)\n");
  // Once read back, the same values stay away from the device.
  RenderStateCache readBack(&rc_.device());
  readBack.ReadFromDevice();
  rc_.calls().Clear();
  readBack.SetLighting(1);
  readBack.SetColorOp(0, D3DTOP_MODULATE);
  EXPECT_EQ(Calls(), "");
}

TEST_F(StateCache, BindingTheBoundTextureAgainMakesNoCall) {
  zet::CzetTexture a, b;
  MakeTexture(a, D3DTEXF_LINEAR);
  MakeTexture(b, D3DTEXF_LINEAR);
  rc_.calls().Clear();
  // In the sampler calls 5, 6 and 7 are the magnification, minification and mip filters, and 2 is
  // linear.
  cache_->BindTexture(0, &a);
  // The stage was unbound with POINT filters: all three change.
  EXPECT_EQ(Calls(),
            "SetTexture(0, 1)\nSetSamplerState(0, 5, 2)\nSetSamplerState(0, 6, 2)\nSetSamplerState(0, 7, 2)\n");
  rc_.calls().Clear();
  a.magFilter = D3DTEXF_POINT;  // not compared again while a stays bound
  cache_->BindTexture(0, &a);
  EXPECT_EQ(Calls(), "");
  // Although a.magFilter now says POINT, the stage still has the LINEAR it was given when a was
  // bound. The comparison is with that, so b needs no sampler call.
  cache_->BindTexture(0, &b);  // same filters: only the texture
  EXPECT_EQ(Calls(), "SetTexture(0, 2)\n");
  EXPECT_EQ(rc_.device().BoundTexture(0), b.texture);
}

TEST_F(StateCache, NearestMipOnlyTakesTheBoundTexturesAtOnceAndLetsGoAgain) {
  zet::CzetTexture blended, nearest, none;
  MakeTexture(blended, D3DTEXF_LINEAR);
  MakeTexture(nearest, D3DTEXF_POINT);
  MakeTexture(none, D3DTEXF_NONE);
  cache_->BindTexture(0, &blended);
  cache_->BindTexture(1, &nearest);
  cache_->BindTexture(2, &none);
  rc_.calls().Clear();
  // Stage 0 goes from linear (2) to point (1). Stage 1 is at point already, and stage 2 keeps
  // D3DTEXF_NONE: the switch must not turn mip levels on for a texture that uses none.
  cache_->SetNearestMipOnly(true);
  // Only the stage whose texture blends two levels changes, at once.
  EXPECT_EQ(Calls(), "SetSamplerState(0, 7, 1)\n");
  EXPECT_EQ(MipFilter(0), static_cast<DWORD>(D3DTEXF_POINT));
  rc_.calls().Clear();
  cache_->SetNearestMipOnly(true);
  cache_->BindTexture(3, &blended);  // bound while on: the nearest level
  EXPECT_EQ(MipFilter(3), static_cast<DWORD>(D3DTEXF_POINT));
  rc_.calls().Clear();
  // Stages 0 and 3 get back the linear filter of their texture, including stage 3, which was bound
  // while the switch was on and had not been sent linear before. Stages 1 and 2 were never
  // altered, so nothing is sent for them.
  cache_->SetNearestMipOnly(false);
  EXPECT_EQ(Calls(), "SetSamplerState(0, 7, 2)\nSetSamplerState(3, 7, 2)\n");
  // Off again, a texture bound anew takes its own filter.
  cache_->BindTexture(1, &blended);
  EXPECT_EQ(MipFilter(1), static_cast<DWORD>(D3DTEXF_LINEAR));
  // A slot that goes while still bound is not read again.
  {
    auto gone = std::make_unique<zet::CzetTexture>();
    MakeTexture(*gone, D3DTEXF_LINEAR);
    cache_->BindTexture(4, gone.get());
  }
  // Stage 4 was bound with the switch off and so had linear. Its slot object is destroyed by now,
  // so the change to point has to work from what was recorded at binding, not through the old
  // pointer.
  cache_->SetNearestMipOnly(true);
  EXPECT_EQ(MipFilter(4), static_cast<DWORD>(D3DTEXF_POINT));
}

TEST_F(StateCache, UnbindingResetsOnlyFiltersThatAreNotPoint) {
  zet::CzetTexture t;
  MakeTexture(t, D3DTEXF_POINT);
  cache_->BindTexture(1, &t);
  rc_.calls().Clear();
  cache_->UnbindTexture(1);
  EXPECT_EQ(Calls(), "SetTexture(1, 0)\n");
  // Changed while the texture is unbound, so the next bind picks it up. Unbinding then puts just
  // this filter (6) back to point (1) before the texture is cleared; the other two are at point
  // already.
  t.minFilter = D3DTEXF_LINEAR;
  cache_->BindTexture(1, &t);
  rc_.calls().Clear();
  cache_->UnbindTexture(1);
  EXPECT_EQ(Calls(), "SetSamplerState(1, 6, 1)\nSetTexture(1, 0)\n");
  rc_.calls().Clear();
  cache_->UnbindTexture(1);  // nothing recorded: still unbinds
  EXPECT_EQ(Calls(), "SetTexture(1, 0)\n");
}

TEST_F(StateCache, AfterAResetAndResyncARebindReachesTheDevice) {
  zet::CzetTexture t;
  MakeTexture(t, D3DTEXF_LINEAR);
  cache_->BindTexture(0, &t);
  cache_->SetLighting(0);
  D3DPRESENT_PARAMETERS pp;
  pp.EnableAutoDepthStencil = 1;
  ASSERT_EQ(rc_.device().Reset(&pp), D3D_OK);
  // The reset emptied the stage while the cache still had t recorded there. Without the Resync
  // below, binding t again would count as a repeat and the stage would stay empty.
  ASSERT_EQ(rc_.device().BoundTexture(0), nullptr);
  cache_->Resync();
  // The log still holds the bind and the lighting call from before the reset, hence the search for
  // single entries instead of a comparison of the whole text.
  const std::string resync = Calls();
  EXPECT_NE(resync.find("SetRenderState(34, 16777215)"), std::string::npos) << resync;  // fog colour
  EXPECT_EQ(rc_.calls().Count("SetLight"), 8);
  EXPECT_EQ(rc_.calls().Count("LightEnable"), 8);
  EXPECT_EQ(rc_.calls().Named("SetTransform").back().args, std::vector<uint64_t>{D3DTS_VIEW});
  rc_.calls().Clear();
  cache_->BindTexture(0, &t);
  EXPECT_EQ(Calls(),
            "SetTexture(0, 1)\nSetSamplerState(0, 5, 2)\nSetSamplerState(0, 6, 2)\nSetSamplerState(0, 7, 2)\n");
  // The reset turned lighting back on; the cache read it back, so 0 is sent.
  rc_.calls().Clear();
  cache_->SetLighting(0);
  EXPECT_EQ(Calls(), "SetRenderState(137, 0)\n");
}

TEST_F(StateCache, IdentityWorldIsSentOnlyAfterADrawSetItsOwn) {
  // After setup the world matrix already counts as identity, so nothing is sent. ForgetWorld drops
  // that knowledge: of the two calls after it the first sends transform 256, the world matrix, and
  // the second is a repeat.
  cache_->SetIdentityWorld();
  EXPECT_EQ(Calls(), "");
  cache_->ForgetWorld();
  cache_->SetIdentityWorld();
  cache_->SetIdentityWorld();
  EXPECT_EQ(Calls(), "SetTransform(256)\n");
}

TEST_F(StateCache, SetupDeviceLeavesTheDefaultStatesOnTheDevice) {
  // Read from the device's states, since the log of the setup was cleared in SetUp. Blend factors
  // 5 and 6 are source alpha and inverse source alpha, the usual transparency blend.
  const DeviceStates& s = rc_.device().states();
  EXPECT_EQ(s.render[D3DRS_SPECULARENABLE], 1u);
  EXPECT_EQ(s.render[D3DRS_NORMALIZENORMALS], 1u);
  EXPECT_EQ(s.render[D3DRS_SRCBLEND], 5u);
  EXPECT_EQ(s.render[D3DRS_DESTBLEND], 6u);
  EXPECT_EQ(s.stage[0][D3DTSS_COLOROP], D3DTOP_MODULATE);
  EXPECT_EQ(s.stage[0][D3DTSS_ALPHAOP], D3DTOP_MODULATE);
  for (uint32_t st = 1; st < 8; ++st) EXPECT_EQ(s.stage[st][D3DTSS_COLOROP], D3DTOP_DISABLE) << st;
}

TEST_F(StateCache, RestoreAfterAResetGoesThroughTheCache) {
  zet::CzetCanvas& canvas = rc_.canvas();
  canvas.presentParameters.EnableAutoDepthStencil = 1;
  ASSERT_EQ(rc_.device().Reset(&canvas.presentParameters), D3D_OK);
  canvas.RestoreDevice();
  const DeviceStates& s = rc_.device().states();
  EXPECT_EQ(s.render[D3DRS_ALPHATESTENABLE], 1u);
  EXPECT_EQ(s.render[D3DRS_ALPHAFUNC], D3DCMP_GREATEREQUAL);
  EXPECT_EQ(s.render[D3DRS_ALPHAREF], 1u);
  EXPECT_EQ(s.render[D3DRS_NORMALIZENORMALS], 1u);
  rc_.calls().Clear();
  canvas.RestoreDevice();  // nothing changed since: no render state is sent again
  for (const RecordedCall& c : rc_.calls().Named("SetRenderState")) {
    const uint64_t state = c.args[0];
    // The range covers states 34 to 38: fog colour, table mode, start, end and density. The vertex
    // fog mode is number 140, well outside it, and needs its own test.
    const bool fog = (state >= D3DRS_FOGCOLOR && state <= D3DRS_FOGDENSITY) || state == D3DRS_FOGVERTEXMODE;
    EXPECT_TRUE(fog) << c.Text();  // Resync sends the fog again, nothing else repeats
  }
}

TEST_F(StateCache, SetCameraMovesAnEyeLevelWithItsTargetAndSendsTheView) {
  // The eye is straight above the target, so the view direction is parallel to the up vector and
  // their cross product, the camera's right axis, would be zero. Moving the eye to z = 0.001 keeps
  // the view matrix defined.
  zet::SetCamera(0, 10, 0, 0, 0, 0, 0, 1, 0);
  const zet::CameraView& cam = *cache_->camera;
  EXPECT_FLOAT_EQ(cam.eye.z, 0.001f);
  Matrix expected;
  const Vector3 eye{0, 10, 0.001f}, at{0, 0, 0}, up{0, 1, 0};
  MatrixLookAtLH(&expected, &eye, &at, &up);
  // Compared byte for byte, so the expected matrix has to be built from the moved eye, not from
  // the one passed in.
  EXPECT_EQ(std::memcmp(&cam.view, &expected, sizeof expected), 0);
  const D3DMATRIX onDevice = rc_.device().states().GetTransform(D3DTS_VIEW);
  EXPECT_EQ(std::memcmp(&onDevice, &expected, sizeof expected), 0);

  // A camera not in force is only moved.
  zet::CameraView other;
  other.Reset();
  rc_.calls().Clear();
  zet::SetCamera(&other, 1, 2, 3, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(Calls(), "");
  EXPECT_FLOAT_EQ(other.eye.z, 3.0f);
}

TEST_F(StateCache, SoundPanReadsTheCanvasAndTheCameraInForce) {
  zet::CzetCanvas& canvas = rc_.canvas();
  canvas.RestoreDevice();  // projection and pixel scales for 800 x 600
  // From z = -10 towards the origin in a left-handed view, +x lies to the right. A sound at x = 5
  // therefore pans positive, and the origin lands in the middle of the 800 x 600 screen, at 400,
  // 300.
  zet::SetCamera(0, 0, -10, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(zet::ComputeSoundPan({0, 0, 0}), 0);
  const int right = zet::ComputeSoundPan({5, 0, 0});
  EXPECT_GT(right, 0);
  EXPECT_EQ(zet::ComputeSoundPan({-5, 0, 0}), -right);
  int x = 0, y = 0;
  zet::ProjectToScreen({0, 0, 0}, &x, &y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
}

TEST_F(StateCache, FogAndLightSettersSendOnlyChanges) {
  zet::FogSettings& fog = *cache_->fog;
  // These are the values already in force. The setters return 1 even so, which means a result of 1
  // does not tell that anything was sent.
  EXPECT_EQ(fog.SetRange(0.5f, 0.8f), 1);
  EXPECT_EQ(fog.SetLinearVertexFog(), 1);
  EXPECT_EQ(Calls(), "");
  fog.SetRange(10, 20);
  // Render states take 32-bit integers, so a float travels as its bit pattern: 10.0f is sent as
  // 0x41200000, which the log shows as 1092616192.
  EXPECT_EQ(Calls(), "SetRenderState(36, " + std::to_string(FloatBits(10)) + ")\nSetRenderState(37, " +
                         std::to_string(FloatBits(20)) + ")\n");
  rc_.calls().Clear();
  fog.SetColour(fog.colour);
  fog.SetDensity(fog.density);
  EXPECT_EQ(Calls(), "");
  fog.SetColour(0xFF102030u);
  fog.SetDensity(0.4f);
  EXPECT_EQ(Calls(), "SetRenderState(34, " + std::to_string(0xFF102030u) + ")\nSetRenderState(38, " +
                         std::to_string(FloatBits(0.4f)) + ")\n");

  zet::LightSet& lights = *cache_->lights;
  rc_.calls().Clear();
  // Light 2 is already white and pointing straight down, so neither setter has a change to send.
  // Turning it red below sends the whole light in a single SetLight, as the device takes no
  // separate colour.
  lights.SetDiffuse(2, 1, 1, 1, 1);
  lights.SetDirection(2, 0, -1, 0);
  lights.SetAmbient(8, 1, 0, 0, 1);  // beyond the count: ignored
  EXPECT_EQ(Calls(), "");
  lights.SetDiffuse(2, 1, 0, 0, 1);
  EXPECT_EQ(Calls(), "SetLight(2)\n");
  EXPECT_EQ(rc_.device().states().lights.at(2).Diffuse.g, 0.0f);
}

TEST_F(StateCache, FogApplySendsWhatTheKindAndModeSelect) {
  struct Case {
    int32_t kind, mode;
    const char* calls;  // render-state numbers sent, in order
  };
  // Linear mode (3) sends start and end (36, 37), modes 1 and 2 send the density (38), and the
  // unknown mode 9 sends none of these. Kind 3 leaves out the table and vertex fog modes (35,
  // 140). The colour (34) comes last in each row, sent again although no case changes it, so Apply
  // does not hold back repeats.
  const Case cases[] = {
      {1, 3, "36 37 35 140 34"}, {2, 1, "38 35 140 34"}, {1, 2, "38 35 140 34"},
      {3, 3, "36 37 34"},        {1, 9, "35 140 34"},
  };
  for (const Case& c : cases) {
    zet::FogSettings fog;
    fog.kind = c.kind;
    fog.mode = c.mode;
    rc_.calls().Clear();
    fog.Apply();
    std::string sent;
    // Only the first argument, the state number, is compared; the values sent are not checked
    // here.
    for (const RecordedCall& call : rc_.calls().calls())
      sent += (sent.empty() ? "" : " ") + std::to_string(call.args[0]);
    EXPECT_EQ(sent, c.calls) << c.kind << " " << c.mode;
  }
}

}  // namespace
