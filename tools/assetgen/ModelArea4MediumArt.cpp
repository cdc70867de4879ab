#include "tools/assetgen/ModelArea4MediumArt.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.25f, 10.0f); }

// Nose along +z; the engines (where its flames burn, 0.5 back, 0.19 out)
// at the stern; the muzzles of its homing lasers 0.29 out, 0.14 ahead.
void MissileCarrier(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.3f, 0.28f, 0.26f);
  const uint32_t muzzle = GlowMaterial(w, 0.4f, 0.9f, 1.0f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.45f, 0.45f, 0.42f, 0.1f, 0.2f, 0.06f);
  s.Wing(0, 0.2f, -0.4f, 0.2f, 0.6f, -0.35f, -0.1f, 0.08f);
  s.Wing(0, -0.2f, -0.4f, 0.2f, -0.6f, -0.35f, -0.1f, 0.08f);
  s.SetMaterial(dark);
  for (float d : {-0.19f, 0.19f}) s.Frustum({d, 0, -0.2f}, {d, 0, -0.5f}, 0.08f, 0.06f, 10, true);
  for (float d : {-0.29f, 0.29f}) s.Frustum({d, 0, 0.0f}, {d, 0, 0.12f}, 0.04f, 0.03f, 8, true);
  s.SetMaterial(muzzle);
  for (float d : {-0.29f, 0.29f}) s.Frustum({d, 0, 0.12f}, {d, 0, 0.15f}, 0.03f, 0.03f, 8, true);
}

// On the carrier's back: a bright plate (it slides up to open) over two
// rows of missile tubes, one either side (0.5 out in the world).
void MissileHatch(XWriter& w, Shaper& s) {
  const uint32_t plate = Tint(w, 1.0f, 0.35f, 0.25f);
  const uint32_t tube = Tint(w, 0.25f, 0.25f, 0.25f);
  s.SetMaterial(tube);
  for (float d : {-0.14f, 0.14f})
    for (float z : {-0.1f, 0.05f}) s.Frustum({d, 0.08f, z}, {d, 0.13f, z}, 0.035f, 0.035f, 8, true);
  s.SetMaterial(plate);
  s.Box({0, 0.15f, -0.02f}, {0.22f, 0.02f, 0.16f});
}

// A flat wing 1.1 either side with battery wells 0.82 out; its engines
// (0.32 out, 0.35 back) at the stern.
void BatteryCarrier(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.3f, 0.32f, 0.34f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.35f, 0.45f, 0.35f, 0.1f, 0.15f, 0.06f);
  s.Wing(0, 0.2f, -0.3f, 0.2f, 1.1f, -0.2f, 0.1f, 0.08f);
  s.Wing(0, -0.2f, -0.3f, 0.2f, -1.1f, -0.2f, 0.1f, 0.08f);
  s.SetMaterial(dark);
  for (float d : {-0.82f, 0.82f}) s.Frustum({d, -0.03f, 0}, {d, 0.02f, 0}, 0.14f, 0.12f, 12, true);
  for (float d : {-0.32f, 0.32f}) s.Frustum({d, 0, -0.2f}, {d, 0, -0.38f}, 0.07f, 0.06f, 10, true);
}

// A turret turning on its well, its barrel along +z toward where its
// laser leaves.
void LaserBattery(XWriter& w, Shaper& s) {
  const uint32_t gold = Tint(w, 1.0f, 0.85f, 0.3f);
  const uint32_t barrel = Tint(w, 0.3f, 0.3f, 0.3f);
  const uint32_t muzzle = GlowMaterial(w, 1.0f, 0.5f, 0.3f);
  s.SetMaterial(gold);
  s.Ellipsoid({0, 0.05f, 0}, {0.12f, 0.07f, 0.12f}, 10, 5);
  s.SetMaterial(barrel);
  s.Frustum({0, 0.06f, 0.05f}, {0, 0.06f, 0.5f}, 0.03f, 0.025f, 8, true);
  s.SetMaterial(muzzle);
  s.Frustum({0, 0.06f, 0.5f}, {0, 0.06f, 0.53f}, 0.025f, 0.025f, 8, true);
}

// Nose down the field (-z); a crescent of wing, the guns under its tips
// (0.28 out, 0.19 forward), the engines (0.11 out) on its back.
void RisingGunship(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.25f, 0.22f, 0.28f);
  const uint32_t glow = GlowMaterial(w, 1.0f, 0.4f, 0.8f);
  s.SetMaterial(hull);
  s.Taper(0, 0, 0.3f, -0.3f, 0.14f, 0.1f, 0.06f, 0.06f);
  s.Wing(0, 0.1f, 0.2f, -0.05f, 0.5f, 0.0f, -0.2f, 0.08f);
  s.Wing(0, -0.1f, 0.2f, -0.05f, -0.5f, 0.0f, -0.2f, 0.08f);
  s.SetMaterial(dark);
  for (float d : {-0.28f, 0.28f}) s.Frustum({d, -0.04f, -0.05f}, {d, -0.04f, -0.19f}, 0.035f, 0.03f, 8, true);
  for (float d : {-0.11f, 0.11f}) s.Frustum({d, -0.05f, 0.1f}, {d, -0.05f, -0.02f}, 0.05f, 0.04f, 8, true);
  s.SetMaterial(glow);
  s.Ellipsoid({0, 0.09f, 0.0f}, {0.05f, 0.03f, 0.12f}, 8, 4);
}

// The satellite (at scale 1, about 14 across): a drum, two wide solar
// panels on booms and the cannon reaching down to where its beam leaves
// (1 below its middle), ringed by glowing coils.
void Satellite(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t panel = Tint(w, 0.2f, 0.3f, 0.75f);
  const uint32_t dark = Tint(w, 0.3f, 0.3f, 0.32f);
  const uint32_t coil = GlowMaterial(w, 0.5f, 0.8f, 1.0f);
  s.SetMaterial(hull);
  s.Frustum({0, -0.2f, 0}, {0, 1.4f, 0}, 1.2f, 1.0f, 16, true);
  s.Ellipsoid({0, 1.4f, 0}, {1.0f, 0.4f, 1.0f}, 16, 6);
  s.SetMaterial(dark);
  s.Box({0, 0.6f, 0}, {5.0f, 0.08f, 0.08f});
  s.Frustum({0, -0.2f, 0}, {0, -1.0f, 0}, 0.6f, 0.35f, 12, true);
  s.SetMaterial(panel);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 4.0f, 0.6f, 0}, {2.2f, 0.04f, 1.1f});
  s.SetMaterial(coil);
  for (float y : {-0.45f, -0.75f}) s.Frustum({0, y, 0}, {0, y - 0.08f, 0}, 0.62f, 0.6f, 12, false);
}

// The mirror: a dish with a rim, spinning about x round the drum.
void SatelliteMirror(XWriter& w, Shaper& s) {
  const uint32_t mirror = GlowMaterial(w, 0.8f, 0.85f, 0.95f);
  const uint32_t rim = Tint(w, 0.9f, 0.75f, 0.3f);
  s.SetMaterial(mirror);
  s.Annulus({0, 0, 1.6f}, {1, 0, 0}, {0, 1, 0}, 0.0f, 1.5f, 20, true);
  s.SetMaterial(rim);
  s.Annulus({0, 0, 1.58f}, {1, 0, 0}, {0, 1, 0}, 1.5f, 1.7f, 20, true);
  s.Box({0, 0, 0.8f}, {0.08f, 0.08f, 0.8f});
}

}  // namespace

void Area4MediumMesh(XWriter& w, Shaper& s, const std::string& stem) {
  s.ResetPlacement();
  if (Has(stem, "a04me02_hatch")) {
    MissileHatch(w, s);
  } else if (Has(stem, "a04me02")) {
    MissileCarrier(w, s);
  } else if (Has(stem, "a04me03_bat")) {
    LaserBattery(w, s);
  } else if (Has(stem, "a04me03")) {
    BatteryCarrier(w, s);
  } else if (Has(stem, "a04me04")) {
    RisingGunship(w, s);
  } else if (Has(stem, "mirror")) {
    SatelliteMirror(w, s);
  } else {
    Satellite(w, s);
  }
}

}  // namespace assetgen
