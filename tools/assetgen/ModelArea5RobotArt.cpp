#include "tools/assetgen/ModelArea5RobotArt.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The robot's colours: steel-blue trunk, orange arms, dark gunmetal for
// what can never be hit, red and amber lights where it fires or is hurt.
struct RobotColours {
  explicit RobotColours(XWriter& w)
      : trunk(SkinMaterial(w, 0.42f, 0.52f, 0.7f, 0.5f, 20.0f)),
        plate(SkinMaterial(w, 0.62f, 0.7f, 0.82f, 0.6f, 24.0f)),
        arm(SkinMaterial(w, 0.95f, 0.52f, 0.14f, 0.5f, 18.0f)),
        armDark(SkinMaterial(w, 0.55f, 0.28f, 0.1f, 0.3f, 12.0f)),
        gunmetal(SkinMaterial(w, 0.24f, 0.25f, 0.3f, 0.35f, 14.0f)),
        core(GlowMaterial(w, 1.0f, 0.16f, 0.2f)),
        muzzle(GlowMaterial(w, 1.0f, 0.72f, 0.25f)),
        thruster(GlowMaterial(w, 0.45f, 0.75f, 1.0f)) {}
  uint32_t trunk, plate, arm, armDark, gunmetal, core, muzzle, thruster;
};

void Body(Shaper& s, const RobotColours& c) {
  // The trunk from the waist (z -0.3) to the shoulders (z 1.0), broad at
  // the chest, with the shoulder yoke across it and the head in front.
  s.SetMaterial(c.trunk);
  s.Taper(0, 0, -0.3f, 1.0f, 0.32f, 0.3f, 0.5f, 0.34f);
  s.Box({0, 0, 0.95f}, {0.75f, 0.22f, 0.16f});
  s.SetMaterial(c.plate);
  s.Taper(0, 0.1f, 1.1f, 1.45f, 0.18f, 0.16f, 0.12f, 0.12f);
  for (float x : {-0.55f, 0.55f}) s.Ellipsoid({x, 0, 0.95f}, {0.2f, 0.2f, 0.2f}, 10, 6);
  // The chest core, the arrow launcher under the head and a side cannon
  // either side of the chest.
  s.SetMaterial(c.core);
  s.Ellipsoid({0, 0.3f, 0.55f}, {0.2f, 0.08f, 0.22f}, 12, 6);
  s.Ellipsoid({0, -0.3f, 0.55f}, {0.2f, 0.08f, 0.22f}, 12, 6);
  s.SetMaterial(c.gunmetal);
  s.Box({0, 0, 1.15f}, {0.12f, 0.08f, 0.12f});
  for (float x : {-0.43f, 0.43f}) s.Frustum({x, 0, 0.5f}, {x, 0, 0.88f}, 0.08f, 0.06f, 10, true);
  s.SetMaterial(c.muzzle);
  s.Ellipsoid({0, 0, 1.28f}, {0.07f, 0.05f, 0.04f}, 8, 4);
  for (float x : {-0.43f, 0.43f}) s.Ellipsoid({x, 0, 0.89f}, {0.05f, 0.05f, 0.03f}, 8, 4);
}

// An arm, s = 1 for the left (it hangs at -x, so its inner side is +x):
// the upper arm at its shoulder, the forearm along z, the fist-cannon at
// the front with its muzzle toward the middle, and a fin down its edge.
void Arm(Shaper& s, const RobotColours& c, float side) {
  s.SetMaterial(c.armDark);
  s.Ellipsoid({0.1f * side, 0, -0.05f}, {0.3f, 0.3f, 0.3f}, 10, 6);
  s.SetMaterial(c.arm);
  s.Taper(0.12f * side, 0, -0.35f, 0.45f, 0.26f, 0.24f, 0.24f, 0.22f);
  s.Taper(0.2f * side, 0, 0.45f, 0.95f, 0.24f, 0.22f, 0.18f, 0.18f);
  s.Box({-0.2f * side, 0, 0.35f}, {0.05f, 0.16f, 0.5f});
  s.SetMaterial(c.armDark);
  s.Frustum({0.23f * side, 0, 0.9f}, {0.23f * side, 0, 1.08f}, 0.12f, 0.09f, 10, true);
  s.SetMaterial(c.muzzle);
  s.Ellipsoid({0.23f * side, 0, 1.1f}, {0.08f, 0.08f, 0.04f}, 8, 4);
}

// A leg, trailing back from its hip, with a thruster at its foot.
void Leg(Shaper& s, const RobotColours& c, bool lower) {
  s.SetMaterial(c.gunmetal);
  if (lower) {
    s.Taper(0, 0, -0.7f, 0.0f, 0.16f, 0.14f, 0.13f, 0.12f);
    s.Frustum({0, 0, -0.7f}, {0, 0, -0.85f}, 0.12f, 0.16f, 10, true);
    s.SetMaterial(c.thruster);
    s.Annulus({0, 0, -0.86f}, {1, 0, 0}, {0, -1, 0}, 0.0f, 0.12f, 10, false);
  } else {
    s.Taper(0, 0, -0.55f, 0.05f, 0.14f, 0.14f, 0.17f, 0.16f);
    s.SetMaterial(c.trunk);
    s.Ellipsoid({0, 0, 0.05f}, {0.15f, 0.15f, 0.15f}, 8, 5);
  }
}

void Waist(Shaper& s, const RobotColours& c) {
  s.SetMaterial(c.gunmetal);
  s.Taper(0, 0, -0.4f, 0.1f, 0.4f, 0.22f, 0.3f, 0.24f);
  s.SetMaterial(c.trunk);
  s.Box({0, 0, -0.4f}, {0.44f, 0.16f, 0.06f});
}

// A shield: an upright plate with a rim, beside the hips.
void Shield(Shaper& s, const RobotColours& c, float side) {
  s.SetMaterial(c.gunmetal);
  s.Hull({{{-0.03f, -0.4f, -0.45f},
           {0.03f, -0.4f, -0.45f},
           {-0.03f, 0.4f, -0.45f},
           {0.03f, 0.4f, -0.45f},
           {-0.03f, -0.3f, 0.35f},
           {0.03f, -0.3f, 0.35f},
           {-0.03f, 0.3f, 0.35f},
           {0.03f, 0.3f, 0.35f}}});
  s.SetMaterial(c.plate);
  s.Box({-0.04f * side, 0, -0.05f}, {0.02f, 0.3f, 0.3f});
}

}  // namespace

void Area5RobotMesh(XWriter& w, Shaper& s, const std::string& stem) {
  const RobotColours c(w);
  s.ResetPlacement();
  const float side = Has(stem, "_r") ? -1.0f : 1.0f;
  if (Has(stem, "oh_body")) {
    Body(s, c);
  } else if (Has(stem, "oh_arm")) {
    Arm(s, c, side);
  } else if (Has(stem, "oh_leg")) {
    Leg(s, c, Has(stem, "2"));
  } else if (Has(stem, "oh_shield")) {
    Shield(s, c, side);
  } else {
    Waist(s, c);
  }
}

}  // namespace assetgen
