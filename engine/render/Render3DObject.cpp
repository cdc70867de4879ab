#include "engine/render/Render3DObject.h"

#include "engine/base/Globals.h"
#include "engine/math/EngineMath.h"
#include "engine/render/MeshLink.h"
#include "engine/render/RenderManager.h"

namespace zet {

using namespace plat;

CzetRender3DObject gModels[1024];

namespace {

Vector3 CameraEye() {
  const CzetRenderManager* manager = GetRenderManager();
  return manager != nullptr ? manager->cache.camera->eye : Vector3{0.0f, 0.0f, 0.0f};
}

}  // namespace

int BuildModelWorldMatrix(MeshRequest& r, const CzetRender3DObject& slot) {
  if (r.meshIndex < 0 || r.meshIndex > 7) return 0;
  if (!MeshIsLoaded(slot.meshes[static_cast<size_t>(r.meshIndex)]) || r.header.texture == nullptr) return 0;
  const bool unturned = r.rotationMode == 0 ? r.yaw == 0.0f && r.pitch == 0.0f && r.roll == 0.0f
                                            : r.rotationX == 0.0f && r.rotationY == 0.0f && r.rotationZ == 0.0f;
  if (r.givenMatrix == 0 && unturned) {
    // The rotation is the identity: the products below would only copy the
    // scale and the position, so for finite values this is the same to the
    // bit, without the matrix work every bullet's model would cost.
    r.world = Matrix{{{r.scale, 0, 0, 0}, {0, r.scale, 0, 0}, {0, 0, r.scale, 0}, {r.x, r.y, r.z, 1}}};
  } else if (r.givenMatrix == 0) {
    Matrix s, t, rotation, step;
    MatrixScaling(&s, r.scale, r.scale, r.scale);
    MatrixTranslation(&t, r.x, r.y, r.z);
    if (r.rotationMode == 0) {
      MatrixRotationYawPitchRoll(&rotation, r.yaw, r.pitch, r.roll);
    } else {
      MatrixRotationX(&rotation, r.rotationX);
      MatrixMultiply(&rotation, &rotation, MatrixRotationY(&step, r.rotationY));
      MatrixMultiply(&rotation, &rotation, MatrixRotationZ(&step, r.rotationZ));
    }
    MatrixMultiply(&r.world, &rotation, &s);
    MatrixMultiply(&r.world, &r.world, &t);
  }
  r.header.depth = GetDistance({r.x, r.y, r.z}, CameraEye());
  return 1;
}

int BuildModelRequest(const CzetRender3DObject& slot, ModelDrawBlock& b, int given, MeshRequest& r) {
  if (b.textureIndex < 0 || b.textureIndex > 7) return 0;
  r = MeshRequest{};
  r.header.texture = slot.textures[static_cast<size_t>(b.textureIndex)];
  r.header.kind = 1;
  r.header.blendMode = b.blendMode;
  r.header.fog = b.fog;
  r.header.cull = 1;
  r.header.specular = 1;
  r.header.textureFactor = PackColour(b.red, b.green, b.blue, b.alpha);
  r.meshes = slot.meshes.data();
  r.x = b.x;
  r.y = b.y;
  r.z = b.z;
  r.rotationX = b.rotationX;
  r.rotationY = b.rotationY;
  r.rotationZ = b.rotationZ;
  r.yaw = b.yaw;
  r.pitch = b.pitch;
  r.roll = b.roll;
  r.scale = b.scale;
  r.meshIndex = b.meshIndex;
  r.rotationMode = b.rotationMode;
  r.blendMesh = 0;
  r.givenMatrix = given;
  if (given != 0) r.world = b.world;
  if (BuildModelWorldMatrix(r, slot) == 0) return 0;
  b.world = r.world;
  return 1;
}

namespace {

int QueueModel(const CzetRender3DObject& slot, ModelDrawBlock& b, int given) {
  MeshRequest r;
  if (BuildModelRequest(slot, b, given, r) == 0) return 0;
  // A model that leaves no pixel (the placeholder of an object whose look
  // another object draws, as every bullet's) is drawn without a request:
  // queued, it would split the run of looks sorted around it into a draw
  // for each.
  if (MeshDrawsNothing(slot.meshes[static_cast<size_t>(r.meshIndex)])) return 1;
  if (gSkipDraw == 0) {
    if (CzetRenderManager* manager = GetRenderManager()) manager->QueueRequest(r.header);
  }
  return 1;
}

}  // namespace

int CzetRender3DObject::Draw(ModelDrawBlock& block) { return QueueModel(*this, block, 0); }

int CzetRender3DObject::DrawWithMatrix(ModelDrawBlock& block) { return QueueModel(*this, block, 1); }

}  // namespace zet
