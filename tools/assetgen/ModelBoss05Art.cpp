/*
 * Builds one piece of the area 5 boss for each call, choosing the builder by a substring of the
 * stem. Each builder first gets its material indices from the XWriter, then makes one current on
 * the Shaper and adds primitives in the piece's own frame. The current material stays set until it
 * is changed, so the order of SetMaterial and shape calls decides which skin a shape wears.
 */
#include "tools/assetgen/ModelBoss05Art.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Matches anywhere in the stem and is case-sensitive, so a short name also matches every longer
// name that contains it.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.35f, 14.0f); }

// What can be hit: amber, lit half from within.
uint32_t Target(XWriter& w) {
  XWriterMaterial m;
  m.diffuse = {1.0f, 0.68f, 0.22f, 1.0f};
  m.emissive = {0.55f, 0.32f, 0.06f};
  m.specular = {0.5f, 0.5f, 0.4f};
  m.power = 20.0f;
  return w.AddMaterial(m);
}

// The four legs' directions (half-turns), as the main body hangs them.
constexpr float kLegAngles[4] = {0.25f, 0.75f, 1.25f, 1.75f};

void Body(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.42f, 0.4f, 0.55f);
  const uint32_t rim = Tint(w, 0.25f, 0.24f, 0.32f);
  const uint32_t lamp = GlowMaterial(w, 0.55f, 0.35f, 1.0f);
  s.SetMaterial(hull);
  s.Ellipsoid({0, 0, 0}, {0.3f, 0.06f, 0.3f}, 24, 8);
  s.SetMaterial(rim);
  s.Frustum({0, -0.02f, 0}, {0, 0.05f, 0}, 0.32f, 0.26f, 24, false);
  s.Frustum({0, -0.05f, 0}, {0, -0.12f, 0}, 0.2f, 0.1f, 16, true);
  // Each pass ends on the lamp material, so rim has to be set again at the top. Angles run from +z
  // towards +x: 0.25 is 45 degrees, which puts that strut's foot at about (0.16, -0.6, 0.16).
  for (float a : kLegAngles) {
    const float sa = std::sin(a * kPi), ca = std::cos(a * kPi);
    // A strut from the rim down to the hip.
    s.SetMaterial(rim);
    s.Frustum({0.24f * sa, -0.02f, 0.24f * ca}, {0.225f * sa, -0.6f, 0.225f * ca}, 0.03f, 0.025f, 8, true);
    s.SetMaterial(lamp);
    s.Box({0.3f * sa, 0.03f, 0.3f * ca}, {0.02f, 0.01f, 0.02f});
  }
}

void Head(XWriter& w, Shaper& s) {
  const uint32_t shell = Target(w);
  const uint32_t eye = GlowMaterial(w, 1.0f, 0.9f, 0.5f);
  s.SetMaterial(shell);
  s.Ellipsoid({0, 0.04f, 0}, {0.11f, 0.08f, 0.11f}, 16, 8);
  s.SetMaterial(eye);
  s.Frustum({0, 0.04f, 0}, {0, 0.06f, 0}, 0.112f, 0.105f, 16, false);
}

// A curved plate across +z, 0.17 out; broken: a low stump.
void Shield(XWriter& w, Shaper& s, bool broken) {
  const uint32_t plate = broken ? Tint(w, 0.15f, 0.13f, 0.12f) : Tint(w, 0.8f, 0.6f, 0.3f);
  const uint32_t edge = broken ? GlowMaterial(w, 0.6f, 0.2f, 0.05f) : Target(w);
  const float height = broken ? 0.03f : 0.08f;
  // Five upright slabs 0.12 radians apart stand in for the curve. Their centres are about 0.02
  // apart and each is 0.044 wide, so neighbours overlap and leave no gaps. Only the middle one
  // takes the edge material.
  for (int i = -2; i <= 2; ++i) {
    const float a = static_cast<float>(i) * 0.12f;
    s.SetMaterial(i == 0 ? edge : plate);
    s.Box({0.17f * std::sin(a), -0.02f, 0.17f * std::cos(a)}, {0.022f, height, 0.012f});
  }
}

void Core(XWriter& w, Shaper& s) {
  const uint32_t glow = GlowMaterial(w, 1.0f, 0.45f, 0.3f);
  const uint32_t hot = GlowMaterial(w, 1.0f, 0.95f, 0.85f);
  s.SetMaterial(glow);
  s.Ellipsoid({0, 0, 0}, {0.03f, 0.09f, 0.03f}, 12, 8);
  s.SetMaterial(hot);
  s.Ellipsoid({0, 0, 0}, {0.018f, 0.07f, 0.018f}, 8, 6);
}

void Leg(XWriter& w, Shaper& s) {
  const uint32_t limb = Tint(w, 0.38f, 0.36f, 0.5f);
  const uint32_t joint = Tint(w, 0.2f, 0.2f, 0.26f);
  s.SetMaterial(joint);
  s.Ellipsoid({0, 0, 0}, {0.04f, 0.04f, 0.04f}, 10, 6);
  s.SetMaterial(limb);
  s.Taper(0, 0, 0.0f, 0.3f, 0.03f, 0.03f, 0.02f, 0.02f);
  s.SetMaterial(joint);
  s.Frustum({0, 0, 0.3f}, {0, -0.08f, 0.33f}, 0.02f, 0.005f, 8, true);
}

void Pipe(XWriter& w, Shaper& s, bool folded) {
  const uint32_t pipe = Tint(w, 0.3f, 0.3f, 0.36f);
  const uint32_t collar = GlowMaterial(w, 0.45f, 0.3f, 0.9f);
  const float bottom = folded ? -0.25f : -0.62f;
  s.SetMaterial(pipe);
  s.Frustum({0, -0.05f, 0}, {0, bottom, 0}, 0.05f, 0.04f, 12, true);
  s.SetMaterial(collar);
  // Collars sit every 0.15 while still above the pipe's end: four on the full pipe, at -0.15 to
  // -0.6, and one on the folded pipe.
  for (float y = -0.15f; y > bottom; y -= 0.15f)
    s.Frustum({0, y + 0.01f, 0}, {0, y - 0.01f, 0}, 0.06f, 0.06f, 12, true);
}

void Bit(XWriter& w, Shaper& s) {
  const uint32_t core = Target(w);
  const uint32_t fin = Tint(w, 0.5f, 0.45f, 0.4f);
  s.SetMaterial(core);
  s.Ellipsoid({0, 0, 0}, {0.22f, 0.22f, 0.3f}, 12, 6);
  s.SetMaterial(fin);
  for (int i = 0; i < 4; ++i) {
    // The quarter-turn offset puts the fins on the diagonals, the first at about (0.21, 0.21).
    const float a = static_cast<float>(i) * 0.5f * kPi + 0.25f * kPi;
    s.Box({0.3f * std::cos(a), 0.3f * std::sin(a), -0.05f}, {0.06f, 0.06f, 0.25f});
  }
}

}  // namespace

void Boss05Mesh(XWriter& w, Shaper& s, const std::string& stem) {
  s.ResetPlacement();
  // Longer names must be tested before the names they contain: with kv_head first, both shields
  // would become heads. Stems have to arrive in lower case, and one that matches nothing becomes a
  // bit.
  if (Has(stem, "kv_main")) {
    Body(w, s);
  } else if (Has(stem, "kv_headshieldbk")) {
    Shield(w, s, true);
  } else if (Has(stem, "kv_headshield")) {
    Shield(w, s, false);
  } else if (Has(stem, "kv_head")) {
    Head(w, s);
  } else if (Has(stem, "kv_core")) {
    Core(w, s);
  } else if (Has(stem, "kv_leg")) {
    Leg(w, s);
  } else if (Has(stem, "kv_pipe2")) {
    Pipe(w, s, true);
  } else if (Has(stem, "kv_pipe")) {
    Pipe(w, s, false);
  } else {
    Bit(w, s);
  }
}

}  // namespace assetgen
