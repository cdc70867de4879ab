#include "tools/assetgen/ModelFleetArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

// The skins of these models shine alike.
uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.25f, 10.0f); }

// A square beam from a to b (mostly along z), half its width across.
void Beam(Shaper& s, const XVector3& a, const XVector3& b, float half) {
  std::array<XVector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const XVector3& end = (i & 4) ? b : a;
    corners[static_cast<size_t>(i)] = {end.x + ((i & 1) ? half : -half), end.y + ((i & 2) ? half : -half), end.z};
  }
  s.Hull(corners);
}

// A hinge pin along x.
void Pin(Shaper& s, const XVector3& at, float halfLength, float radius) {
  s.Frustum({at.x - halfLength, at.y, at.z}, {at.x + halfLength, at.y, at.z}, radius, radius, 8, true);
}

}  // namespace

// The hangar, where the ship waits with the camera beside it, is open from
// x -0.5 to 0.35, y -0.3 to 0.2, z -1 to 0.45; its left side is the hatch
// (a separate model hinged at x -0.5, y 0).
void AllyCarrierBody(XWriter& w, Shaper& s) {
  const uint32_t hull = 0;
  const uint32_t deck = Tint(w, 0.55f, 0.6f, 0.56f);
  const uint32_t dark = Tint(w, 0.28f, 0.3f, 0.3f);
  const uint32_t hazard = Tint(w, 1.0f, 0.78f, 0.2f);
  const uint32_t lamp = GlowMaterial(w, 0.75f, 0.9f, 1.0f);
  const uint32_t engine = GlowMaterial(w, 0.35f, 0.7f, 1.0f);
  s.ResetPlacement();
  s.SetMaterial(hull);
  // Bow, prow, stern.
  s.Taper(0, -0.05f, 0.45f, 3.2f, 0.55f, 0.3f, 0.42f, 0.24f);
  s.Taper(0, -0.05f, 3.2f, 4.4f, 0.42f, 0.24f, 0.08f, 0.08f, 0.06f);
  s.Taper(0, -0.05f, -4.2f, -1.0f, 0.6f, 0.32f, 0.55f, 0.3f);
  // The hangar's floor, right wall, the wall above its door and the posts
  // at the door's ends.
  s.Box({0, -0.33f, -0.275f}, {0.55f, 0.03f, 0.725f});
  s.Box({0.45f, -0.05f, -0.275f}, {0.1f, 0.25f, 0.725f});
  s.Box({-0.525f, 0.1f, -0.275f}, {0.025f, 0.1f, 0.725f});
  s.Box({-0.525f, -0.15f, -0.975f}, {0.025f, 0.15f, 0.025f});
  s.Box({-0.525f, -0.15f, 0.425f}, {0.025f, 0.15f, 0.025f});
  // Inside: a lamp panel on the ceiling and hazard stripes on the floor.
  s.SetMaterial(lamp);
  s.Quad({-0.05f, 0.198f, -0.275f}, {0.25f, 0, 0}, {0, 0, 0.55f}, {0, -1, 0}, false);
  s.SetMaterial(hazard);
  for (float z : {-0.85f, 0.3f}) s.Box({-0.1f, -0.298f, z}, {0.35f, 0.003f, 0.03f});
  // The flight deck, wider than the hull, with its lamps along the runway.
  s.SetMaterial(deck);
  s.Box({0, 0.23f, 0.6f}, {0.75f, 0.03f, 3.2f});
  s.SetMaterial(lamp);
  s.Box({0, 0.262f, 0.9f}, {0.012f, 0.003f, 2.6f});
  for (float x : {-0.62f, 0.62f}) s.Box({x, 0.262f, 0.6f}, {0.008f, 0.003f, 3.0f});
  // The island on the right, its bridge windows lit, a mast.
  s.SetMaterial(hull);
  s.Box({0.55f, 0.45f, -0.9f}, {0.12f, 0.19f, 0.45f});
  s.SetMaterial(deck);
  s.Box({0.55f, 0.68f, -0.78f}, {0.15f, 0.05f, 0.24f});
  s.SetMaterial(lamp);
  s.Box({0.55f, 0.68f, -0.535f}, {0.13f, 0.025f, 0.006f});
  s.SetMaterial(dark);
  s.Box({0.55f, 0.86f, -0.95f}, {0.012f, 0.13f, 0.012f});
  // Guns along the sides.
  for (float z : {2.2f, -2.6f}) {
    for (float x : {-0.62f, 0.62f}) {
      s.Box({x, 0.05f, z}, {0.09f, 0.07f, 0.09f});
      s.Box({x, 0.08f, z + 0.2f}, {0.018f, 0.018f, 0.15f});
    }
  }
  // Four engines and their glow.
  for (float x : {-0.36f, -0.12f, 0.12f, 0.36f}) {
    s.SetMaterial(dark);
    s.Frustum({x, -0.05f, -4.2f}, {x, -0.05f, -4.45f}, 0.13f, 0.11f, 10, false);
    s.SetMaterial(engine);
    s.Annulus({x, -0.05f, -4.4f}, {1, 0, 0}, {0, 1, 0}, 0.0f, 0.1f, 10, true);
  }
}

// A door hanging from its hinge at the origin, flush with the hull's left
// side; rolled by a quarter turn it swings up and out.
void AllyCarrierHatch(XWriter& w, Shaper& s) {
  const uint32_t hazard = Tint(w, 1.0f, 0.78f, 0.2f);
  const uint32_t dark = Tint(w, 0.28f, 0.3f, 0.3f);
  s.ResetPlacement();
  s.Box({-0.025f, -0.16f, -0.275f}, {0.025f, 0.16f, 0.675f});
  s.SetMaterial(dark);
  for (float z : {-0.6f, 0.05f}) s.Box({-0.055f, -0.16f, z}, {0.008f, 0.15f, 0.03f});
  s.Frustum({-0.02f, 0, -0.95f}, {-0.02f, 0, 0.4f}, 0.025f, 0.025f, 8, true);
  s.SetMaterial(hazard);
  s.Box({-0.052f, -0.3f, -0.275f}, {0.004f, 0.015f, 0.64f});
}

// The arm that carries the ship out: joint 1 slides out through the door
// and holds joint 2 at (-0.25, 0, -0.7) on an L-shaped boom; joint 2 folds down and holds
// joint 3 along its length; joint 3's grapple reaches down and forward to
// the ship (drawn alone at the ship's scale it is the launch arm's clamp).
void AllyCarrierArm(XWriter& w, Shaper& s, int joint) {
  const uint32_t hazard = Tint(w, 1.0f, 0.78f, 0.2f);
  const uint32_t dark = Tint(w, 0.3f, 0.3f, 0.32f);
  s.ResetPlacement();
  s.SetMaterial(hazard);
  switch (joint) {
    case 1:
      // Out to the side first, then back along it: the camera beside the
      // ship in the hangar looks past the boom, not through it.
      s.Box({0, 0, 0}, {0.07f, 0.05f, 0.09f});
      s.Box({-0.15f, 0, 0.0f}, {0.1f, 0.03f, 0.03f});
      Beam(s, {-0.25f, 0, 0.03f}, {-0.25f, 0, -0.65f}, 0.03f);
      s.SetMaterial(dark);
      Pin(s, {-0.25f, 0, -0.7f}, 0.07f, 0.045f);
      break;
    case 2:
      s.Box({0, 0, 0.28f}, {0.035f, 0.035f, 0.3f});
      s.SetMaterial(dark);
      Pin(s, {0, 0, 0}, 0.06f, 0.05f);
      s.Box({0, 0.045f, 0.3f}, {0.015f, 0.01f, 0.26f});
      break;
    default:
      s.Box({0, -0.08f, 0}, {0.025f, 0.08f, 0.025f});
      s.Box({0, -0.16f, 0.2f}, {0.03f, 0.025f, 0.22f});
      s.SetMaterial(dark);
      for (float x : {-0.06f, 0.06f}) s.Box({x, -0.21f, 0.4f}, {0.015f, 0.05f, 0.02f});
      break;
  }
}

// Nose along +z; its craft sit at (0, 0.1, -0.1), (0, 0.1, 0.4), (0, 0.1,
// 0.9) with their turrets half a unit above at their scale, its spread guns
// at (+-0.6, 0, -1.3), its needle guns at the bow and eight engines at
// x +-0.3 and +-0.6, y +-0.2. Dozens of them fill the enemy battle line, so
// it is built of few boxes in two materials.
void EnemyCarrier(XWriter& w, Shaper& s) {
  const uint32_t hull = 0;
  const uint32_t glow = GlowMaterial(w, 1.0f, 0.5f, 0.15f);
  s.ResetPlacement();
  s.SetMaterial(hull);
  s.Taper(0, 0, -2.6f, -1.0f, 0.66f, 0.28f, 0.44f, 0.2f);
  s.Taper(0, -0.02f, -1.0f, 1.1f, 0.44f, 0.18f, 0.36f, 0.15f);
  s.Taper(0, -0.02f, 1.1f, 2.65f, 0.36f, 0.15f, 0.04f, 0.05f, -0.04f);
  // The flight deck, the bridge at the stern, the gun sponsons with their
  // barrels, the bow's needle guns, the engine blocks.
  s.Box({0, 0.145f, 0.4f}, {0.3f, 0.015f, 0.95f});
  s.Box({0, 0.45f, -1.9f}, {0.14f, 0.16f, 0.25f});
  for (float x : {-0.6f, 0.6f}) {
    s.Box({x, 0.08f, -1.3f}, {0.12f, 0.09f, 0.12f});
    s.Box({x, 0.1f, -1.0f}, {0.025f, 0.025f, 0.2f});
  }
  s.Box({0, 0.04f, 2.15f}, {0.22f, 0.025f, 0.35f});
  for (float x : {-0.45f, 0.45f}) s.Box({x, 0.0f, -2.64f}, {0.21f, 0.23f, 0.06f});
  // Lit: the three landing pads and the engines' glow.
  s.SetMaterial(glow);
  for (float z : {-0.1f, 0.4f, 0.9f}) s.Quad({0, 0.162f, z}, {0.14f, 0, 0}, {0, 0, 0.14f}, {0, 1, 0}, false);
  for (float x : {-0.6f, -0.3f, 0.3f, 0.6f}) {
    for (float y : {-0.16f, 0.16f}) s.Quad({x, y, -2.705f}, {0.06f, 0, 0}, {0, 0.06f, 0}, {0, 0, -1}, false);
  }
}

// Eight long pipes on a circle of `radius` around the flight path, held by
// three rings; seen from inside, between them the sky shows.
void TubeColumn(XWriter& w, Shaper& s, float radius, float halfLength) {
  const uint32_t ring = Tint(w, 0.7f, 0.72f, 0.8f);
  const uint32_t lamp = GlowMaterial(w, 0.5f, 0.9f, 1.0f);
  s.ResetPlacement();
  for (int k = 0; k < 8; ++k) {
    const double a = std::numbers::pi * (static_cast<double>(k) + 0.5) / 4.0;
    const float x = radius * static_cast<float>(std::cos(a)), y = radius * static_cast<float>(std::sin(a));
    s.Frustum({x, y, -halfLength}, {x, y, halfLength}, 0.16f, 0.16f, 6, false, false, 1.0f, 4.0f);
  }
  for (float z : {-halfLength * 2.0f / 3.0f, 0.0f, halfLength * 2.0f / 3.0f}) {
    s.SetMaterial(ring);
    s.Frustum({0, 0, z - 0.3f}, {0, 0, z + 0.3f}, radius + 0.12f, radius + 0.12f, 16, false, true);
    s.SetMaterial(lamp);
    s.Frustum({0, 0, z - 0.05f}, {0, 0, z + 0.05f}, radius + 0.02f, radius + 0.02f, 16, false, true);
  }
}

void NebulaBand(XWriter& w, float radius) {
  constexpr int kSlices = 40, kStacks = 20;
  constexpr float kHalfWidth = 0.3f;  // of the band, as the sine of its angle from its middle
  constexpr float kAround = 3.0f;     // the texture's repeats around the band
  const auto direction = [](float u, float v) {
    const double lon = 2.0 * std::numbers::pi * u, lat = std::numbers::pi * (v - 0.5);
    return XVector3{static_cast<float>(std::cos(lat) * std::cos(lon)), static_cast<float>(std::sin(lat)),
                    static_cast<float>(std::cos(lat) * std::sin(lon))};
  };
  const auto dot = [](const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const auto unit = [&dot](const XVector3& a) { return a * (1.0f / std::sqrt(dot(a, a))); };
  // The band's axis lies almost flat, so the band passes under the field,
  // where the camera looks, whichever way the stage turns it.
  const XVector3 axis = unit({1.0f, 0.2f, 0.35f});
  const XVector3 e1 = unit({-axis.y, axis.x, 0.0f});
  const XVector3 e2{axis.y * e1.z - axis.z * e1.y, axis.z * e1.x - axis.x * e1.z, axis.x * e1.y - axis.y * e1.x};
  const auto around = [&](const XVector3& d) {
    return static_cast<float>(std::atan2(dot(d, e2), dot(d, e1)) / (2.0 * std::numbers::pi));
  };
  for (int i = 0; i < kSlices; ++i) {
    for (int j = 0; j < kStacks; ++j) {
      const float u0 = static_cast<float>(i) / kSlices, u1 = static_cast<float>(i + 1) / kSlices;
      const float v0 = static_cast<float>(j) / kStacks, v1 = static_cast<float>(j + 1) / kStacks;
      const XVector3 centre = direction((u0 + u1) / 2, (v0 + v1) / 2);
      if (std::fabs(dot(centre, axis)) >= kHalfWidth) continue;
      // Across the band the texture runs from its dark edge to its dark
      // edge, so the band fades out at its borders.
      const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
      const float middle = around(centre);
      std::vector<uint32_t> corners;
      for (int k = 0; k < 4; ++k) {
        const XVector3 d = direction(us[k], vs[k]);
        float a = around(d);
        if (a - middle > 0.5f) a -= 1.0f;
        if (middle - a > 0.5f) a += 1.0f;
        const float across = std::clamp(0.5f + 0.5f * dot(d, axis) / kHalfWidth, 0.0f, 1.0f);
        corners.push_back(w.AddVertexAt(d * radius, {kAround * a, across}));
      }
      w.AddFaceFacing(corners, centre * -1.0f, 0);
    }
  }
}

}  // namespace assetgen
