#include "tools/assetgen/ModelBossArt.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

// The skins of these models shine alike.
uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.3f, 12.0f); }

// The boss's colours: ice-white hulls, steel trim; what the ship can hit
// is warm.
struct BossColours {
  uint32_t hull, trim, dark, engine;
  explicit BossColours(XWriter& w)
      : hull(Tint(w, 0.8f, 0.88f, 0.97f)),
        trim(Tint(w, 0.38f, 0.5f, 0.68f)),
        dark(Tint(w, 0.2f, 0.22f, 0.27f)),
        engine(GlowMaterial(w, 0.45f, 0.8f, 1.0f)) {}
};

}  // namespace

// ---- the mid-boss (nose towards -z) ----

void MidBossBody(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.58f, 0.4f, 0.8f);
  const uint32_t dark = Tint(w, 0.24f, 0.2f, 0.3f);
  const uint32_t rail = Tint(w, 0.62f, 0.62f, 0.68f);
  const uint32_t eye = GlowMaterial(w, 1.0f, 0.18f, 0.12f);
  s.ResetPlacement();
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.5f, 0.55f, 0.14f, 0.12f, 0.16f, 0.1f);
  s.Taper(0, 0, -0.85f, -0.5f, 0.03f, 0.03f, 0.14f, 0.12f);
  s.Taper(0, 0.12f, -0.35f, 0.45f, 0.05f, 0.1f, 0.04f, 0.05f);
  // The rails the pods ride out on, and their stops where the missiles leave.
  s.SetMaterial(rail);
  for (float z : {-0.25f, 0.25f}) s.Frustum({-0.82f, 0, z}, {0.82f, 0, z}, 0.035f, 0.035f, 8, true);
  s.SetMaterial(dark);
  for (float x : {-0.86f, 0.86f}) s.Box({x, 0, 0}, {0.04f, 0.07f, 0.32f});
  for (float x : {-0.07f, 0.07f}) s.Frustum({x, 0, 0.55f}, {x, 0, 0.68f}, 0.06f, 0.05f, 8, true);
  s.SetMaterial(eye);
  s.Ellipsoid({0, 0.06f, -0.6f}, {0.07f, 0.05f, 0.1f}, 8, 4);
}

void MidBossPod(XWriter& w, Shaper& s) {
  const uint32_t gold = Tint(w, 0.98f, 0.76f, 0.28f);
  const uint32_t dark = Tint(w, 0.26f, 0.22f, 0.2f);
  const uint32_t port = GlowMaterial(w, 1.0f, 0.55f, 0.15f);
  s.ResetPlacement();
  s.SetMaterial(gold);
  s.Taper(0, 0, -0.7f, 0.6f, 0.13f, 0.13f, 0.15f, 0.15f);
  s.Frustum({0, 0, -0.7f}, {0, 0, -0.86f}, 0.12f, 0.06f, 10, true);
  for (float y : {-1.0f, 1.0f}) s.Box({0, y * 0.18f, 0.3f}, {0.015f, 0.05f, 0.22f});
  s.SetMaterial(dark);
  s.Frustum({0, 0, 0.6f}, {0, 0, 0.86f}, 0.12f, 0.1f, 10, true);
  s.Box({0, 0, -0.1f}, {0.155f, 0.155f, 0.03f});
  s.SetMaterial(port);
  s.Ellipsoid({0, 0, -0.87f}, {0.05f, 0.05f, 0.03f}, 8, 4);
}

// ---- the boss (nose towards +z) ----

void BossBody(XWriter& w, Shaper& s) {
  const BossColours c(w);
  s.ResetPlacement();
  for (float side : {-1.0f, 1.0f}) {
    const float x = 0.25f * side;
    s.SetMaterial(c.hull);
    s.Taper(x, 0, -0.5f, 0.5f, 0.13f, 0.12f, 0.12f, 0.1f);
    s.Taper(x, 0, 0.5f, 0.8f, 0.12f, 0.1f, 0.03f, 0.04f, -0.02f);
    s.SetMaterial(c.trim);
    s.Box({x + side * 0.11f, -0.02f, -0.1f}, {0.05f, 0.07f, 0.3f});
    s.SetMaterial(c.dark);
    s.Frustum({x, 0, -0.5f}, {x, 0, -0.6f}, 0.09f, 0.08f, 10, true);
    s.SetMaterial(c.engine);
    s.Annulus({x, 0, -0.601f}, {1, 0, 0}, {0, 1, 0}, 0.0f, 0.07f, 10, true);
  }
  // The deck that joins the hulls astern, its bridge, and a brace under the
  // channel the centre piece slides in.
  s.SetMaterial(c.hull);
  s.Box({0, 0.02f, -0.35f}, {0.25f, 0.06f, 0.12f});
  s.SetMaterial(c.trim);
  s.Taper(0, 0.1f, -0.45f, -0.15f, 0.1f, 0.06f, 0.07f, 0.04f);
  s.SetMaterial(c.dark);
  s.Box({0, -0.09f, 0.1f}, {0.13f, 0.02f, 0.04f});
}

void BossCentrePiece(XWriter& w, Shaper& s) {
  const BossColours c(w);
  const uint32_t core = GlowMaterial(w, 1.0f, 0.25f, 0.72f);
  s.ResetPlacement();
  s.SetMaterial(c.trim);
  s.Taper(0, 0, -0.55f, 0.35f, 0.07f, 0.07f, 0.06f, 0.06f);
  s.Frustum({0, 0, 0.35f}, {0, 0, 0.55f}, 0.06f, 0.0f, 8, true);
  s.SetMaterial(c.dark);
  s.Frustum({0, 0, -0.55f}, {0, 0, -0.62f}, 0.06f, 0.05f, 8, true);
  s.SetMaterial(core);
  s.Ellipsoid({0, 0.02f, -0.05f}, {0.075f, 0.085f, 0.18f}, 10, 5);
}

// Hinged at its front edge (the origin), lying back over the channel.
void BossHatch(XWriter& w, Shaper& s, bool top) {
  const BossColours c(w);
  const float y = top ? 0.1f : -0.1f;
  s.ResetPlacement();
  s.SetMaterial(c.trim);
  s.Box({0, y, -0.2f}, {0.11f, 0.015f, 0.2f});
  s.SetMaterial(c.hull);
  s.Box({0, y + (top ? 0.02f : -0.02f), -0.2f}, {0.02f, 0.008f, 0.18f});
  s.SetMaterial(c.dark);
  s.Frustum({-0.11f, y, 0}, {0.11f, y, 0}, 0.02f, 0.02f, 8, true);
}

// Hinged along z at the hull's outer top edge, lying inwards over the hull.
void BossFlap(XWriter& w, Shaper& s, int side) {
  const BossColours c(w);
  const float in = side < 0 ? 1.0f : -1.0f;
  s.ResetPlacement();
  s.SetMaterial(c.hull);
  s.Box({in * 0.15f, 0, 0}, {0.15f, 0.015f, 0.38f});
  s.SetMaterial(c.trim);
  s.Box({in * 0.15f, 0.02f, 0}, {0.12f, 0.006f, 0.02f});
  s.SetMaterial(c.dark);
  s.Frustum({0, 0, -0.38f}, {0, 0, 0.38f}, 0.02f, 0.02f, 8, true);
}

// A gun pod along z with its laser port at the front; a vane on its outer side.
void BossArm(XWriter& w, Shaper& s, int side) {
  const BossColours c(w);
  const uint32_t orange = Tint(w, 1.0f, 0.52f, 0.16f);
  const uint32_t lens = GlowMaterial(w, 1.0f, 0.15f, 0.1f);
  const float out = side < 0 ? -1.0f : 1.0f;
  s.ResetPlacement();
  s.SetMaterial(orange);
  s.Taper(0, 0, -0.35f, 0.45f, 0.1f, 0.1f, 0.12f, 0.12f);
  s.Frustum({0, 0, 0.45f}, {0, 0, 0.6f}, 0.12f, 0.07f, 10, true);
  s.Box({out * 0.13f, 0, 0.05f}, {0.03f, 0.02f, 0.22f});
  s.SetMaterial(c.dark);
  s.Ellipsoid({0, 0, -0.35f}, {0.12f, 0.12f, 0.1f}, 8, 4);
  s.Box({0, 0, 0.2f}, {0.125f, 0.125f, 0.02f});
  s.SetMaterial(lens);
  s.Ellipsoid({0, 0, 0.61f}, {0.05f, 0.05f, 0.03f}, 8, 4);
}

// The hatch on top of an arm, where its bullets leave.
void BossArmHatch(XWriter& w, Shaper& s) {
  const BossColours c(w);
  const uint32_t light = GlowMaterial(w, 1.0f, 0.85f, 0.3f);
  s.ResetPlacement();
  s.SetMaterial(c.dark);
  s.Box({0, 0, 0}, {0.05f, 0.02f, 0.12f});
  s.Frustum({0, 0.02f, 0.04f}, {0, 0.02f, 0.18f}, 0.018f, 0.014f, 8, true);
  s.SetMaterial(light);
  s.Box({0, 0.022f, -0.08f}, {0.03f, 0.004f, 0.02f});
}

// An armour slab with yellow bands, a fin on its outer side and two nozzles
// astern where its engines burn.
void BossBlock(XWriter& w, Shaper& s, int side) {
  const BossColours c(w);
  const uint32_t armour = Tint(w, 0.5f, 0.58f, 0.72f);
  const uint32_t band = Tint(w, 1.0f, 0.82f, 0.2f);
  const float out = side < 0 ? -1.0f : 1.0f;
  s.ResetPlacement();
  s.SetMaterial(armour);
  s.Taper(0, 0, -0.6f, 0.5f, 0.2f, 0.17f, 0.17f, 0.14f);
  s.Taper(0, 0, 0.5f, 0.6f, 0.17f, 0.14f, 0.1f, 0.08f);
  s.Box({out * 0.22f, 0, -0.05f}, {0.03f, 0.1f, 0.4f});
  s.SetMaterial(band);
  for (float z : {-0.3f, 0.2f}) s.Box({0, 0, z}, {0.205f, 0.165f, 0.025f});
  s.SetMaterial(c.dark);
  for (float y : {-0.2f, 0.2f}) s.Frustum({-out * 0.1f, y, -0.3f}, {-out * 0.1f, y, -0.45f}, 0.05f, 0.04f, 8, true);
}

}  // namespace assetgen
