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

// The nearest face a ray from `from` along `along` meets, as the distance
// along it; a negative figure when it meets none.
inline float NearestHit(const plat::MeshData& mesh, const plat::XVector3& from, const plat::XVector3& along) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const auto sub = [](const plat::MeshVertex& a, const plat::MeshVertex& b) {
    return plat::XVector3{a.x - b.x, a.y - b.y, a.z - b.z};
  };
  const auto cross = [](const plat::XVector3& a, const plat::XVector3& b) {
    return plat::XVector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const auto dot = [](const plat::XVector3& a, const plat::XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  float nearest = -1.0f;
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
    if (u < 0.0f || w < 0.0f || u + w > 1.0f || t <= 0.0f) continue;
    if (nearest < 0.0f || t < nearest) nearest = t;
  }
  return nearest;
}

}  // namespace model_test
