#pragma once
// Solid building blocks for the stand-in models, written through XWriter.
//
// Every shape goes through the shaper's placement (a per-axis scale, which may
// mirror, then an offset), and each face is turned after placement so that it
// faces away from its solid, or towards the inside for shapes seen from within
// (sky domes, tunnels).
#include <array>
#include <cstdint>

#include "tools/assetgen/XWriter.h"

namespace assetgen {

using plat::XVector3;

inline XVector3 operator+(const XVector3& a, const XVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline XVector3 operator-(const XVector3& a, const XVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline XVector3 operator*(const XVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// A skin of colour (r, g, b) with a grey shine of `specular` at `power`.
inline uint32_t SkinMaterial(XWriter& w, float r, float g, float b, float specular, float power) {
  XWriterMaterial m;
  m.diffuse = {r, g, b, 1.0f};
  m.specular = {specular, specular, specular};
  m.power = power;
  return w.AddMaterial(m);
}

// A skin lit from within in its own colour.
inline uint32_t GlowMaterial(XWriter& w, float r, float g, float b) {
  XWriterMaterial m;
  m.diffuse = {r, g, b, 1.0f};
  m.emissive = {r, g, b};
  return w.AddMaterial(m);
}

// What a boss's player can destroy: amber, lit half from within.
inline uint32_t TargetMaterial(XWriter& w) {
  XWriterMaterial m;
  m.diffuse = {1.0f, 0.68f, 0.22f, 1.0f};
  m.emissive = {0.5f, 0.3f, 0.06f};
  m.specular = {0.5f, 0.5f, 0.4f};
  m.power = 20.0f;
  return w.AddMaterial(m);
}

class Shaper {
 public:
  Shaper(XWriter& writer, uint32_t material) : writer_(writer), material_(material) {}

  void SetMaterial(uint32_t material) { material_ = material; }
  // Placement applied to everything added afterwards: p' = p * scale + offset.
  void SetPlacement(const XVector3& scale, const XVector3& offset) {
    scale_ = scale;
    offset_ = offset;
  }
  void ResetPlacement() { SetPlacement({1, 1, 1}, {0, 0, 0}); }

  // Convex solid from eight corners; corner i takes +x when bit 0 is set, +y
  // with bit 1 and +z with bit 2 (any positions, as long as the six quads
  // stay roughly flat).
  void Hull(const std::array<XVector3, 8>& corners);
  void Box(const XVector3& centre, const XVector3& half);
  // Box running along z from z0 to z1, centred on (x, y) at its z0 end with
  // half sizes (bx, by) and on (x, y + rise) at its z1 end with (fx, fy).
  void Taper(float x, float y, float z0, float z1, float bx, float by, float fx, float fy, float rise = 0.0f);
  // Flat wing in the xz plane: root chord z0r..z1r at x = rootX, tip chord
  // z0t..z1t at x = tipX, thickness at the root and half of it at the tip.
  void Wing(float y, float rootX, float z0r, float z1r, float tipX, float z0t, float z1t, float thickness);
  // Cone frustum from a (radius ra) to b (radius rb); caps close the ends
  // (skipped where a radius is 0). Inward turns the sides to face the axis.
  void Frustum(const XVector3& a, const XVector3& b, float ra, float rb, uint32_t segments, bool caps,
               bool inward = false, float uRepeat = 1.0f, float vRepeat = 1.0f);
  // One of those caps alone (at b, or at a), radius r, laid as Frustum lays it.
  void FrustumCap(const XVector3& a, const XVector3& b, float r, uint32_t segments, bool atB, bool inward = false);
  // Ellipsoid with radii r; inward for skies seen from inside. Bumps above 0
  // push vertices in and out by up to that fraction (rocks), the same for
  // every vertex at the same place so seams stay closed.
  void Ellipsoid(const XVector3& centre, const XVector3& r, uint32_t slices, uint32_t stacks, bool inward = false,
                 float bumps = 0.0f, uint32_t seed = 0, float uRepeat = 1.0f, float vRepeat = 1.0f);
  // A sky seen from inside: a sphere of radius r whose texture runs round it
  // uRepeat times and from the top (v 0) to the bottom (v 1). Each pole's
  // cap of triangles reads the texture along one column a triangle, and no
  // vertex reaches the texture's top or bottom row, so a texture whose rows
  // near each pole are even in colour shows the pole as one colour, without
  // the wedges and the dark point that a fan of columns pinched to a point
  // (and the rows of the other pole, wrapped in by the filter) made.
  void SkyDome(const XVector3& centre, float r, uint32_t slices, uint32_t stacks, float uRepeat = 1.0f);
  // Flat rectangle centre +- u +- v facing along `facing`; two-sided adds
  // the back face as well. With divisions above 1 it is a grid of that many
  // cells along each side, the texture running on across them, so that what
  // is worked out at the corners (the fog) follows a large plate closely.
  void Quad(const XVector3& centre, const XVector3& u, const XVector3& v, const XVector3& facing, bool twoSided,
            float uRepeat = 1.0f, float vRepeat = 1.0f, uint32_t divisions = 1);
  // Flat ring (or disc when inner is 0) in the plane through centre spanned
  // by u and v (unit vectors), facing along u x v or both ways.
  void Annulus(const XVector3& centre, const XVector3& u, const XVector3& v, float inner, float outer,
               uint32_t segments, bool twoSided);
  // A flat face through four corners, going round it, with the texture
  // coordinates given at each, facing along `facing`: a piece of a surface
  // laid cell by cell, its texture running on from one cell to the next.
  void Patch(const std::array<XVector3, 4>& corners, const std::array<plat::XTexCoord, 4>& uv,
             const XVector3& facing);

 private:
  XVector3 Place(const XVector3& p) const;
  XVector3 PlaceDirection(const XVector3& d) const;
  void Face(std::vector<uint32_t> corners, const XVector3& facing);

  XWriter& writer_;
  uint32_t material_;
  XVector3 scale_{1, 1, 1};
  XVector3 offset_{0, 0, 0};
};

}  // namespace assetgen
