// Generated meshes read through mesh slots and drawn with the real device,
// checked by reading back the middle of the screen.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "ShellFixture.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/DrawRequests.h"
#include "platform/gfx/d3d/D3dxMath.h"
#include "tools/assetgen/XWriter.h"

namespace mesh_draw_test {

using namespace plat;

namespace {

const float kDiffuse[3] = {0.8f, 0.6f, 0.4f};  // the cube's material
const uint32_t kTexel = 0xFFC08040u;           // the model's one-texel texture
const float kAmbient = 64.0f / 255.0f;         // global ambient 0x404040
const uint32_t kClear = 0xFF000000u;

int Channel(uint32_t colour, int k) { return static_cast<int>((colour >> (16 - 8 * k)) & 0xFF); }

// Material diffuse x (light diffuse x N.L + global ambient), modulated by the
// texel: the ambient colour of every loaded material is its diffuse colour.
float Lit(int k, float nDotL) {
  return std::min(1.0f, kDiffuse[k] * (nDotL + kAmbient)) * static_cast<float>(Channel(kTexel, k));
}

class MeshScreenTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    assetgen::XWriter cube;
    assetgen::XWriterMaterial material;
    material.diffuse = {kDiffuse[0], kDiffuse[1], kDiffuse[2], 1.0f};
    cube.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, cube.AddMaterial(material));
    Put("mesh\\test\\cube.x", cube.Bytes());
    // The shared placeholder: one triangle without area.
    const std::string dummy =
        "xof 0302txt 0032\nMesh Dummy {\n 3;\n 0;0;0;, 0;0;0;, 0;0;0;;\n 1;\n 3;0,1,2;;\n"
        " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n}\n";
    Put("mesh\\system\\dummy.x", {dummy.begin(), dummy.end()});

    zet::CzetApplication& app = Start();
    ASSERT_EQ(app.ready, 1);
    device_ = app.canvas->device.get();
    ASSERT_EQ(cube_.Load("mesh\\test\\cube.x"), 1);
    ASSERT_EQ(dummy_.Load("mesh\\system\\dummy.x"), 1);

    // The model's texture, bound as the render queues bind it.
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture_->LockRect(0, &locked, 0), D3D_OK);
    std::memcpy(locked.pBits, &kTexel, sizeof kTexel);
    texture_->UnlockRect(0);
    device_->SetTexture(0, texture_);
    device_->SetFVF(kMeshVertexFormat);

    Look({0.0f, 0.0f, -5.0f});
    Matrix projection;
    MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 4.0f / 3.0f, 0.5f, 100.0f);
    SetTransform(D3DTS_PROJECTION, projection);
    device_->SetRenderState(D3DRS_AMBIENT, 0x00404040u);
    device_->SetRenderState(D3DRS_LIGHTING, 1);
    device_->SetRenderState(D3DRS_SPECULARENABLE, 0);
    device_->SetRenderState(D3DRS_FOGENABLE, 0);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    Light({0.0f, 0.0f, 1.0f});
  }
  void TearDown() override {
    texture_.reset();
    ShellTest::TearDown();
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = JoinNative(ProgramFolder(), name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testing_support::WriteBytes(path, bytes);
  }
  void SetTransform(uint32_t slot, const Matrix& m) {
    D3DMATRIX d;
    std::memcpy(d.m, m.m, sizeof d.m);
    device_->SetTransform(slot, &d);
  }
  // Looks from eye along +z.
  void Look(const Vector3& eye) {
    Matrix view;
    const Vector3 at{eye.x, eye.y, eye.z + 1.0f}, up{0.0f, 1.0f, 0.0f};
    MatrixLookAtLH(&view, &eye, &at, &up);
    SetTransform(D3DTS_VIEW, view);
  }
  // Directional light 0, white, shining along direction.
  void Light(const D3DVECTOR& direction) {
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = direction;
    light.Range = 100.0f;
    device_->SetLight(0, &light);
    device_->LightEnable(0, true);
  }
  void Begin() {
    device_->BeginScene();
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
  }
  // Ends the scene and reads the middle pixel.
  uint32_t EndAndReadCentre() {
    device_->EndScene();
    SurfacePtr target;
    EXPECT_EQ(device_->GetRenderTarget(0, &target), D3D_OK);
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(ReadSurfacePixels(target, pixels, w, h));
    return pixels.empty() ? 0u : pixels[(h / 2) * w + w / 2];
  }
  static zet::MeshRequest At(float z) {
    zet::MeshRequest r;
    MatrixTranslation(&r.world, 0.0f, 0.0f, z);
    return r;
  }

  IDirect3DDevice9* device_ = nullptr;
  TexturePtr texture_;
  zet::CzetMesh cube_, dummy_;
};

// The face toward the camera (normal (0, 0, -1)) under directional light 0 at
// known angles.
TEST_F(MeshScreenTest, FaceShowsItsLitColourAtAKnownAngle) {
  EXPECT_NE(Log().find("LoadMesh\tSuccessful;\tFILENAME: mesh\\test\\cube.x\n"), std::string::npos);
  struct Case {
    const char* what;
    D3DVECTOR direction;
    float nDotL;
  };
  const Case cases[] = {
      {"head on", {0.0f, 0.0f, 1.0f}, 1.0f},
      {"at sixty degrees", {0.8660254f, 0.0f, 0.5f}, 0.5f},
      {"from behind: ambient only", {0.0f, 0.0f, -1.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    Light(c.direction);
    Begin();
    cube_.Draw(zet::MeshRequest{});
    const uint32_t centre = EndAndReadCentre();
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(Channel(centre, k), std::lround(Lit(k, c.nDotL)), 3)
          << c.what << " channel " << k << std::hex << " 0x" << centre;
  }
}

// Linear vertex fog as the game sets it: the front face at the start, middle
// and end distances shows the fog factor 1, 0.5 and 0.
TEST_F(MeshScreenTest, LinearFogFollowsTheFaceDistance) {
  const uint32_t fogColour = 0xFF2080F0u;
  device_->SetRenderState(D3DRS_FOGENABLE, 1);
  device_->SetRenderState(D3DRS_FOGTABLEMODE, 0);
  device_->SetRenderState(D3DRS_FOGVERTEXMODE, 3);
  device_->SetRenderState(D3DRS_FOGCOLOR, fogColour);
  device_->SetRenderState(D3DRS_FOGSTART, FloatBits(5.0f));
  device_->SetRenderState(D3DRS_FOGEND, FloatBits(15.0f));
  struct Case {
    float faceDistance, factor;
  };
  const Case cases[] = {{5.0f, 1.0f}, {10.0f, 0.5f}, {15.0f, 0.0f}};
  for (const Case& c : cases) {
    Begin();
    // The eye is at z = -5 and the face one unit before the cube's centre.
    cube_.Draw(At(c.faceDistance - 4.0f));
    const uint32_t centre = EndAndReadCentre();
    for (int k = 0; k < 3; ++k) {
      const float expected = c.factor * Lit(k, 1.0f) + (1.0f - c.factor) * static_cast<float>(Channel(fogColour, k));
      EXPECT_NEAR(Channel(centre, k), std::lround(expected), 3)
          << "distance " << c.faceDistance << " channel " << k << std::hex << " 0x" << centre;
    }
  }
}

// Seen from inside, the cube's faces are back faces and are culled; a second
// draw at the same depth passes the LESSEQUAL test; the placeholder draws
// nothing.
TEST_F(MeshScreenTest, BackFacesCulledEqualDepthRedrawsPlaceholderInvisible) {
  Look({0.0f, 0.0f, 0.0f});
  Begin();
  cube_.Draw(zet::MeshRequest{});
  EXPECT_EQ(EndAndReadCentre(), kClear);

  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Begin();
  cube_.Draw(zet::MeshRequest{});
  EXPECT_NE(EndAndReadCentre(), kClear);

  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  Look({0.0f, 0.0f, -5.0f});
  Begin();
  cube_.Draw(zet::MeshRequest{});
  Light({0.0f, 0.0f, -1.0f});  // the same face again, now lit by ambient only
  cube_.Draw(zet::MeshRequest{});
  const uint32_t redrawn = EndAndReadCentre();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Channel(redrawn, k), std::lround(Lit(k, 0.0f)), 3) << k;

  Begin();
  dummy_.Draw(zet::MeshRequest{});
  EXPECT_EQ(EndAndReadCentre(), kClear);
}

}  // namespace

}  // namespace mesh_draw_test
