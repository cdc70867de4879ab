#include "tools/assetgen/ModelBoss02Art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The skins of these models shine alike.
uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.3f, 12.0f); }

// A bar of rectangular section from a to b in the xz plane.
void Bar(Shaper& s, const XVector3& a, const XVector3& b, float halfWidth, float halfHeight) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const XVector3 across{dz / length * halfWidth, 0.0f, -dx / length * halfWidth};
  std::array<XVector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const XVector3& end = (i & 4) ? b : a;
    const float side = (i & 1) ? 1.0f : -1.0f;
    corners[static_cast<size_t>(i)] = {end.x + side * across.x, end.y + ((i & 2) ? halfHeight : -halfHeight),
                                       end.z + side * across.z};
  }
  s.Hull(corners);
}

// The body (scale 3): hatch hinges at x +-0.5 on the roof (y 0.095), side
// parts at +-0.35, 0.19 back, flames under it at x +-0.5, y -0.4, z -0.36
// and 0.28, laser ports and beam muzzles 0.3 to 0.4 out beside the bow.
void Body(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.45f, 0.5f, 0.62f);
  const uint32_t trim = Tint(w, 0.9f, 0.74f, 0.3f);
  const uint32_t dark = Tint(w, 0.2f, 0.22f, 0.27f);
  const uint32_t bay = GlowMaterial(w, 0.85f, 0.12f, 0.08f);
  const uint32_t port = GlowMaterial(w, 1.0f, 0.55f, 0.15f);
  const uint32_t core = TargetMaterial(w);
  s.ResetPlacement();
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.55f, 0.3f, 0.4f, 0.09f, 0.44f, 0.09f);
  s.Taper(0, 0, 0.3f, 0.72f, 0.44f, 0.09f, 0.07f, 0.05f, -0.02f);
  s.Taper(0, -0.12f, -0.5f, 0.55f, 0.22f, 0.05f, 0.12f, 0.04f);
  s.Taper(0, 0.12f, -0.5f, -0.02f, 0.16f, 0.04f, 0.1f, 0.03f);
  s.Box({0, 0.2f, -0.36f}, {0.07f, 0.05f, 0.08f});
  // The bays under the hatches.
  s.SetMaterial(bay);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.3f, 0.092f, 0.0f}, {0.17f, 0.004f, 0.25f});
  s.SetMaterial(trim);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * 0.42f, 0.0f, -0.1f}, {0.02f, 0.095f, 0.4f});
    s.Box({d * 0.3f, 0.095f, -0.3f}, {0.18f, 0.006f, 0.02f});
  }
  s.Box({0, 0.21f, -0.27f}, {0.05f, 0.01f, 0.005f});
  // Its core, on the bridge's front: the first form's target.
  s.SetMaterial(core);
  s.Ellipsoid({0, 0.12f, 0.1f}, {0.09f, 0.055f, 0.12f}, 12, 6);
  // Engine pods on pylons, their nozzles pointing down.
  for (float d : {-1.0f, 1.0f}) {
    s.SetMaterial(dark);
    s.Box({d * 0.45f, -0.12f, -0.05f}, {0.05f, 0.08f, 0.25f});
    s.Taper(d * 0.5f, -0.26f, -0.5f, 0.42f, 0.09f, 0.07f, 0.07f, 0.06f);
    for (float z : {-0.36f, 0.28f}) s.Frustum({d * 0.5f, -0.3f, z}, {d * 0.5f, -0.42f, z}, 0.06f, 0.075f, 10, true);
    // The laser ports by the bow.
    s.Frustum({d * 0.38f, 0.0f, 0.16f}, {d * 0.38f, 0.0f, 0.36f}, 0.05f, 0.04f, 8, true);
    s.SetMaterial(port);
    s.Frustum({d * 0.38f, 0.0f, 0.36f}, {d * 0.38f, 0.0f, 0.385f}, 0.036f, 0.03f, 8, true);
  }
}

// Hinged at its outer edge (the origin), lying inward over its bay; it
// swings up on its hinge.
void Hatch(XWriter& w, Shaper& s, int side) {
  const float in = side < 0 ? 1.0f : -1.0f;
  const uint32_t plate = Tint(w, 0.55f, 0.6f, 0.7f);
  const uint32_t stripe = Tint(w, 0.95f, 0.78f, 0.2f);
  const uint32_t dark = Tint(w, 0.2f, 0.22f, 0.27f);
  s.ResetPlacement();
  s.SetMaterial(plate);
  s.Box({in * 0.2f, 0.012f, 0.0f}, {0.2f, 0.012f, 0.26f});
  s.Box({in * 0.2f, 0.03f, 0.0f}, {0.015f, 0.008f, 0.24f});
  s.SetMaterial(stripe);
  for (float z : {-0.2f, 0.0f, 0.2f}) s.Box({in * 0.36f, 0.026f, z}, {0.035f, 0.004f, 0.04f});
  s.SetMaterial(dark);
  s.Frustum({0.0f, 0.012f, -0.26f}, {0.0f, 0.012f, 0.26f}, 0.02f, 0.02f, 8, true);
}

// A bracket out from its hinge (the origin) to where its shield hangs.
void SidePart(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const uint32_t steel = Tint(w, 0.3f, 0.33f, 0.4f);
  const uint32_t trim = Tint(w, 0.9f, 0.74f, 0.3f);
  s.ResetPlacement();
  s.SetMaterial(steel);
  s.Ellipsoid({0, 0, 0}, {0.07f, 0.07f, 0.07f}, 8, 4);
  Bar(s, {0.0f, 0.0f, 0.0f}, {out * 0.3f, 0.0f, 0.0f}, 0.05f, 0.045f);
  s.SetMaterial(trim);
  s.Ellipsoid({out * 0.3f, 0, 0}, {0.06f, 0.06f, 0.06f}, 8, 4);
}

// A long armoured slab along the flank, out from 0.05 to 0.3 and forward to
// 1.35 as its boxes reach, framed in dark rails and lit amber on its face:
// the first stage's target.
void Shield(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const float x = out * 0.175f;
  const uint32_t face = TargetMaterial(w);
  const uint32_t rail = Tint(w, 0.25f, 0.27f, 0.33f);
  s.ResetPlacement();
  s.SetMaterial(face);
  s.Box({x, 0.0f, 0.55f}, {0.12f, 0.1f, 0.68f});
  s.Hull({{{x - 0.12f, -0.1f, 1.23f},
           {x + 0.12f, -0.1f, 1.23f},
           {x - 0.12f, 0.1f, 1.23f},
           {x + 0.12f, 0.1f, 1.23f},
           {x - 0.03f, -0.05f, 1.36f},
           {x + 0.03f, -0.05f, 1.36f},
           {x - 0.03f, 0.05f, 1.36f},
           {x + 0.03f, 0.05f, 1.36f}}});
  s.SetMaterial(rail);
  for (float d : {-1.0f, 1.0f}) s.Box({x + d * 0.125f, 0.0f, 0.55f}, {0.02f, 0.12f, 0.7f});
  s.Box({x, 0.0f, -0.14f}, {0.14f, 0.12f, 0.025f});
  for (float z : {0.2f, 0.55f, 0.9f}) s.Box({x, 0.105f, z}, {0.11f, 0.01f, 0.02f});
  Bar(s, {0.0f, 0.0f, 0.0f}, {out * 0.06f, 0.0f, 0.0f}, 0.05f, 0.05f);
}

// A launcher of four tubes on top of its shield, its tubes to the outside.
void Battery(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const uint32_t steel = Tint(w, 0.32f, 0.35f, 0.42f);
  const uint32_t tube = GlowMaterial(w, 0.7f, 0.1f, 0.08f);
  s.ResetPlacement();
  s.SetMaterial(steel);
  s.Box({out * 0.19f, 0.17f, 0.0f}, {0.08f, 0.07f, 0.15f});
  s.SetMaterial(tube);
  for (float y : {0.14f, 0.2f})
    for (float z : {-0.07f, 0.07f}) s.Frustum({out * 0.27f, y, z}, {out * 0.29f, y, z}, 0.025f, 0.025f, 8, true);
}

// A grapnel on a short shaft, reaching along +z; the chain's eye at the origin.
void AnchorClaw(XWriter& w, Shaper& s) {
  const uint32_t metal = Tint(w, 0.38f, 0.38f, 0.42f);
  const uint32_t tips = Tint(w, 0.95f, 0.8f, 0.2f);
  s.ResetPlacement();
  s.SetMaterial(metal);
  s.Ellipsoid({0, 0, 0}, {0.05f, 0.05f, 0.05f}, 8, 4);
  s.Frustum({0, 0, 0}, {0, 0, 0.24f}, 0.035f, 0.03f, 8, true);
  s.Box({0, 0, 0.25f}, {0.07f, 0.04f, 0.03f});
  for (float d : {-1.0f, 1.0f}) Bar(s, {d * 0.04f, 0, 0.25f}, {d * 0.14f, 0, 0.36f}, 0.022f, 0.025f);
  Bar(s, {0, 0, 0.26f}, {0, 0, 0.4f}, 0.022f, 0.025f);
  s.SetMaterial(tips);
  for (float d : {-1.0f, 1.0f}) Bar(s, {d * 0.14f, 0, 0.36f}, {d * 0.09f, 0, 0.44f}, 0.02f, 0.022f);
  Bar(s, {0, 0, 0.4f}, {0, 0, 0.47f}, 0.02f, 0.022f);
}

// An oval link as long as the chain's spacing at full stretch (0.4).
void AnchorLink(XWriter& w, Shaper& s) {
  const uint32_t metal = Tint(w, 0.45f, 0.45f, 0.5f);
  s.ResetPlacement();
  s.SetMaterial(metal);
  for (float d : {-1.0f, 1.0f}) {
    Bar(s, {d * 0.05f, 0, -0.15f}, {d * 0.05f, 0, 0.15f}, 0.018f, 0.018f);
    Bar(s, {-0.068f, 0, d * 0.17f}, {0.068f, 0, d * 0.17f}, 0.018f, 0.018f);
  }
}

// Area 1's enemy carrier (bow along +z, -2.75 to 2.55) broken behind its
// middle: the bow half dropped and twisted, the deck torn, embers along
// the break.
void WreckedShip(XWriter& w, Shaper& s) {
  const uint32_t charred = Tint(w, 0.42f, 0.36f, 0.33f);
  const uint32_t soot = Tint(w, 0.16f, 0.15f, 0.15f);
  const uint32_t ember = GlowMaterial(w, 1.0f, 0.42f, 0.1f);
  s.ResetPlacement();
  s.SetMaterial(charred);
  s.Taper(0, 0, -2.6f, -0.55f, 0.32f, 0.17f, 0.34f, 0.15f);
  s.Taper(0.04f, -0.1f, -0.25f, 1.2f, 0.34f, 0.15f, 0.34f, 0.14f, -0.08f);
  s.Taper(0.04f, -0.18f, 1.2f, 2.5f, 0.34f, 0.14f, 0.04f, 0.05f, -0.05f);
  for (float d : {-1.0f, 1.0f}) s.Taper(d * 0.62f, -0.02f, -2.75f, -1.2f, 0.1f, 0.12f, 0.08f, 0.1f);
  // Torn deck plates standing up from the stern half.
  s.SetMaterial(soot);
  s.Hull({{{-0.25f, 0.16f, -1.6f},
           {0.2f, 0.16f, -1.5f},
           {-0.25f, 0.2f, -1.6f},
           {0.2f, 0.2f, -1.5f},
           {-0.2f, 0.45f, -1.0f},
           {0.22f, 0.4f, -0.95f},
           {-0.2f, 0.49f, -1.0f},
           {0.22f, 0.44f, -0.95f}}});
  s.Box({0.0f, 0.16f, 0.5f}, {0.26f, 0.015f, 0.6f});
  s.Box({0.18f, 0.25f, -2.1f}, {0.07f, 0.1f, 0.18f});
  // Embers along the break and through the hull.
  s.SetMaterial(ember);
  for (float x : {-0.25f, -0.08f, 0.1f, 0.26f}) s.Box({x, 0.02f, -0.4f}, {0.06f, 0.1f, 0.12f});
  for (const XVector3& at : {XVector3{0.2f, 0.17f, -2.0f}, XVector3{-0.15f, 0.15f, 0.9f}, XVector3{0.1f, 0.0f, 1.8f},
                             XVector3{-0.3f, 0.05f, -1.3f}})
    s.Box(at, {0.05f, 0.04f, 0.07f});
}

// A crescent round its hub, where its three pieces' boxes lie: a spine
// 2.6 out and a taller wall outside it, from an eighth to seven eighths of
// a half-turn; its inner face is a mirror. Drawn at 4, it rings the field.
void ZolArm(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const uint32_t frame = Tint(w, 0.62f, 0.55f, 0.72f);
  const uint32_t dark = Tint(w, 0.25f, 0.22f, 0.3f);
  const uint32_t mirror = GlowMaterial(w, 0.35f, 0.85f, 1.0f);
  constexpr int kSegments = 16;
  const auto at = [&](float a, float r, float y) { return XVector3{out * r * std::sin(a), y, r * std::cos(a)}; };
  // One ring segment from radius r0 to r1, y within +-h.
  const auto band = [&](float a0, float a1, float r0, float r1, float h) {
    s.Hull({{at(a0, r0, -h), at(a0, r1, -h), at(a0, r0, h), at(a0, r1, h), at(a1, r0, -h), at(a1, r1, -h),
             at(a1, r0, h), at(a1, r1, h)}});
  };
  s.ResetPlacement();
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 0.125f * kPi + 0.75f * kPi * static_cast<float>(i) / kSegments;
    const float a1 = 0.125f * kPi + 0.75f * kPi * static_cast<float>(i + 1) / kSegments;
    s.SetMaterial(mirror);
    band(a0, a1, 2.45f, 2.5f, 0.12f);
    s.SetMaterial(frame);
    band(a0, a1, 2.5f, 2.75f, 0.13f);
    s.SetMaterial(dark);
    band(a0, a1, 2.75f, 2.85f, 0.08f);
    s.SetMaterial(frame);
    band(a0, a1, 2.85f, 3.35f, 0.3f);
  }
  // The hub it turns on.
  s.SetMaterial(dark);
  s.Ellipsoid({0, 0, 0}, {0.2f, 0.15f, 0.2f}, 10, 5);
}

// A dart of three prongs (drawn at 4), its engine 0.4 back; its amber core
// is what the ship shoots.
void SecondClaw(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.45f, 0.5f, 0.62f);
  const uint32_t dark = Tint(w, 0.2f, 0.22f, 0.27f);
  const uint32_t core = TargetMaterial(w);
  s.ResetPlacement();
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.3f, 0.08f, 0.08f, 0.05f, 0.07f, 0.045f);
  for (float d : {-1.0f, 1.0f}) {
    Bar(s, {d * 0.05f, 0, 0.05f}, {d * 0.13f, 0, 0.26f}, 0.02f, 0.025f);
    Bar(s, {d * 0.13f, 0, 0.26f}, {d * 0.07f, 0, 0.34f}, 0.018f, 0.022f);
  }
  Bar(s, {0, 0, 0.06f}, {0, 0, 0.34f}, 0.02f, 0.025f);
  s.SetMaterial(dark);
  s.Frustum({0, 0, -0.3f}, {0, 0, -0.38f}, 0.05f, 0.06f, 8, true);
  s.SetMaterial(core);
  s.Ellipsoid({0, 0.03f, -0.08f}, {0.05f, 0.04f, 0.08f}, 8, 4);
}

// A lit core in a ring that shows its spin (drawn at 0.4), its gun along +z.
void Bit(XWriter& w, Shaper& s) {
  const uint32_t core = TargetMaterial(w);
  const uint32_t ring = Tint(w, 0.5f, 0.55f, 0.65f);
  s.ResetPlacement();
  s.SetMaterial(core);
  s.Ellipsoid({0, 0, 0}, {0.45f, 0.45f, 0.45f}, 12, 6);
  s.SetMaterial(ring);
  s.Annulus({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.7f, 1.0f, 16, true);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.85f, 0, 0}, {0.15f, 0.08f, 0.2f});
  s.Frustum({0, 0, 0.35f}, {0, 0, 1.0f}, 0.12f, 0.08f, 8, true);
}

}  // namespace

bool IsBoss02Mesh(const std::string& stem) { return Has(stem, "gs_healio") || stem == "gs_bit"; }

void Boss02Mesh(XWriter& w, Shaper& s, const std::string& stem, int side) {
  if (stem == "gs_bit") {
    Bit(w, s);
  } else if (Has(stem, "2ndclaw")) {
    SecondClaw(w, s);
  } else if (Has(stem, "hatch")) {
    Hatch(w, s, side);
  } else if (Has(stem, "indirectly")) {
    SidePart(w, s, side);
  } else if (Has(stem, "sheld")) {
    Shield(w, s, side);
  } else if (Has(stem, "missile_battery")) {
    Battery(w, s, side);
  } else if (Has(stem, "anchor_claw")) {
    AnchorClaw(w, s);
  } else if (Has(stem, "anchor_parts")) {
    AnchorLink(w, s);
  } else if (Has(stem, "bship")) {
    WreckedShip(w, s);
  } else if (Has(stem, "zol")) {
    ZolArm(w, s, side);
  } else {
    Body(w, s);
  }
}

}  // namespace assetgen
