#include "tools/assetgen/ModelArea3MidBossArt.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Steel(XWriter& w) { return SkinMaterial(w, 0.38f, 0.42f, 0.5f, 0.5f, 24.0f); }
uint32_t Dark(XWriter& w) { return SkinMaterial(w, 0.22f, 0.22f, 0.25f, 0.6f, 30.0f); }

// The map mid-boss's body (boxes out to 0.4 either side, 0.5 ahead): a
// broad slate hull, a red core on its back, a gun either side at 0.36
// where the fans and rings leave, and the beam pods under its front.
void MapBody(XWriter& w, Shaper& s) {
  s.SetMaterial(Steel(w));
  s.Taper(0, 0, -0.5f, 0.55f, 0.32f, 0.14f, 0.16f, 0.08f);
  s.Box({0, -0.02f, -0.05f}, {0.45f, 0.06f, 0.3f});
  s.SetMaterial(GlowMaterial(w, 0.95f, 0.15f, 0.1f));
  s.Ellipsoid({0, 0.14f, 0.05f}, {0.13f, 0.07f, 0.18f}, 10, 5);
  s.SetMaterial(Dark(w));
  for (float side : {-1.0f, 1.0f}) {
    s.Frustum({side * 0.36f, 0, -0.25f}, {side * 0.36f, 0, 0.25f}, 0.07f, 0.05f, 8, true);
    s.Frustum({side * 0.6f, -0.08f, 0.1f}, {side * 0.6f, -0.08f, -0.3f}, 0.05f, 0.03f, 8, true);
  }
}

// A shield (never hurt): a dark armour slab standing on the body's flank.
void MapShield(XWriter& w, Shaper& s, float out) {
  s.SetMaterial(Dark(w));
  s.Box({0, 0, 0}, {0.06f, 0.16f, 0.4f});
  s.SetMaterial(Steel(w));
  s.Box({out * 0.06f, 0, 0}, {0.02f, 0.12f, 0.32f});
}

// A wing (the first phase's target): an orange blade swept back from its
// root, over the span its twelve boxes cover, with a gun under the root.
void MapWing(XWriter& w, Shaper& s, float out) {
  s.SetMaterial(SkinMaterial(w, 0.9f, 0.25f, 0.05f, 0.4f, 16.0f));
  s.Wing(0, 0, -0.6f, 0.1f, out * 0.7f, -0.6f, -0.45f, 0.06f);
  s.SetMaterial(Dark(w));
  s.Frustum({0, -0.04f, 0.0f}, {0, -0.04f, -0.45f}, 0.04f, 0.03f, 8, true);
}

// An arm (the second phase's target): a yellow boom along -z from its
// hinge, over its three boxes, with a hinge drum at the root.
void MapArm(XWriter& w, Shaper& s) {
  s.SetMaterial(SkinMaterial(w, 0.95f, 0.85f, 0.15f, 0.4f, 16.0f));
  s.Taper(0, 0.16f, 0.05f, -0.95f, 0.09f, 0.07f, 0.07f, 0.06f);
  s.SetMaterial(Dark(w));
  s.Frustum({-0.1f, 0.16f, 0.0f}, {0.1f, 0.16f, 0.0f}, 0.08f, 0.08f, 10, true);
}

// A claw (never hurt): two dark prongs round a violet lens, which charges
// and fires the homing lasers.
void MapClaw(XWriter& w, Shaper& s) {
  s.SetMaterial(Dark(w));
  for (float side : {-1.0f, 1.0f}) s.Taper(side * 0.07f, 0, 0.1f, -0.2f, 0.025f, 0.05f, 0.01f, 0.03f);
  s.SetMaterial(GlowMaterial(w, 0.7f, 0.3f, 0.95f));
  s.Ellipsoid({0, 0, -0.02f}, {0.05f, 0.05f, 0.05f}, 8, 4);
}

// The stage mid-boss's body (boxes out to 0.4 either side): a white hull
// with a crimson spine and two engine bells at (+-0.3, -0.25).
void StageBody(XWriter& w, Shaper& s) {
  s.SetMaterial(SkinMaterial(w, 0.9f, 0.9f, 0.92f, 0.4f, 20.0f));
  s.Taper(0, 0, -0.35f, 0.5f, 0.3f, 0.12f, 0.08f, 0.06f);
  s.SetMaterial(SkinMaterial(w, 0.8f, 0.1f, 0.15f, 0.4f, 20.0f));
  s.Taper(0, 0.1f, -0.3f, 0.4f, 0.08f, 0.06f, 0.03f, 0.03f);
  s.SetMaterial(Dark(w));
  for (float side : {-1.0f, 1.0f}) s.Frustum({side * 0.3f, 0, -0.2f}, {side * 0.3f, 0, -0.35f}, 0.06f, 0.08f, 8, true);
}

// A wing: a teal blade out to 1.1, which slides out from under the body,
// with the spray's gun pod near its tip (about 0.8 out when open).
void StageWing(XWriter& w, Shaper& s, float out) {
  s.SetMaterial(SkinMaterial(w, 0.1f, 0.75f, 0.75f, 0.4f, 16.0f));
  s.Wing(0, 0, -0.3f, 0.25f, out * 1.1f, -0.3f, -0.1f, 0.05f);
  s.SetMaterial(Dark(w));
  s.Frustum({out * 0.8f, -0.02f, 0.15f}, {out * 0.8f, -0.02f, -0.3f}, 0.05f, 0.04f, 8, true);
  s.SetMaterial(GlowMaterial(w, 0.2f, 0.95f, 0.9f));
  s.Ellipsoid({out * 1.05f, 0, -0.2f}, {0.04f, 0.03f, 0.06f}, 6, 3);
}

}  // namespace

void Area3MidBossMesh(XWriter& w, Shaper& s, const std::string& stem, int side) {
  const float out = side < 0 ? -1.0f : 1.0f;
  if (Has(stem, "a03mb02body")) {
    StageBody(w, s);
  } else if (Has(stem, "a03mb02")) {
    StageWing(w, s, out);
  } else if (Has(stem, "a03_mb_bdy")) {
    MapBody(w, s);
  } else if (Has(stem, "a03_mb_sld")) {
    MapShield(w, s, out);
  } else if (Has(stem, "a03_mb_wng")) {
    MapWing(w, s, out);
  } else if (Has(stem, "a03_mb_arm")) {
    MapArm(w, s);
  } else {
    MapClaw(w, s);
  }
}

}  // namespace assetgen
