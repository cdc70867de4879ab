#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "ShellFixture.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/DrawRequests.h"
#include "platform/gfx/D3dxMath.h"
#include "tools/assetgen/XWriter.h"

using namespace plat;
using shell_test::ShellTest;

namespace {

D3DMATRIX ToDevice(const Matrix& m) {
  D3DMATRIX out;
  std::memcpy(out.m, m.m, sizeof out.m);
  return out;
}

int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// A generated cube read through the mesh slot and drawn with the real device:
// the face toward the camera shows material diffuse x (light diffuse x N.L +
// global ambient) (ambient is the diffuse colour for every loaded material),
// modulated by the model's texture.
//
// Disabled until the device draws meshes: DrawIndexedPrimitiveUP is refused
// by the OpenGL device until its drawing pipeline lands. Enable it then.
TEST_F(ShellTest, DISABLED_GeneratedCubeDrawsLitThroughTheMeshSlot) {
  assetgen::XWriter writer;
  assetgen::XWriterMaterial material;
  material.diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
  writer.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, writer.AddMaterial(material));
  const std::string path = JoinNative(ProgramFolder(), "mesh\\test\\cube.x");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  testing_support::WriteBytes(path, writer.Bytes());

  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  IDirect3DDevice9* device = app.canvas->device.get();
  zet::CzetMesh mesh;
  ASSERT_EQ(mesh.Load("mesh\\test\\cube.x"), 1);
  EXPECT_NE(Log().find("LoadMesh\tSuccessful;\tFILENAME: mesh\\test\\cube.x\n"), std::string::npos);

  // Camera 5 units in front of the cube's -z face, looking at it.
  Matrix view, projection;
  const Vector3 eye{0.0f, 0.0f, -5.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
  MatrixLookAtLH(&view, &eye, &at, &up);
  MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 4.0f / 3.0f, 1.0f, 100.0f);
  const D3DMATRIX v = ToDevice(view), p = ToDevice(projection);
  device->SetTransform(D3DTS_VIEW, &v);
  device->SetTransform(D3DTS_PROJECTION, &p);

  // The model's texture: one texel, bound as the render queues bind it.
  const uint32_t texel = 0xFFC08040u;
  TexturePtr texture;
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, 0), D3D_OK);
  std::memcpy(locked.pBits, &texel, sizeof texel);
  texture->UnlockRect(0);
  device->SetTexture(0, texture);
  device->SetFVF(kMeshVertexFormat);

  const float ambient = 64.0f / 255.0f;
  device->SetRenderState(D3DRS_AMBIENT, 0x00404040u);
  device->SetRenderState(D3DRS_LIGHTING, 1);
  device->SetRenderState(D3DRS_SPECULARENABLE, 0);
  device->SetRenderState(D3DRS_FOGENABLE, 0);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

  struct Case {
    const char* what;
    D3DVECTOR direction;  // where the light shines
    float nDotL;          // for the face toward the camera, normal (0, 0, -1)
  };
  const Case cases[] = {
      {"head on", {0.0f, 0.0f, 1.0f}, 1.0f},
      {"at sixty degrees", {0.8660254f, 0.0f, 0.5f}, 0.5f},
      {"from behind: ambient only", {0.0f, 0.0f, -1.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = c.direction;
    light.Range = 100.0f;
    device->SetLight(0, &light);
    device->LightEnable(0, true);

    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    zet::MeshRequest request;
    mesh.Draw(request);
    device->EndScene();

    SurfacePtr target;
    ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadSurfacePixels(target, pixels, w, h));
    const uint32_t centre = pixels[(h / 2) * w + w / 2];
    const float diffuse[3] = {0.8f, 0.6f, 0.4f};
    const int shifts[3] = {16, 8, 0};
    for (int k = 0; k < 3; ++k) {
      const float lit = std::min(1.0f, diffuse[k] * (c.nDotL + ambient));
      const int expected = static_cast<int>(std::lround(lit * static_cast<float>(Channel(texel, shifts[k]))));
      EXPECT_NEAR(Channel(centre, shifts[k]), expected, 3) << c.what << " channel " << k << std::hex << " 0x" << centre;
    }
  }
}

}  // namespace
