#include "tools/assetgen/ModelBoss03Art.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.3f, 12.0f); }

// What can be hit: amber, lit half from within.
uint32_t Target(XWriter& w) {
  // The emissive part adds colour without any light, so a target still reads as amber on its
  // shaded side.
  XWriterMaterial m;
  m.diffuse = {1.0f, 0.66f, 0.2f, 1.0f};
  m.emissive = {0.5f, 0.28f, 0.05f};
  m.specular = {0.5f, 0.5f, 0.4f};
  m.power = 20.0f;
  return w.AddMaterial(m);
}

uint32_t Hull(XWriter& w) { return Tint(w, 0.5f, 0.52f, 0.4f); }
uint32_t Dark(XWriter& w) { return Tint(w, 0.22f, 0.23f, 0.2f); }

// The ground unit's body: sponsons at x +-0.57 (the small batteries, z 0.4
// to 0.8), gun mounts at +-0.38 and missile hatches at +-0.63 toward -z,
// the large battery at (0, 0.18, -0.52), the flying unit on the spine at
// (0, 0.3, 0.5).
void GroundBody(XWriter& w, Shaper& s) {
  const uint32_t hull = Hull(w);
  const uint32_t dark = Dark(w);
  const uint32_t bay = GlowMaterial(w, 0.85f, 0.12f, 0.08f);
  s.ResetPlacement();
  s.SetMaterial(hull);
  s.Taper(0, 0.0f, -0.95f, 0.95f, 0.5f, 0.1f, 0.5f, 0.1f);
  s.Taper(0, 0.0f, -1.1f, -0.95f, 0.4f, 0.05f, 0.5f, 0.1f);
  // The spine is centred at 0.16 with half height 0.06, so its underside lies exactly on the deck
  // at 0.1.
  s.Taper(0, 0.16f, -0.3f, 0.9f, 0.22f, 0.06f, 0.18f, 0.06f);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * 0.6f, 0.08f, 0.6f}, {0.08f, 0.03f, 0.28f});
    s.Box({d * 0.62f, 0.1f, -0.69f}, {0.06f, 0.03f, 0.22f});
    s.SetMaterial(dark);
    s.Box({d * 0.38f, 0.11f, -0.66f}, {0.05f, 0.02f, 0.22f});
    s.SetMaterial(bay);
    // Reaches from 0.099 to 0.103, just through the deck at 0.1, so the red shows instead of
    // sharing a plane with the hull.
    s.Box({d * 0.45f, 0.101f, -0.03f}, {0.1f, 0.002f, 0.22f});
    // Back to the hull skin for the second pass, or the right side's sponsons would come out in
    // the bay's red glow.
    s.SetMaterial(hull);
  }
  s.SetMaterial(dark);
  // The mount's top at 0.16 overlaps the battery's base, which hangs at 0.18 and reaches 0.03 down
  // to 0.15.
  s.Frustum({0, 0.1f, -0.52f}, {0, 0.16f, -0.52f}, 0.17f, 0.15f, 16, true);
}

// A lid hinged at its outer edge (the origin), reaching inward.
void Lid(XWriter& w, Shaper& s, int side, float reach, float halfLength) {
  s.ResetPlacement();
  s.SetMaterial(Hull(w));
  // Left lids reach to +x, others to -x. With side -1 and reach 0.2 the plate spans x 0 to 0.2, so
  // turning it about the origin swings it on its edge.
  const float in = side < 0 ? 1.0f : -1.0f;
  s.Box({in * reach / 2.0f, 0.0f, 0.0f}, {reach / 2.0f, 0.012f, halfLength});
  s.SetMaterial(Dark(w));
  s.Box({in * reach * 0.1f, 0.013f, 0.0f}, {0.01f, 0.004f, halfLength * 0.9f});
}

void SmallBattery(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  s.SetMaterial(Target(w));
  s.Ellipsoid({0, 0.0f, 0}, {0.055f, 0.035f, 0.055f}, 10, 5);
  s.SetMaterial(Dark(w));
  // The barrels start inside the dome, at 0.02 against its radius of 0.055, so no gap shows at
  // their root.
  for (float d : {-1.0f, 1.0f}) s.Frustum({d * 0.02f, 0.01f, 0.02f}, {d * 0.02f, 0.01f, 0.11f}, 0.01f, 0.008f, 6, true);
}

void LargeBatteryBase(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  s.SetMaterial(Dark(w));
  s.Frustum({0, -0.03f, 0}, {0, 0.03f, 0}, 0.16f, 0.13f, 20, true);
  s.SetMaterial(Hull(w));
  s.Box({0, 0.035f, 0}, {0.06f, 0.01f, 0.1f});
}

// Its muzzle sits 0.25 ahead, where the beam leaves.
void LargeBatteryTurret(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  s.SetMaterial(Target(w));
  s.Taper(0, 0.03f, -0.14f, 0.08f, 0.11f, 0.05f, 0.08f, 0.04f);
  s.SetMaterial(Dark(w));
  for (float d : {-1.0f, 1.0f})
    s.Frustum({d * 0.035f, 0.03f, 0.06f}, {d * 0.035f, 0.03f, 0.25f}, 0.025f, 0.02f, 10, true);
  s.SetMaterial(GlowMaterial(w, 1.0f, 0.2f, 0.1f));
  s.Ellipsoid({0, 0.08f, -0.04f}, {0.035f, 0.02f, 0.035f}, 8, 4);
}

// The tracks' origin is 0.3 above the body's: two tread bands under it.
void Caterpillar(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  const uint32_t tread = Tint(w, 0.16f, 0.16f, 0.16f);
  const uint32_t wheel = Tint(w, 0.4f, 0.4f, 0.38f);
  for (float d : {-1.0f, 1.0f}) {
    s.SetMaterial(tread);
    // In the body's frame the treads span y -0.25 to -0.05, overlapping the hull's underside at
    // -0.1.
    s.Taper(d * 0.5f, -0.45f, -1.0f, 1.0f, 0.12f, 0.1f, 0.12f, 0.1f);
    s.SetMaterial(wheel);
    // Five wheels, -0.8 to 0.8; the bound of 0.81 leaves room for rounding in the repeated sum,
    // which could otherwise drop the last.
    for (float z = -0.8f; z <= 0.81f; z += 0.4f)
      s.Frustum({d * 0.63f, -0.45f, z}, {d * 0.64f, -0.45f, z}, 0.08f, 0.08f, 10, true);
  }
}

// The flying unit: the main body in the middle, 0.49 to either side its
// side bodies, their wings and batteries.
void FlyingBody(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  const uint32_t skin = Tint(w, 0.72f, 0.8f, 0.92f);
  s.SetMaterial(skin);
  s.Taper(0, 0, -0.3f, 0.2f, 0.22f, 0.06f, 0.16f, 0.05f);
  // Starts with the section the first taper ends on, 0.16 by 0.05 at z 0.2, so the two join
  // without a step.
  s.Taper(0, 0, 0.2f, 0.45f, 0.16f, 0.05f, 0.03f, 0.02f);
  s.Ellipsoid({0, 0.06f, 0.12f}, {0.06f, 0.04f, 0.12f}, 10, 5);
  s.SetMaterial(GlowMaterial(w, 0.3f, 0.9f, 1.0f));
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.12f, 0.0f, -0.305f}, {0.05f, 0.03f, 0.005f});
}

void SideBody(XWriter& w, Shaper& s, int side) {
  s.ResetPlacement();
  s.SetMaterial(Tint(w, 0.66f, 0.74f, 0.88f));
  s.Taper(0, 0, -0.35f, 0.25f, 0.13f, 0.07f, 0.09f, 0.05f);
  s.SetMaterial(Dark(w));
  s.Frustum({static_cast<float>(side) * 0.05f, 0, -0.36f}, {static_cast<float>(side) * 0.05f, 0, -0.42f}, 0.05f, 0.06f,
            10, true);
}

void FlyingWing(XWriter& w, Shaper& s, int side) {
  s.ResetPlacement();
  s.SetMaterial(Tint(w, 0.6f, 0.68f, 0.85f));
  const float d = static_cast<float>(side);
  // The sign of side mirrors the tip; a side of 0 would leave the wing without span.
  s.Wing(0, 0.0f, -0.1f, 0.15f, d * 0.35f, -0.12f, -0.02f, 0.02f);
}

void FlyingBattery(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  s.SetMaterial(Target(w));
  s.Ellipsoid({0, 0.03f, 0}, {0.05f, 0.03f, 0.05f}, 10, 5);
  s.SetMaterial(Dark(w));
  s.Frustum({0, 0.03f, 0.03f}, {0, 0.03f, 0.1f}, 0.012f, 0.01f, 6, true);
}

}  // namespace

// The first matching fragment wins, so the order of the tests matters. An unknown name raises no
// error and gets the ground body.
void Boss03Mesh(XWriter& w, Shaper& s, const std::string& stem, int side) {
  if (Has(stem, "caterpillar")) {
    Caterpillar(w, s);
  } else if (Has(stem, "_hat_")) {
    // A "1" anywhere in the name selects the larger lid, 0.2 by 0.44, the size of the red bays in
    // GroundBody.
    Lid(w, s, side, Has(stem, "1") ? 0.2f : 0.1f, Has(stem, "1") ? 0.22f : 0.12f);
  } else if (Has(stem, "mishat")) {
    Lid(w, s, side, 0.1f, 0.06f);
  } else if (Has(stem, "sbat")) {
    SmallBattery(w, s);
  } else if (Has(stem, "lbat_fnd")) {
    LargeBatteryBase(w, s);
  } else if (Has(stem, "lbat_bdy")) {
    // Has to stay ahead of the plain "bdy" test, which would match this name too and build a side
    // body.
    LargeBatteryTurret(w, s);
  } else if (Has(stem, "ambrosia_main")) {
    FlyingBody(w, s);
  } else if (Has(stem, "bdy")) {
    SideBody(w, s, side);
  } else if (Has(stem, "wng")) {
    FlyingWing(w, s, side);
  } else if (Has(stem, "btry")) {
    FlyingBattery(w, s);
  } else {
    GroundBody(w, s);
  }
}

}  // namespace assetgen
