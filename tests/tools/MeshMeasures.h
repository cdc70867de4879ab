// Measures of a generated mesh the model tests share.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/formats/MeshData.h"

namespace model_test {

// The longest edge of any triangle.
inline float LongestEdge(const plat::MeshData& mesh) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  float longest = 0.0f;
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const plat::MeshVertex& a = v[idx[i + k]];
      const plat::MeshVertex& b = v[idx[i + (k + 1) % 3]];
      longest = std::max(longest, std::hypot(a.x - b.x, a.y - b.y, a.z - b.z));
    }
  return longest;
}

// The nearest face a ray from `from` along `along` meets: the distance
// along it (negative when it meets none) and the face's number.
struct FaceHit {
  float t = -1.0f;
  size_t face = 0;
};

inline FaceHit NearestFace(const plat::MeshData& mesh, const plat::XVector3& from, const plat::XVector3& along) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const auto sub = [](const plat::MeshVertex& a, const plat::MeshVertex& b) {
    return plat::XVector3{a.x - b.x, a.y - b.y, a.z - b.z};
  };
  const auto cross = [](const plat::XVector3& a, const plat::XVector3& b) {
    return plat::XVector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const auto dot = [](const plat::XVector3& a, const plat::XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  FaceHit nearest;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const plat::MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    const plat::XVector3 e1 = sub(b, a), e2 = sub(c, a);
    const plat::XVector3 p = cross(along, e2);
    const float det = dot(e1, p);
    if (std::fabs(det) < 1e-9f) continue;
    const plat::XVector3 t0{from.x - a.x, from.y - a.y, from.z - a.z};
    const float u = dot(t0, p) / det;
    const plat::XVector3 q = cross(t0, e1);
    const float w = dot(along, q) / det;
    const float t = dot(e2, q) / det;
    // A hair's tolerance, so that a ray through the edge two faces share
    // meets one of them.
    constexpr float kEdge = 1e-5f;
    if (u < -kEdge || w < -kEdge || u + w > 1.0f + kEdge || t <= 0.0f) continue;
    if (nearest.t < 0.0f || t < nearest.t) nearest = {t, i / 3};
  }
  return nearest;
}

// The same, the distance only.
inline float NearestHit(const plat::MeshData& mesh, const plat::XVector3& from, const plat::XVector3& along) {
  return NearestFace(mesh, from, along).t;
}

// The material of a face.
inline const plat::MeshMaterial& MaterialOf(const plat::MeshData& mesh, size_t face) {
  return mesh.Materials()[mesh.FaceAttributes()[face]];
}

// A face's own normal, from its corners' order, of length 1.
inline plat::XVector3 FaceNormal(const plat::MeshData& mesh, size_t face) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const plat::MeshVertex &a = v[idx[3 * face]], &b = v[idx[3 * face + 1]], &c = v[idx[3 * face + 2]];
  const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
  const float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
  const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
  return length > 0.0f ? plat::XVector3{nx / length, ny / length, nz / length} : plat::XVector3{0.0f, 0.0f, 0.0f};
}

}  // namespace model_test
