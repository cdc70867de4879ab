#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cstring>

#include "engine/base/CurrentDevice.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/Sec.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/RenderManager.h"
#include "platform/gfx/d3d/Device.h"

namespace zet {

using namespace plat;

CzetMesh gMeshes[kMeshSlots];

namespace {

D3DMATERIAL9 ToDeviceMaterial(const MeshMaterial& m) {
  D3DMATERIAL9 out;
  out.Diffuse = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
  out.Ambient = {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a};
  out.Specular = {m.specular.r, m.specular.g, m.specular.b, m.specular.a};
  out.Emissive = {m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a};
  out.Power = m.power;
  return out;
}

// The mesh's own world transform. After it the world is no longer the
// identity the batched draws rely on, so the cache must send it again.
void SetWorld(IDirect3DDevice9& device, const Matrix& world) {
  static_assert(sizeof(D3DMATRIX) == sizeof(Matrix));
  D3DMATRIX m;
  std::memcpy(m.m, world.m, sizeof m.m);
  device.SetTransform(D3DTS_WORLD, &m);
  if (CzetRenderManager* manager = GetRenderManager()) manager->cache.ForgetWorld();
}

// Whether some face's corners span an area: a face whose edges' cross
// product is exactly zero (its corners on one point or one line) leaves no
// pixel under any transform.
bool HasArea(const MeshData& mesh) {
  const std::vector<MeshVertex>& v = mesh.Vertices();
  const std::vector<uint16_t>& index = mesh.Indices();
  for (size_t f = 0; f + 2 < index.size(); f += 3) {
    if (index[f] >= v.size() || index[f + 1] >= v.size() || index[f + 2] >= v.size()) return true;
    const MeshVertex &a = v[index[f]], &b = v[index[f + 1]], &c = v[index[f + 2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    if (uy * wz - uz * wy != 0.0f || uz * wx - ux * wz != 0.0f || ux * wy - uy * wx != 0.0f) return true;
  }
  return false;
}

}  // namespace

int CzetMesh::Load(const std::string& fileName) {
  std::string fullPath;
  MakeProgramPath(fullPath, fileName);
  name = fileName;
  std::string secPath;
  MakeSecPath(fullPath, secPath);

  auto fresh = std::make_unique<MeshData>();
  SecOutput sec;
  if (ReadSecArchive(secPath, sec)) {
    if (!fresh->LoadFromMemory(sec.data.data(), std::min<size_t>(sec.size, sec.data.size()))) {
      WriteLogF("LoadMesh\tFailed;\tFILENAME: %s", secPath.c_str());
      return 0;
    }
  } else if (!fresh->LoadFromFile(fullPath)) {
    // A missing or refused container is no fault of its own: only the plain
    // file's failure is logged.
    WriteLogF("LoadMesh\tFailed;\tFILENAME: %s", fileName.c_str());
    return 0;
  }

  Release();
  mesh_ = std::move(fresh);
  attributeTable = mesh_->AttributeTable();
  materials.reserve(mesh_->Materials().size());
  for (const MeshMaterial& m : mesh_->Materials()) materials.push_back(ToDeviceMaterial(m));
  corners = mesh_->Corners();
  hasArea_ = HasArea(*mesh_);
  loaded = 1;
  WriteLogF("LoadMesh\tSuccessful;\tFILENAME: %s", fileName.c_str());
  return 1;
}

int CzetMesh::Release() {
  if (!mesh_) return 1;
  materials.clear();
  attributeTable.clear();
  WriteLogF("Release LoadMesh\tSuccessful;\tFILENAME: %s", name.c_str());
  return 1;
}

void CzetMesh::DrawSubsets(IDirect3DDevice9& device, const MeshRequest& request, const MeshVertex* vertices) {
  SetWorld(device, request.world);
  if (!mesh_) return;
  device.SetFVF(kMeshVertexFormat);
  const uint16_t* indices = mesh_->Indices().data();
  for (size_t i = 0; i < materials.size(); ++i) {
    device.SetMaterial(&materials[i]);
    // A material no face uses draws nothing.
    const MeshAttributeRange* subset = mesh_->FindSubset(static_cast<uint32_t>(i));
    if (subset == nullptr || subset->faceCount == 0) continue;
    device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, subset->vertexStart, subset->vertexCount, subset->faceCount,
                                  indices + static_cast<size_t>(subset->faceStart) * 3, D3DFMT_INDEX16, vertices,
                                  kMeshVertexSize);
  }
}

void CzetMesh::Draw(const MeshRequest& request) {
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return;
  DrawSubsets(*device, request, mesh_ ? mesh_->Vertices().data() : nullptr);
}

void CzetMesh::DrawBlended(const MeshRequest& request, const CzetMesh& second) {
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return;
  // Meshes of different vertex counts cannot blend; the mesh then draws as it is.
  if (mesh_ && second.mesh_ && mesh_->BlendToward(*second.mesh_, request.blendFactor, blended_)) {
    DrawSubsets(*device, request, blended_.data());
    return;
  }
  DrawSubsets(*device, request, mesh_ ? mesh_->Vertices().data() : nullptr);
}

}  // namespace zet
