#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/canvas/Canvas.h"
#include "engine/files/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/os/Paths.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDevice.h"
#include "support/TempDir.h"
#include "tools/assetgen/SecWriter.h"
#include "tools/assetgen/XWriter.h"

using namespace plat;
using testing_support::ReadText;
using testing_support::WriteBytes;

namespace {

// No adapters: enough for a canvas that only carries the test's device.
class NoAdapters : public IDirect3D9 {
 public:
  uint32_t GetAdapterCount() override { return 0; }
  HRESULT GetAdapterIdentifier(uint32_t, DWORD, D3DADAPTER_IDENTIFIER9*) override { return D3DERR_INVALIDCALL; }
  uint32_t GetAdapterModeCount(uint32_t, D3DFORMAT) override { return 0; }
  HRESULT EnumAdapterModes(uint32_t, D3DFORMAT, uint32_t, D3DDISPLAYMODE*) override { return D3DERR_INVALIDCALL; }
  HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE*) override { return D3DERR_INVALIDCALL; }
  HRESULT GetDeviceCaps(uint32_t, D3DDEVTYPE, D3DCAPS9*) override { return D3DERR_INVALIDCALL; }
  HRESULT CreateDevice(uint32_t, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*, DevicePtr*) override {
    return D3DERR_NOTAVAILABLE;
  }
};

// What one indexed draw drew: its arguments, the material and world matrix in
// force, and copies of the triangles' indices and of the vertices it read.
struct DrawnSubset {
  uint32_t minVertex, vertexCount, primitives;
  D3DFORMAT indexFormat;
  uint32_t stride;
  DWORD fvf;
  D3DMATERIAL9 material;
  D3DMATRIX world;
  std::vector<uint16_t> indices;
  std::vector<MeshVertex> vertices;  // [0, minVertex + vertexCount)
};

class CapturingDevice : public testing_support::RecordingDevice {
 public:
  HRESULT DrawIndexedPrimitiveUP(DWORD type, uint32_t minVertex, uint32_t count, uint32_t primitives,
                                 const void* indexData, D3DFORMAT format, const void* vertexData,
                                 uint32_t stride) override {
    DrawnSubset d{minVertex,
                  count,
                  primitives,
                  format,
                  stride,
                  states().fvf,
                  states().material,
                  states().GetTransform(D3DTS_WORLD),
                  {},
                  {}};
    if (type == D3DPT_TRIANGLELIST && indexData != nullptr && vertexData != nullptr) {
      const auto* i = static_cast<const uint16_t*>(indexData);
      d.indices.assign(i, i + primitives * 3);
      const auto* v = static_cast<const MeshVertex*>(vertexData);
      d.vertices.assign(v, v + minVertex + count);
    }
    drawn.push_back(std::move(d));
    return RecordingDevice::DrawIndexedPrimitiveUP(type, minVertex, count, primitives, indexData, format, vertexData,
                                                   stride);
  }
  std::vector<DrawnSubset> drawn;
};

assetgen::XWriterMaterial Colour(float r, float g, float b) {
  assetgen::XWriterMaterial m;
  m.diffuse = {r, g, b, 1.0f};
  m.power = 4.0f;
  m.specular = {0.5f, 0.5f, 0.5f};
  return m;
}

// Three materials: the second is used by no face, and the third's box comes
// first in the file so that the sort has something to do.
std::vector<uint8_t> TwoBoxes() {
  assetgen::XWriter w;
  const uint32_t red = w.AddMaterial(Colour(1.0f, 0.0f, 0.0f));
  w.AddMaterial(Colour(0.0f, 1.0f, 0.0f));
  const uint32_t blue = w.AddMaterial(Colour(0.0f, 0.0f, 1.0f));
  w.AddBox({5.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, blue);
  w.AddBox({-5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, red);
  return w.Bytes();
}

std::vector<uint8_t> Box(float size) {
  assetgen::XWriter w;
  w.AddBox({0.0f, 1.0f, 0.0f}, {size, size, size}, w.AddMaterial(Colour(1.0f, 1.0f, 1.0f)));
  return w.Bytes();
}

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The shared placeholder model: one triangle without area.
const char kDummy[] =
    "xof 0302txt 0032\nMesh Dummy {\n 3;\n 0;0;0;, 0;0;0;, 0;0;0;;\n 1;\n 3;0,1,2;;\n"
    " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n}\n";

class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDirect3DFactory([] { return std::make_shared<NoAdapters>(); });
    app_ = std::make_unique<zet::CzetApplication>();
    app_->canvas.reset(new zet::CzetCanvas());
    device_ = std::make_shared<CapturingDevice>();
    app_->canvas->device = device_;
    zet::gApplication = app_.get();
  }
  void TearDown() override {
    zet::gApplication = nullptr;
    app_.reset();
    SetDirect3DFactory({});
  }

  // Writes a game file (backslash name) below the program folder.
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = JoinNative(ProgramFolder(), name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
  }
  std::string Log() { return ReadText(folder_.program() + "zetlog.txt"); }
  size_t Count(const std::string& line) {
    const std::string log = Log();
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }

  testing_support::ScopedProgramFolder folder_;
  std::unique_ptr<zet::CzetApplication> app_;
  std::shared_ptr<CapturingDevice> device_;
};

MeshData Reference(const std::vector<uint8_t>& bytes) {
  MeshData m;
  EXPECT_TRUE(m.LoadFromMemory(bytes.data(), bytes.size()));
  return m;
}

void ExpectSameMesh(const zet::CzetMesh& mesh, const MeshData& expected, const std::string& what) {
  ASSERT_NE(mesh.Data(), nullptr) << what;
  const MeshData& got = *mesh.Data();
  ASSERT_EQ(got.VertexCount(), expected.VertexCount()) << what;
  EXPECT_EQ(std::memcmp(got.Vertices().data(), expected.Vertices().data(), expected.VertexCount() * sizeof(MeshVertex)),
            0)
      << what;
  EXPECT_EQ(got.Indices(), expected.Indices()) << what;
  ASSERT_EQ(mesh.attributeTable.size(), expected.AttributeTable().size()) << what;
  for (size_t i = 0; i < mesh.attributeTable.size(); ++i)
    EXPECT_EQ(std::memcmp(&mesh.attributeTable[i], &expected.AttributeTable()[i], sizeof(MeshAttributeRange)), 0)
        << what;
  ASSERT_EQ(mesh.materials.size(), expected.Materials().size()) << what;
  for (size_t i = 0; i < mesh.materials.size(); ++i) {
    const MeshMaterial& m = expected.Materials()[i];
    EXPECT_EQ(mesh.materials[i].Diffuse.r, m.diffuse.r) << what;
    EXPECT_EQ(mesh.materials[i].Diffuse.b, m.diffuse.b) << what;
    // Lit by its own diffuse colour under ambient light.
    EXPECT_EQ(mesh.materials[i].Ambient.r, m.diffuse.r) << what;
    EXPECT_EQ(mesh.materials[i].Ambient.b, m.diffuse.b) << what;
    EXPECT_EQ(mesh.materials[i].Specular.g, m.specular.g) << what;
    EXPECT_EQ(mesh.materials[i].Power, m.power) << what;
  }
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(mesh.corners[i].x, expected.Corners()[i].x) << what << " corner " << i;
    EXPECT_EQ(mesh.corners[i].y, expected.Corners()[i].y) << what << " corner " << i;
    EXPECT_EQ(mesh.corners[i].z, expected.Corners()[i].z) << what << " corner " << i;
  }
  EXPECT_EQ(mesh.loaded, 1) << what;
}

}  // namespace

// The plain file and every form of container give the same mesh; a container
// wins over a plain file of the same name, a refused one does not.
TEST_F(MeshTest, PlainFileAndContainerGiveTheSameMesh) {
  const std::vector<uint8_t> boxes = TwoBoxes();
  const MeshData expected = Reference(boxes);
  struct Case {
    const char* name;
    std::vector<uint8_t> plain;      // empty: no plain file
    std::vector<uint8_t> container;  // empty: no container
  };
  const Case cases[] = {
      {"mesh\\area01\\plain.x", boxes, {}},
      {"mesh\\area01\\inflated.x", {}, assetgen::MakeSec(boxes, 0, true)},
      {"mesh\\area01\\scrambled.x", {}, assetgen::MakeSec(boxes, 2, false)},
      {"mesh\\area01\\packed.x", {}, assetgen::MakeSec(boxes, 2, true)},
      {"mesh\\area01\\both.x", Box(1.0f), assetgen::MakeSec(boxes, 1, true)},
      // Neither scrambled nor compressed: refused, so the plain file is read.
      {"mesh\\area01\\fallback.x", boxes, assetgen::MakeSec(Box(1.0f), 0, false)},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    if (!c.plain.empty()) Put(name, c.plain);
    if (!c.container.empty()) Put(name.substr(0, name.size() - 2) + ".sec", c.container);
    zet::CzetMesh mesh;
    EXPECT_EQ(mesh.Load(name), 1) << name;
    EXPECT_EQ(mesh.name, name);
    ExpectSameMesh(mesh, expected, name);
    EXPECT_EQ(Count("LoadMesh\tSuccessful;\tFILENAME: " + name + "\n"), 1u) << Log();
  }
  EXPECT_EQ(Log().find("Failed"), std::string::npos) << Log();
}

// A refused file leaves the loaded mesh as it was and writes one line: the
// plain file's failure names the file as requested, a container's the
// container's own path.
TEST_F(MeshTest, RefusedFileKeepsThePreviousMeshAndLogsOnce) {
  const std::vector<uint8_t> good = TwoBoxes();
  const std::string binary = "xof 0302bin 0032" + std::string(40, '\0');
  struct Case {
    const char* what;
    const char* name;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> container;
    bool logsContainerPath;
  };
  const Case cases[] = {
      {"missing", "mesh\\none.x", {}, {}, false},
      {"binary", "mesh\\binary.x", Text(binary), {}, false},
      {"compressed", "mesh\\zipped.x", Text("xof 0302tzip0032" + std::string(40, 'z')), {}, false},
      {"garbage", "mesh\\garbage.x", Text("xof 0302txt 0032\nMesh { 3; 0;0;"), {}, false},
      {"empty", "mesh\\empty.x", Text(""), {}, false},
      {"binary in a container", "mesh\\packedbin.x", good, assetgen::MakeSec(Text(binary), 2, true), true},
      {"refused container, broken plain file", "mesh\\badsec.x", Text("not a mesh"), Text("not a container"), false},
  };
  Put("mesh\\good.x", good);
  for (const Case& c : cases) {
    zet::CzetMesh mesh;
    ASSERT_EQ(mesh.Load("mesh\\good.x"), 1);
    const MeshData* before = mesh.Data();
    const std::string name = c.name;
    if (!c.plain.empty()) Put(name, c.plain);
    if (!c.container.empty()) Put(name.substr(0, name.size() - 2) + ".sec", c.container);
    const std::string logBefore = Log();

    EXPECT_EQ(mesh.Load(name), 0) << c.what;
    EXPECT_EQ(mesh.Data(), before) << c.what;
    ExpectSameMesh(mesh, Reference(good), c.what);

    std::string failedFile = name;
    if (c.logsContainerPath) failedFile = JoinNative(ProgramFolder(), name.substr(0, name.size() - 2) + ".sec");
    EXPECT_EQ(Log(), logBefore + "LoadMesh\tFailed;\tFILENAME: " + failedFile + "\n") << c.what;
  }
}

// One indexed draw per material that has faces, each after its material, with
// the world matrix and the mesh layout set, drawing that material's faces.
TEST_F(MeshTest, DrawIssuesOneCallPerSubsetWithItsMaterial) {
  Put("mesh\\boxes.x", TwoBoxes());
  zet::CzetMesh mesh;
  ASSERT_EQ(mesh.Load("mesh\\boxes.x"), 1);
  zet::MeshRequest request;
  MatrixTranslation(&request.world, 1.0f, 2.0f, 3.0f);
  device_->log().Clear();

  mesh.Draw(request);

  std::vector<std::string> names;
  for (const auto& call : device_->calls()) names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SetTransform", "SetFVF", "SetMaterial", "DrawIndexedPrimitiveUP",
                                             "SetMaterial", "SetMaterial", "DrawIndexedPrimitiveUP"}))
      << device_->log().Text();
  ASSERT_EQ(device_->drawn.size(), 2u);
  struct Expected {
    float red, blue;   // the material's diffuse
    float minX, maxX;  // where its box lies
    uint32_t faces;
  };
  const Expected expected[] = {{1.0f, 0.0f, -5.5f, -4.5f, 12}, {0.0f, 1.0f, 4.0f, 6.0f, 12}};
  for (size_t s = 0; s < 2; ++s) {
    const DrawnSubset& d = device_->drawn[s];
    const Expected& e = expected[s];
    EXPECT_EQ(d.fvf, 0x112u);
    EXPECT_EQ(d.stride, 32u);
    EXPECT_EQ(d.indexFormat, D3DFMT_INDEX16);
    EXPECT_EQ(d.primitives, e.faces) << s;
    EXPECT_EQ(d.material.Diffuse.r, e.red) << s;
    EXPECT_EQ(d.material.Diffuse.b, e.blue) << s;
    EXPECT_EQ(d.world.m[3][0], 1.0f);
    EXPECT_EQ(d.world.m[3][2], 3.0f);
    // Every index of the subset lies in the range it declares, on its own box.
    for (uint16_t i : d.indices) {
      ASSERT_GE(i, d.minVertex) << s;
      ASSERT_LT(i, d.minVertex + d.vertexCount) << s;
      EXPECT_GE(d.vertices[i].x, e.minX) << s;
      EXPECT_LE(d.vertices[i].x, e.maxX) << s;
    }
    EXPECT_EQ(std::memcmp(d.vertices.data(), mesh.Data()->Vertices().data(), d.vertices.size() * sizeof(MeshVertex)),
              0);
  }
}

// The blend is drawn from the vertices the mesh saved; t is clamped; neither
// mesh changes; meshes that cannot blend draw the first one as it is.
TEST_F(MeshTest, BlendedDrawDrawsTheBlendOfTheSavedVertices) {
  Put("mesh\\small.x", Box(1.0f));
  Put("mesh\\large.x", Box(3.0f));
  Put("mesh\\boxes.x", TwoBoxes());
  zet::CzetMesh small, large, other;
  ASSERT_EQ(small.Load("mesh\\small.x"), 1);
  ASSERT_EQ(large.Load("mesh\\large.x"), 1);
  ASSERT_EQ(other.Load("mesh\\boxes.x"), 1);
  const std::vector<MeshVertex> a = small.Data()->Vertices();
  const std::vector<MeshVertex> b = large.Data()->Vertices();

  struct Case {
    float factor, t;
    const zet::CzetMesh* second;
  };
  const Case cases[] = {{0.25f, 0.25f, &large}, {-0.5f, 0.0f, &large}, {2.0f, 1.0f, &large}, {0.5f, 0.0f, &other}};
  for (const Case& c : cases) {
    device_->drawn.clear();
    zet::MeshRequest request;
    request.blendMesh = 1;
    request.blendFactor = c.factor;
    small.DrawBlended(request, *c.second);
    ASSERT_EQ(device_->drawn.size(), 1u) << c.factor;
    const std::vector<MeshVertex>& v = device_->drawn[0].vertices;
    ASSERT_EQ(v.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      const float* got = &v[i].x;
      const float* own = &a[i].x;
      const float* toward = &b[i].x;
      for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(got[k], toward[k] * c.t + own[k] * (1.0f - c.t)) << c.factor << " vertex " << i << " " << k;
      EXPECT_EQ(v[i].u, a[i].u);
      EXPECT_EQ(v[i].v, a[i].v);
    }
    EXPECT_EQ(std::memcmp(small.Data()->Vertices().data(), a.data(), a.size() * sizeof(MeshVertex)), 0);
    EXPECT_EQ(std::memcmp(large.Data()->Vertices().data(), b.data(), b.size() * sizeof(MeshVertex)), 0);
  }
}

// Release logs only when a mesh is held, empties the lists and keeps the mesh;
// reloading a slot releases the old mesh first.
TEST_F(MeshTest, ReleaseLogsAndEmptiesTheListsOfAHeldMesh) {
  Put("mesh\\common\\a.x", TwoBoxes());
  Put("mesh\\common\\b.x", Box(1.0f));
  zet::CzetMesh mesh;
  const std::string empty = Log();
  EXPECT_EQ(mesh.Release(), 1);
  EXPECT_EQ(Log(), empty);

  ASSERT_EQ(mesh.Load("mesh\\common\\a.x"), 1);
  const std::string loaded = Log();
  EXPECT_EQ(mesh.Release(), 1);
  EXPECT_EQ(Log(), loaded + "Release LoadMesh\tSuccessful;\tFILENAME: mesh\\common\\a.x\n");
  EXPECT_TRUE(mesh.materials.empty());
  EXPECT_TRUE(mesh.attributeTable.empty());
  EXPECT_EQ(mesh.loaded, 1);
  ASSERT_NE(mesh.Data(), nullptr);

  // Nothing to draw without materials, but the world matrix is still set.
  device_->log().Clear();
  mesh.Draw(zet::MeshRequest{});
  EXPECT_EQ(device_->log().Count("DrawIndexedPrimitiveUP"), 0);
  EXPECT_EQ(device_->log().Count("SetTransform"), 1);

  const std::string released = Log();
  ASSERT_EQ(mesh.Load("mesh\\common\\b.x"), 1);
  EXPECT_EQ(Log(), released + "Release LoadMesh\tSuccessful;\tFILENAME: mesh\\common\\b.x\n" +
                       "LoadMesh\tSuccessful;\tFILENAME: mesh\\common\\b.x\n");
}

// The shared placeholder, one triangle without area: it loads, its normals are
// zero rather than NaN, its box is a point and it draws its one triangle.
TEST_F(MeshTest, PlaceholderMeshWithoutAreaLoadsAndDraws) {
  Put("mesh\\system\\dummy.x", Text(kDummy));
  zet::CzetMesh& slot = zet::gMeshes[100];
  ASSERT_EQ(slot.Load("mesh\\system\\dummy.x"), 1);
  ASSERT_EQ(slot.Data()->VertexCount(), 3u);
  for (const MeshVertex& v : slot.Data()->Vertices()) {
    EXPECT_EQ(v.nx, 0.0f);
    EXPECT_EQ(v.ny, 0.0f);
    EXPECT_EQ(v.nz, 0.0f);
  }
  for (const XVector3& c : slot.corners) {
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 0.0f);
  }
  device_->drawn.clear();
  slot.Draw(zet::MeshRequest{});
  ASSERT_EQ(device_->drawn.size(), 1u);
  EXPECT_EQ(device_->drawn[0].primitives, 1u);
  slot.Release();
}

// A model whose mesh leaves no pixel (the placeholder, a released mesh) is
// drawn without a request: it returns 1 and places its world, but queues
// nothing that would split the runs around it; a mesh with area queues.
TEST_F(MeshTest, AModelThatLeavesNoPixelIsDrawnWithoutARequest) {
  Put("mesh\\system\\dummy.x", Text(kDummy));
  Put("mesh\\box.x", Box(1.0f));
  zet::CzetMesh dummy, box;
  ASSERT_EQ(dummy.Load("mesh\\system\\dummy.x"), 1);
  ASSERT_EQ(box.Load("mesh\\box.x"), 1);
  EXPECT_TRUE(dummy.DrawsNothing());
  EXPECT_FALSE(box.DrawsNothing());
  ASSERT_EQ(app_->canvas->SetupDevice(), 1);
  zet::CzetRenderManager& manager = *app_->canvas->renderManager;
  zet::CzetTexture texture;
  zet::CzetRender3DObject model;
  model.textures[0] = &texture;
  const auto queued = [&manager] {
    size_t n = 0;
    for (const auto& queue : manager.queues.queues) n += queue.size();
    return n;
  };
  struct Case {
    zet::CzetMesh* mesh;
    bool release;
    size_t requests;
    const char* what;
  };
  for (const Case& c : {Case{&dummy, false, 0, "the placeholder"}, Case{&box, false, 1, "a box"},
                        Case{&box, true, 0, "a released box"}}) {
    if (c.release) c.mesh->Release();
    model.meshes[0] = c.mesh;
    manager.Clear();
    zet::ModelDrawBlock b;
    b.x = 2.5f;
    EXPECT_EQ(model.Draw(b), 1) << c.what;
    EXPECT_EQ(b.world.m[3][0], 2.5f) << c.what;
    EXPECT_EQ(queued(), c.requests) << c.what;
  }
  manager.Clear();
}

// Under the canvas's projection (the eye at the origin, looking along z), a
// model whose box lies wholly to one side of the view or behind the eye is
// not drawn, and one across an edge is; a blended draw is judged by the box
// round both meshes.
TEST_F(MeshTest, ModelsOutsideTheViewAreNotDrawn) {
  Put("mesh\\box.x", Box(1.0f));     // y 0.5 to 1.5
  Put("mesh\\wide.x", Box(300.0f));  // x -150 to 150
  zet::CzetMesh box, wide;
  ASSERT_EQ(box.Load("mesh\\box.x"), 1);
  ASSERT_EQ(wide.Load("mesh\\wide.x"), 1);
  ASSERT_EQ(app_->canvas->SetupDevice(), 1);
  zet::CzetRenderManager& manager = *app_->canvas->renderManager;
  const D3DMATRIX projection = zet::PerspectiveFovLH(0.785398f, 4.0f / 3.0f, 0.1f, 512.0f);
  zet::SetCamera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
  zet::CzetTexture texture;
  zet::CzetRender3DObject model;
  model.textures[0] = &texture;
  model.meshes[0] = &box;
  model.meshes[1] = &wide;
  struct Case {
    float x, z;
    int blendToward;  // -1: a plain draw, else the second mesh's index
    bool drawn;
    const char* what;
  };
  // The view's half width at z 10 is 5.52.
  const Case cases[] = {
      {0.0f, 10.0f, -1, true, "ahead"},
      {-100.0f, 10.0f, -1, false, "far left"},
      {100.0f, 10.0f, -1, false, "far right"},
      {0.0f, -10.0f, -1, false, "behind the eye"},
      {5.8f, 10.0f, -1, true, "across the right edge"},
      {-100.0f, 10.0f, 1, true, "far left, blending toward a box reaching into the view"},
      {-300.0f, 10.0f, 1, false, "far left, blending toward a box that stays out"},
  };
  for (const Case& c : cases) {
    manager.Clear();
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    if (c.blendToward < 0) {
      zet::ModelDrawBlock b;
      b.x = c.x;
      b.z = c.z;
      ASSERT_EQ(model.Draw(b), 1) << c.what;
    } else {
      zet::MeshRequest r;
      r.header.kind = zet::kDrawMesh;
      r.header.texture = &texture;
      r.meshes = model.meshes.data();
      r.secondMeshIndex = c.blendToward;
      r.blendMesh = 1;
      r.blendFactor = 0.5f;
      MatrixTranslation(&r.world, c.x, 0.0f, c.z);
      manager.QueueRequest(r.header);
    }
    device_->drawn.clear();
    manager.Flush();
    EXPECT_EQ(device_->drawn.size(), c.drawn ? 1u : 0u) << c.what;
  }
  manager.Clear();
}

// Without a device the draws do nothing.
TEST_F(MeshTest, DrawWithoutADeviceDoesNothing) {
  Put("mesh\\boxes.x", TwoBoxes());
  zet::CzetMesh mesh;
  ASSERT_EQ(mesh.Load("mesh\\boxes.x"), 1);
  app_->canvas->device.reset();
  mesh.Draw(zet::MeshRequest{});
  mesh.DrawBlended(zet::MeshRequest{}, mesh);
  EXPECT_TRUE(device_->calls().empty());
}
