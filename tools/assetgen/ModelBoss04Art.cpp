#include "tools/assetgen/ModelBoss04Art.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.35f, 14.0f); }

// What can be hit: amber, lit half from within.
uint32_t Target(XWriter& w) {
  XWriterMaterial m;
  m.diffuse = {1.0f, 0.66f, 0.2f, 1.0f};
  m.emissive = {0.55f, 0.32f, 0.05f};
  m.specular = {0.5f, 0.5f, 0.4f};
  m.power = 20.0f;
  return w.AddMaterial(m);
}

struct Skins {
  uint32_t hull, dark, trim, glow, target;
};

Skins MakeSkins(XWriter& w) {
  return {Tint(w, 0.38f, 0.42f, 0.46f), Tint(w, 0.16f, 0.18f, 0.2f), Tint(w, 0.2f, 0.62f, 0.6f),
          GlowMaterial(w, 0.3f, 0.95f, 0.9f), Target(w)};
}

// The body: a broad armoured hull with a raised spine, side cannon pods
// (their mouths at x +-3 / 3.5, 3 back), the core under the front plates.
void Body(Shaper& s, const Skins& k) {
  s.SetMaterial(k.hull);
  s.Taper(0, 0, -0.8f, 0.6f, 0.6f, 0.25f, 0.45f, 0.18f);
  s.Taper(0, 0.18f, -0.7f, 0.4f, 0.22f, 0.12f, 0.14f, 0.06f);
  s.Taper(0, -0.15f, -0.6f, 0.5f, 0.4f, 0.1f, 0.3f, 0.06f);
  s.SetMaterial(k.dark);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * 0.7f, 0, -0.55f}, {0.16f, 0.14f, 0.35f});
    s.Frustum({d * 0.86f, 0, -0.85f}, {d * 0.86f, 0, -0.95f}, 0.09f, 0.07f, 10, true);
  }
  s.SetMaterial(k.trim);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.61f, 0.0f, -0.1f}, {0.015f, 0.2f, 0.55f});
  s.Box({0, 0.31f, -0.2f}, {0.03f, 0.01f, 0.45f});
  s.SetMaterial(k.glow);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.86f, 0, -0.96f}, {0.05f, 0.05f, 0.01f});
  s.SetMaterial(k.target);
  s.Ellipsoid({0, 0, 0.5f}, {0.14f, 0.1f, 0.1f}, 12, 6);
}

// An arm: a fist forward (+z) on a forearm reaching back; the fist glows
// where its beam leaves.
void Arm(Shaper& s, const Skins& k, float side) {
  s.SetMaterial(k.hull);
  s.Taper(side * 0.05f, 0, -0.8f, 0.1f, 0.14f, 0.12f, 0.12f, 0.1f);
  s.Box({0, 0, 0.3f}, {0.2f, 0.14f, 0.22f});
  s.SetMaterial(k.dark);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.12f, 0, 0.58f}, {0.04f, 0.06f, 0.08f});
  s.Frustum({side * 0.05f, 0, -0.8f}, {side * 0.05f, 0, -0.9f}, 0.1f, 0.07f, 10, true);
  s.SetMaterial(k.trim);
  s.Box({side * 0.16f, 0, -0.3f}, {0.02f, 0.08f, 0.4f});
  s.SetMaterial(k.glow);
  s.Box({0, 0, 0.53f}, {0.08f, 0.05f, 0.01f});
}

// A front plate: a slab hinged at its back edge, lying over the core.
void Plate(Shaper& s, uint32_t skin, const Skins& k) {
  s.SetMaterial(skin);
  s.Box({0, 0, 0.25f}, {0.25f, 0.04f, 0.3f});
  s.SetMaterial(k.dark);
  s.Box({0, 0, -0.04f}, {0.22f, 0.05f, 0.03f});
}

// The rear: a wide engine block with three nozzles and missile cells.
void Rear(Shaper& s, const Skins& k) {
  s.SetMaterial(k.hull);
  s.Box({0, 0, -0.5f}, {0.6f, 0.2f, 0.35f});
  s.SetMaterial(k.dark);
  for (float x : {-0.35f, 0.0f, 0.35f}) s.Frustum({x, 0, -0.85f}, {x, 0, -1.0f}, 0.12f, 0.09f, 10, true);
  s.SetMaterial(k.glow);
  for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) s.Box({x, 0.205f, -0.5f}, {0.06f, 0.005f, 0.06f});
}

void TailPiece(Shaper& s, const Skins& k, const std::string& stem) {
  if (Has(stem, "root")) {
    s.SetMaterial(k.hull);
    s.Frustum({0, 0, 0}, {0, 0, -0.6f}, 0.3f, 0.2f, 12, true);
    s.SetMaterial(k.trim);
    s.Frustum({0, 0, -0.6f}, {0, 0, -0.65f}, 0.22f, 0.22f, 12, true);
    return;
  }
  if (Has(stem, "indirect")) {  // a vertebra
    s.SetMaterial(k.hull);
    s.Ellipsoid({0, 0, -0.25f}, {0.22f, 0.18f, 0.28f}, 10, 6);
    s.SetMaterial(k.trim);
    s.Box({0, 0.18f, -0.25f}, {0.03f, 0.06f, 0.15f});
    return;
  }
  if (Has(stem, "scissorsc")) {  // the pincer's base
    s.SetMaterial(k.dark);
    s.Box({0, 0, -0.2f}, {0.3f, 0.15f, 0.2f});
    s.SetMaterial(k.glow);
    s.Box({0, 0, -0.41f}, {0.1f, 0.06f, 0.01f});
    return;
  }
  // A blade: 1 the inner, 2 the outer half; L and R mirror.
  const float side = stem.back() == 'l' ? -1.0f : 1.0f;
  const float reach = Has(stem, "scissors2") ? 0.5f : 0.35f;
  s.SetMaterial(k.hull);
  s.Wing(0, 0, 0.1f, -0.1f, side * 0.15f, -reach, -reach - 0.05f, 0.06f);
  s.SetMaterial(k.glow);
  s.Box({side * 0.14f, 0, -reach - 0.02f}, {0.02f, 0.03f, 0.03f});
}

void Battery(Shaper& s, const Skins& k, const std::string& stem) {
  if (stem.back() == 'c') {
    s.SetMaterial(k.target);
    s.Frustum({0, -0.15f, 0}, {0, 0.15f, 0}, 0.28f, 0.24f, 14, true);
    s.SetMaterial(k.dark);
    s.Frustum({0, 0, 0.2f}, {0, 0, 0.45f}, 0.06f, 0.05f, 8, true);
    return;
  }
  // A flap: a curved shell over one side of the drum.
  const float side = stem.back() == 'l' ? -1.0f : 1.0f;
  s.SetMaterial(k.hull);
  s.Box({side * 0.3f, 0, 0}, {0.04f, 0.2f, 0.3f});
  s.Box({side * 0.2f, 0.18f, 0}, {0.12f, 0.03f, 0.3f});
}

void Link(Shaper& s, const Skins& k) {
  s.SetMaterial(k.dark);
  s.Ellipsoid({0, 0, 0}, {0.12f, 0.12f, 0.12f}, 10, 6);
  s.SetMaterial(k.trim);
  s.Frustum({0, 0, -0.03f}, {0, 0, 0.03f}, 0.15f, 0.15f, 12, true);
}

}  // namespace

void Boss04Mesh(XWriter& w, Shaper& s, const std::string& stem) {
  const Skins k = MakeSkins(w);
  s.ResetPlacement();
  if (stem == "so_main") {
    Body(s, k);
  } else if (stem == "so_arml" || stem == "so_armr") {
    Arm(s, k, stem.back() == 'l' ? -1.0f : 1.0f);
  } else if (stem == "so_frontt") {
    Plate(s, k.target, k);
  } else if (stem == "so_frontb") {
    Plate(s, k.hull, k);
  } else if (stem == "so_rear") {
    Rear(s, k);
  } else if (Has(stem, "so_tail")) {
    TailPiece(s, k, stem);
  } else if (Has(stem, "hidebattery")) {
    Battery(s, k, stem);
  } else {
    Link(s, k);
  }
}

}  // namespace assetgen
