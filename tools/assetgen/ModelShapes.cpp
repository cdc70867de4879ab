/*
 * Turns solids, plates and rings into vertices and faces for the writer. Each shape works out its
 * points in its own space, passes them through Place, then gives Face the vertex ids and the
 * direction to face. Solids find that direction from the placed points, so a mirroring scale
 * cannot turn them inside out; flat shapes have no inside and take it from the caller or from
 * their two axes. Box, Taper and Wing only compute corners for Hull, and Frustum leaves its ends
 * to FrustumCap. Scale, offset and material stay in force until changed.
 */
#include "tools/assetgen/ModelShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {
namespace {

using plat::XTexCoord;

XVector3 Cross(const XVector3& a, const XVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// An empty list gives the origin, since the division sits inside the loop.
XVector3 Average(const std::vector<XVector3>& points) {
  XVector3 c{0, 0, 0};
  for (const XVector3& p : points) c = c + p * (1.0f / static_cast<float>(points.size()));
  return c;
}

float Angle(uint32_t j, uint32_t segments) {
  // The modulo makes the last column's angle exactly 0 again, so with 8 segments column 8 lands on
  // column 0 and the seam closes without a crack. Callers raise segments to 3 or more first, which
  // also keeps the divisor from being 0.
  return static_cast<float>(2.0 * std::numbers::pi * static_cast<double>(j % segments) / static_cast<double>(segments));
}

// A fixed pseudo-random value in [-1, 1] for a point, so that vertices that
// coincide get the same push.
float Hash(const XVector3& p, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u + 0x7F4A7C15u;
  for (float f : {p.x, p.y, p.z}) {
    // Coordinates count in whole thousandths, so rounding noise seldom matters: 0.70710 and
    // 0.70712 both give 707.
    const auto q = static_cast<int32_t>(std::lround(static_cast<double>(f) * 1000.0));
    h ^= static_cast<uint32_t>(q) + 0x9E3779B9u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
  }
  // The low 16 bits, 0 to 65535, map onto -1 to 1.
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

XVector3 Shaper::Place(const XVector3& p) const {
  return {p.x * scale_.x + offset_.x, p.y * scale_.y + offset_.y, p.z * scale_.z + offset_.z};
}

// Directions (face normals) follow the inverse transpose of the scale.
XVector3 Shaper::PlaceDirection(const XVector3& d) const { return {d.x / scale_.x, d.y / scale_.y, d.z / scale_.z}; }

// Corners must go round the face in order. The direction is passed on as it comes, not made unit
// length.
void Shaper::Face(std::vector<uint32_t> corners, const XVector3& facing) {
  writer_.AddFaceFacing(std::move(corners), facing, material_);
}

void Shaper::Hull(const std::array<XVector3, 8>& corners) {
  std::vector<XVector3> placed;
  for (const XVector3& c : corners) placed.push_back(Place(c));
  const XVector3 centre = Average(placed);
  // In each row neighbouring corners differ in one bit, so the path follows the face's edges. In
  // plain number order, 0, 2, 4, 6 would cross over itself.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  static constexpr XTexCoord kUv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (const auto& f : kFaces) {
    std::vector<uint32_t> ids;
    std::vector<XVector3> points;
    for (int k = 0; k < 4; ++k) {
      points.push_back(placed[f[k]]);
      // Vertices are added per face because a corner needs different texture coordinates in each:
      // corner 2 has (0, 0), (0, 1) and (1, 1) in its three faces.
      ids.push_back(writer_.AddVertexAt(placed[f[k]], kUv[k]));
    }
    // From the solid's middle to the face's middle is outwards as long as the solid is convex.
    Face(std::move(ids), Average(points) - centre);
  }
}

void Shaper::Box(const XVector3& c, const XVector3& h) {
  std::array<XVector3, 8> corners;
  // Bits of i choose the signs: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corners[i] = {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
  Hull(corners);
}

void Shaper::Taper(float x, float y, float z0, float z1, float bx, float by, float fx, float fy, float rise) {
  std::array<XVector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const bool front = (i & 4) != 0;
    const float hx = front ? fx : bx, hy = front ? fy : by;
    // Bit 2 picks the end, so size, rise and z change together: corner 6 is (x - fx, y + rise +
    // fy, z1).
    corners[i] = {x + ((i & 1) ? hx : -hx), y + (front ? rise : 0.0f) + ((i & 2) ? hy : -hy), front ? z1 : z0};
  }
  Hull(corners);
}

void Shaper::Wing(float y, float rootX, float z0r, float z1r, float tipX, float z0t, float z1t, float thickness) {
  std::array<XVector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const bool tip = (i & 1) != 0;
    // These are half heights: a thickness of 0.2 gives 0.1 either way at the root and 0.05 at the
    // tip.
    const float half = (tip ? 0.25f : 0.5f) * thickness;
    const float z = (i & 4) ? (tip ? z1t : z1r) : (tip ? z0t : z0r);
    corners[i] = {tip ? tipX : rootX, y + ((i & 2) ? half : -half), z};
  }
  // Corner order must keep +x on bit 0; a wing reaching to -x swaps the ends.
  if (tipX < rootX)
    for (int i = 0; i < 8; i += 2) std::swap(corners[i], corners[i + 1]);
  Hull(corners);
}

namespace {

// Two unit vectors across the axis from a to b, the frame a frustum's rings
// are laid in.
void AcrossAxis(const XVector3& a, const XVector3& b, XVector3& side, XVector3& up) {
  const XVector3 axis = b - a;
  const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  // a and b must differ, or this divides by zero.
  const XVector3 n = axis * (1.0f / len);
  // The helper axis must not run along n, or the cross product vanishes and cannot be made unit
  // length. A vertical n = (0, 1, 0) therefore takes the x axis, giving (0, 0, -1).
  side = std::fabs(n.y) < 0.9f ? Cross(n, {0, 1, 0}) : Cross(n, {1, 0, 0});
  side = side * (1.0f / std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z));
  // Already unit length, as side and n are unit vectors at right angles.
  up = Cross(side, n);
}

}  // namespace

void Shaper::Frustum(const XVector3& a, const XVector3& b, float ra, float rb, uint32_t segments, bool caps,
                     bool inward, float uRepeat, float vRepeat) {
  segments = std::max(segments, 3u);
  XVector3 side, up;
  AcrossAxis(a, b, side, up);
  // Rings are laid before placement, so an uneven scale turns them into ellipses.
  auto ring = [&](const XVector3& c, float r, uint32_t j) {
    const float t = Angle(j, segments);
    return c + side * (r * std::cos(t)) + up * (r * std::sin(t));
  };
  const XVector3 pa = Place(a), pb = Place(b);
  std::vector<uint32_t> ta, tb;
  // One column more than there are segments: the last repeats the first position but has u =
  // uRepeat, so the texture does not run backwards across the closing face.
  for (uint32_t j = 0; j <= segments; ++j) {
    const float u = uRepeat * static_cast<float>(j) / static_cast<float>(segments);
    ta.push_back(writer_.AddVertexAt(Place(ring(a, ra, j)), {u, 0.0f}));
    tb.push_back(writer_.AddVertexAt(Place(ring(b, rb, j)), {u, vRepeat}));
  }
  for (uint32_t j = 0; j < segments; ++j) {
    // The middle of the face's diagonal, which still lies on the side when one end is a point.
    const XVector3 mid = Place((ring(a, ra, j) + ring(b, rb, j + 1)) * 0.5f);
    // Outward from the axis point nearest the face.
    const XVector3 pn = pb - pa;
    // How far along the placed axis mid lies, 0 at a and 1 at b. Taking that axis point away from
    // mid leaves the part that points straight out.
    const float t = ((mid.x - pa.x) * pn.x + (mid.y - pa.y) * pn.y + (mid.z - pa.z) * pn.z) /
                    (pn.x * pn.x + pn.y * pn.y + pn.z * pn.z);
    XVector3 out = mid - (pa + pn * t);
    if (inward) out = out * -1.0f;
    // An end of radius 0 has all its ring vertices at one point, so the face drops to a triangle
    // instead of a quad with a zero-length edge.
    if (ra > 0.0f && rb > 0.0f) {
      Face({ta[j], ta[j + 1], tb[j + 1], tb[j]}, out);
    } else if (ra > 0.0f) {
      Face({ta[j], ta[j + 1], tb[j]}, out);
    } else {
      Face({ta[j], tb[j + 1], tb[j]}, out);
    }
  }
  if (!caps) return;
  FrustumCap(a, b, ra, segments, false, inward);
  FrustumCap(a, b, rb, segments, true, inward);
}

void Shaper::FrustumCap(const XVector3& a, const XVector3& b, float r, uint32_t segments, bool atB, bool inward) {
  // A cone's pointed end has nothing to close.
  if (r <= 0.0f) return;
  segments = std::max(segments, 3u);
  XVector3 side, up;
  // The same frame and angles as the sides use, so the rim matches their ring.
  AcrossAxis(a, b, side, up);
  const XVector3& c = atB ? b : a;
  std::vector<uint32_t> ids;
  for (uint32_t j = 0; j < segments; ++j) {
    const float t = Angle(j, segments);
    // The texture is laid flat over the cap, a circle filling the square: t = 0 reads (1, 0.5) and
    // a quarter turn reads (0.5, 0). No seam column is needed.
    ids.push_back(writer_.AddVertexAt(Place(c + side * (r * std::cos(t)) + up * (r * std::sin(t))),
                                      {0.5f + 0.5f * std::cos(t), 0.5f - 0.5f * std::sin(t)}));
  }
  const XVector3 pa = Place(a), pb = Place(b);
  // Out of the chosen end, along the axis.
  XVector3 facing = atB ? pb - pa : pa - pb;
  if (inward) facing = facing * -1.0f;
  Face(std::move(ids), facing);
}

void Shaper::Ellipsoid(const XVector3& c, const XVector3& r, uint32_t slices, uint32_t stacks, bool inward, float bumps,
                       uint32_t seed, float uRepeat, float vRepeat) {
  slices = std::max(slices, 3u);
  // With a single stack both rows would be poles and the solid would have no volume.
  stacks = std::max(stacks, 2u);
  auto point = [&](uint32_t i, uint32_t j) {
    const double theta = std::numbers::pi * static_cast<double>(i) / static_cast<double>(stacks);
    // The poles are set exactly, because sin(pi) in floating point is not quite 0 and the slices'
    // pole vertices would drift apart.
    const float s = (i == 0 || i == stacks) ? 0.0f : static_cast<float>(std::sin(theta));
    const float y = i == 0 ? 1.0f : i == stacks ? -1.0f : static_cast<float>(std::cos(theta));
    const float phi = Angle(j, slices);
    XVector3 unit{s * std::cos(phi), y, s * std::sin(phi)};
    // The push is hashed from the point on the unit sphere, before radii and placement, so
    // resizing keeps the same bumps. With bumps at 0.1 the factor lies between 0.9 and 1.1.
    if (bumps > 0.0f) unit = unit * (1.0f + bumps * Hash(unit, seed));
    return Place({c.x + r.x * unit.x, c.y + r.y * unit.y, c.z + r.z * unit.z});
  };
  const XVector3 centre = Place(c);
  std::vector<std::vector<uint32_t>> rows(stacks + 1);
  for (uint32_t i = 0; i <= stacks; ++i) {
    for (uint32_t j = 0; j <= slices; ++j) {
      // Poles get one vertex per slice so each column keeps its own texture u.
      const float u =
          uRepeat * (static_cast<float>(j) + ((i == 0 || i == stacks) ? 0.5f : 0.0f)) / static_cast<float>(slices);
      rows[i].push_back(
          writer_.AddVertexAt(point(i, j), {u, vRepeat * static_cast<float>(i) / static_cast<float>(stacks)}));
    }
  }
  const float sign = inward ? -1.0f : 1.0f;
  for (uint32_t j = 0; j < slices; ++j) {
    for (uint32_t i = 0; i < stacks; ++i) {
      std::vector<uint32_t> ids;
      std::vector<XVector3> points;
      // Cells touching a pole are triangles, since their two pole corners coincide.
      if (i == 0) {
        ids = {rows[0][j], rows[1][j + 1], rows[1][j]};
      } else if (i + 1 == stacks) {
        ids = {rows[i][j], rows[i][j + 1], rows[stacks][j]};
      } else {
        ids = {rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]};
      }
      // The cell's four points are computed again because the writer gives back ids, not
      // positions. A pole counts twice here, which tilts the direction but keeps it outwards.
      for (uint32_t id : {i, i + 1})
        for (uint32_t jj : {j, j + 1}) points.push_back(point(id, jj));
      Face(std::move(ids), (Average(points) - centre) * sign);
    }
  }
}

void Shaper::SkyDome(const XVector3& c, float r, uint32_t slices, uint32_t stacks, float uRepeat) {
  slices = std::max(slices, 3u);
  // Three stacks leave two rings between the poles, enough for one band of quads.
  stacks = std::max(stacks, 3u);
  // Half a texel of a 64-texel texture in from its top and bottom rows.
  constexpr float kInset = 1.0f / 128.0f;
  auto v = [&](uint32_t i) {
    return kInset + (1.0f - 2.0f * kInset) * static_cast<float>(i) / static_cast<float>(stacks);
  };
  // Takes a fraction of a column, which the caps use to read between two columns.
  auto u = [&](float j) { return uRepeat * j / static_cast<float>(slices); };
  auto point = [&](uint32_t i, uint32_t j) {
    const double theta = std::numbers::pi * static_cast<double>(i) / static_cast<double>(stacks);
    const float s = (i == 0 || i == stacks) ? 0.0f : static_cast<float>(std::sin(theta));
    const float y = i == 0 ? 1.0f : i == stacks ? -1.0f : static_cast<float>(std::cos(theta));
    const float phi = Angle(j, slices);
    return XVector3{c.x + r * s * std::cos(phi), c.y + r * y, c.z + r * s * std::sin(phi)};
  };
  const XVector3 centre = Place(c);
  auto face = [&](std::vector<uint32_t> ids, std::vector<XVector3> points) {
    for (XVector3& p : points) p = Place(p);
    // Centre minus face, the reverse of Ellipsoid: the dome is seen from inside.
    Face(std::move(ids), centre - Average(points));
  };
  // The band between the caps.
  std::vector<std::vector<uint32_t>> rows(stacks + 1);
  // The pole rows stay empty; the caps below add their own vertices.
  for (uint32_t i = 1; i < stacks; ++i)
    for (uint32_t j = 0; j <= slices; ++j)
      rows[i].push_back(writer_.AddVertexAt(Place(point(i, j)), {u(static_cast<float>(j)), v(i)}));
  for (uint32_t i = 1; i + 1 < stacks; ++i)
    for (uint32_t j = 0; j < slices; ++j)
      face({rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]},
           {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)});
  // The caps: each triangle's three corners share the column at its middle.
  for (uint32_t j = 0; j < slices; ++j) {
    // With 8 slices and uRepeat 1 the first triangle reads u = 0.0625 at all three corners, while
    // the band has 0 and 0.125 there. So the ring's vertices are added again for the caps.
    const float mid = u(static_cast<float>(j) + 0.5f);
    for (const uint32_t pole : {0u, stacks}) {
      const uint32_t ring = pole == 0 ? 1 : stacks - 1;
      const uint32_t apex = writer_.AddVertexAt(Place(point(pole, j)), {mid, v(pole)});
      const uint32_t a = writer_.AddVertexAt(Place(point(ring, j)), {mid, v(ring)});
      const uint32_t b = writer_.AddVertexAt(Place(point(ring, j + 1)), {mid, v(ring)});
      face({apex, a, b}, {point(pole, j), point(ring, j), point(ring, j + 1)});
    }
  }
}

void Shaper::Quad(const XVector3& c, const XVector3& u, const XVector3& v, const XVector3& facing, bool twoSided,
                  float uRepeat, float vRepeat, uint32_t divisions) {
  if (divisions <= 1) {
    // u and v are half edges, so the plate measures twice each. The corners go round it, with
    // texture v at 0 along the +v edge.
    const XVector3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const XTexCoord uv[4] = {{0, vRepeat}, {uRepeat, vRepeat}, {uRepeat, 0}, {0, 0}};
    // The back gets its own set of vertices and the opposite direction.
    for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
      std::vector<uint32_t> ids;
      for (int k = 0; k < 4; ++k) ids.push_back(writer_.AddVertexAt(Place(corners[k]), uv[k]));
      Face(std::move(ids), PlaceDirection(facing) * (side == 0 ? 1.0f : -1.0f));
    }
    return;
  }
  // The grid's points, row by row from -v to +v, each from -u to +u, with
  // the texture coordinates the single quad gives them.
  const uint32_t n = divisions;
  const auto at = [n](uint32_t i) { return static_cast<float>(i) / static_cast<float>(n); };
  for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
    std::vector<uint32_t> grid;
    for (uint32_t j = 0; j <= n; ++j)
      for (uint32_t i = 0; i <= n; ++i) {
        const float a = at(i), b = at(j);
        grid.push_back(writer_.AddVertexAt(Place(c + u * (2.0f * a - 1.0f) + v * (2.0f * b - 1.0f)),
                                           {uRepeat * a, vRepeat * (1.0f - b)}));
      }
    // Worked out once, since the grid is flat and its cells face the same way.
    const XVector3 out = PlaceDirection(facing) * (side == 0 ? 1.0f : -1.0f);
    for (uint32_t j = 0; j < n; ++j)
      for (uint32_t i = 0; i < n; ++i) {
        // Rows hold n + 1 points. With n = 4, cell i = 1, j = 2 starts at 11 and uses 11, 12, 17
        // and 16.
        const uint32_t k = j * (n + 1) + i;
        Face({grid[k], grid[k + 1], grid[k + n + 2], grid[k + n + 1]}, out);
      }
  }
}

void Shaper::Patch(const std::array<XVector3, 4>& corners, const std::array<XTexCoord, 4>& uv,
                   const XVector3& facing) {
  std::vector<uint32_t> ids;
  for (int k = 0; k < 4; ++k) ids.push_back(writer_.AddVertexAt(Place(corners[k]), uv[k]));
  // One-sided: seen from behind, a patch needs a second call with the direction reversed.
  Face(std::move(ids), PlaceDirection(facing));
}

void Shaper::Annulus(const XVector3& c, const XVector3& u, const XVector3& v, float inner, float outer,
                     uint32_t segments, bool twoSided) {
  segments = std::max(segments, 3u);
  // The order of u and v decides the front: x then z gives -y, so a one-sided ring laid that way
  // faces down.
  const XVector3 normal = Cross(u, v);
  for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
    const XVector3 facing = PlaceDirection(normal) * (side == 0 ? 1.0f : -1.0f);
    std::vector<uint32_t> in, out;
    // The extra column closes the ring with u = 1, as in Frustum.
    for (uint32_t j = 0; j <= segments; ++j) {
      const float t = Angle(j, segments);
      const float uu = static_cast<float>(j) / static_cast<float>(segments);
      const XVector3 dir = u * std::cos(t) + v * std::sin(t);
      out.push_back(writer_.AddVertexAt(Place(c + dir * outer), {uu, 0.0f}));
      in.push_back(writer_.AddVertexAt(Place(c + dir * inner), {uu, 1.0f}));
    }
    for (uint32_t j = 0; j < segments; ++j) {
      // With inner at 0 the inner vertices all sit at the centre, so triangles make a disc, each
      // still keeping its own u there.
      if (inner > 0.0f) {
        Face({out[j], out[j + 1], in[j + 1], in[j]}, facing);
      } else {
        Face({out[j], out[j + 1], in[j]}, facing);
      }
    }
  }
}

}  // namespace assetgen
