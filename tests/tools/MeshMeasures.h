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

}  // namespace model_test
