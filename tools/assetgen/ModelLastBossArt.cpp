/*
 * Builds one boss piece or the whirlpool from simple solids. LastBossMesh matches parts of the
 * stem's name and calls a single builder, which gets its materials from the writer and adds its
 * shapes through the shaper. The shaper keeps its placement and material between calls, so each
 * builder resets the placement first and sets a material before the shapes that wear it. Left and
 * right pieces share one builder: side becomes a factor of -1 or +1 on the x offsets.
 */
#include "tools/assetgen/ModelLastBossArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// True when part occurs anywhere in s. Case counts.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.35f, 14.0f); }

void Body(XWriter& w, Shaper& s) {
  const uint32_t armour = Tint(w, 0.22f, 0.06f, 0.08f);
  const uint32_t dark = Tint(w, 0.08f, 0.07f, 0.09f);
  const uint32_t gold = Tint(w, 0.85f, 0.68f, 0.25f);
  const uint32_t heart = TargetMaterial(w);
  s.ResetPlacement();
  s.SetMaterial(armour);
  // The two tapers meet at z = 0.1 with the same half sizes, 0.42 by 0.12, so the hull runs into
  // the nose without a step.
  s.Taper(0, 0, -0.6f, 0.1f, 0.5f, 0.14f, 0.42f, 0.12f);
  s.Taper(0, 0, 0.1f, 0.5f, 0.42f, 0.12f, 0.12f, 0.06f);
  s.SetMaterial(dark);
  s.Taper(0, -0.1f, -0.65f, 0.35f, 0.3f, 0.06f, 0.2f, 0.05f);
  // The dorsal keel the arm hub rises from, and the shoulder sockets.
  s.Box({0, 0.16f, -0.5f}, {0.08f, 0.05f, 0.16f});
  for (float d : {-1.0f, 1.0f}) s.Ellipsoid({d * 0.32f, 0.05f, -0.47f}, {0.09f, 0.09f, 0.09f}, 10, 5);
  s.SetMaterial(gold);
  for (float d : {-1.0f, 1.0f}) {
    // The strip is straight while the hull narrows from 0.5 to 0.42. Both reach x = 0.46 at z =
    // -0.25: behind that the strip is sunk in the flank, ahead of it the gold stands out.
    s.Box({d * 0.44f, 0.0f, -0.25f}, {0.02f, 0.13f, 0.34f});
    s.Box({d * 0.2f, 0.13f, 0.0f}, {0.015f, 0.01f, 0.4f});
  }
  s.SetMaterial(heart);
  // Centred just under the hull's top, which is about 0.126 high here, so the upper part shows as
  // a dome up to y = 0.19.
  s.Ellipsoid({0, 0.12f, -0.12f}, {0.13f, 0.07f, 0.16f}, 14, 7);
}

void Front(XWriter& w, Shaper& s) {
  const uint32_t frame = Tint(w, 0.1f, 0.09f, 0.11f);
  s.ResetPlacement();
  s.SetMaterial(frame);
  s.Taper(0, 0, 0.02f, 0.3f, 0.24f, 0.09f, 0.06f, 0.03f);
  s.SetMaterial(TargetMaterial(w));
  // Narrower than the frame but set 0.04 higher, so the amber breaks through the top (0.10 against
  // 0.09 at the back) and the dark frame still borders it at the sides.
  s.Taper(0, 0.04f, 0.0f, 0.27f, 0.19f, 0.06f, 0.04f, 0.02f);
  s.Box({0, 0.1f, 0.05f}, {0.12f, 0.02f, 0.05f});
}

void Half(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const uint32_t armour = Tint(w, 0.3f, 0.08f, 0.1f);
  const uint32_t gold = Tint(w, 0.85f, 0.68f, 0.25f);
  s.ResetPlacement();
  s.SetMaterial(armour);
  // Shifted outwards from the piece's origin: for side 1 it spans x = -0.08 to 0.24, which puts
  // the inner face at -0.08 and the outer one at 0.24.
  s.Box({out * 0.08f, 0.0f, 0.0f}, {0.16f, 0.09f, 0.3f});
  s.Taper(out * 0.08f, 0.0f, 0.3f, 0.45f, 0.16f, 0.09f, 0.08f, 0.04f);
  s.SetMaterial(gold);
  s.Box({out * 0.24f, 0.0f, 0.0f}, {0.015f, 0.1f, 0.28f});
  // The seam along its inner face: what the first battle burns through.
  s.SetMaterial(TargetMaterial(w));
  // Centred on the inner face, so half of its thickness sticks out and the seam is not hidden
  // inside the armour.
  s.Box({-out * 0.08f, 0.0f, 0.0f}, {0.02f, 0.07f, 0.26f});
  s.Ellipsoid({out * 0.08f, 0.09f, 0.05f}, {0.08f, 0.03f, 0.12f}, 10, 5);
}

void Hand(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  const uint32_t steel = Tint(w, 0.55f, 0.58f, 0.66f);
  s.ResetPlacement();
  s.SetMaterial(steel);
  s.Box({0, 0, 0}, {0.1f, 0.06f, 0.08f});
  // Scaling z by 1.6 at the tips spreads the fingers: the outer ones go from 0.06 to 0.096 off the
  // middle.
  for (float z : {-0.06f, 0.0f, 0.06f})
    s.Frustum({out * 0.1f, 0.0f, z}, {out * 0.28f, 0.0f, z * 1.6f}, 0.025f, 0.01f, 6, true);
  s.SetMaterial(GlowMaterial(w, 0.7f, 0.3f, 1.0f));
  s.Ellipsoid({out * 0.14f, 0.0f, 0.0f}, {0.035f, 0.035f, 0.035f}, 8, 4);
}

void Banner(XWriter& w, Shaper& s, bool top) {
  const float up = top ? 1.0f : -1.0f;
  const uint32_t vane = Tint(w, 0.2f, 0.75f, 0.72f);
  const uint32_t rim = Tint(w, 0.08f, 0.3f, 0.3f);
  s.ResetPlacement();
  s.SetMaterial(rim);
  s.Box({0, 0, -0.02f}, {0.02f, 0.02f, 0.04f});
  s.SetMaterial(vane);
  // The vane starts at y = 0 and the tip piece overlaps its end by 0.01, so no gap opens. Only up
  // changes between top and bottom.
  s.Box({0, up * 0.08f, -0.14f}, {0.012f, 0.08f, 0.12f});
  s.Box({0, up * 0.17f, -0.22f}, {0.01f, 0.02f, 0.06f});
}

// One unit of limb along z, centred; the end segment carries the muzzle.
void ArmSegment(XWriter& w, Shaper& s, bool end, bool upper) {
  const uint32_t steel = Tint(w, 0.42f, 0.44f, 0.5f);
  const uint32_t joint = Tint(w, 0.6f, 0.1f, 0.12f);
  const float r = upper ? 0.07f : 0.055f;
  s.ResetPlacement();
  s.SetMaterial(steel);
  s.Frustum({0, 0, -0.45f}, {0, 0, 0.45f}, r, r * 0.8f, 8, true);
  s.Box({0, r, 0}, {r * 0.5f, r * 0.4f, 0.35f});
  s.SetMaterial(joint);
  // Radius 1.3 r covers the tube's start at z = -0.45. With segments set one unit apart, the next
  // one's joint also covers this tube's end at 0.45.
  s.Ellipsoid({0, 0, -0.5f}, {r * 1.3f, r * 1.3f, r * 1.3f}, 10, 5);
  if (end) {
    // Starts at the tube's end radius, 0.8 r, and flares to 1.2 r, leaving a steel rim round the
    // glow of radius r.
    s.Frustum({0, 0, 0.45f}, {0, 0, 0.6f}, r * 0.8f, r * 1.2f, 8, true);
    s.SetMaterial(GlowMaterial(w, 0.75f, 0.3f, 1.0f));
    s.Ellipsoid({0, 0, 0.6f}, {r, r, 0.03f}, 10, 4);
  }
}

void WingBlade(XWriter& w, Shaper& s, int side) {
  const float out = static_cast<float>(side);
  s.ResetPlacement();
  s.SetMaterial(GlowMaterial(w, 0.55f, 0.7f, 1.0f));
  // Four blades fan backwards, each shorter and steeper than the last: from 18 degrees and 0.9
  // long to about 83 degrees and 0.54.
  for (int i = 0; i < 4; ++i) {
    const float a = (0.1f + 0.12f * static_cast<float>(i)) * kPi;
    const float len = 0.9f - 0.12f * static_cast<float>(i);
    const XVector3 root{out * 0.05f, 0.0f, -0.05f * static_cast<float>(i)};
    const XVector3 tip{out * len * std::cos(a - 0.1f), 0.0f, -len * std::sin(a)};
    const XVector3 mid{(root.x + tip.x) / 2, 0.0f, (root.z + tip.z) / 2};
    const float dx = tip.x - root.x, dz = tip.z - root.z;
    // Quad takes half edges, hence the halved root-to-tip vector. The second edge is that vector
    // turned a right angle in the xz plane, with a half width of 6% of the blade's length.
    s.Quad(mid, {dx / 2, 0, dz / 2}, {-dz * 0.06f, 0, dx * 0.06f}, {0, 1, 0}, true);
  }
}

void Bit(XWriter& w, Shaper& s) {
  s.ResetPlacement();
  s.SetMaterial(GlowMaterial(w, 0.8f, 0.25f, 0.95f));
  s.Ellipsoid({0, 0, 0}, {0.14f, 0.14f, 0.14f}, 10, 5);
  s.SetMaterial(Tint(w, 0.3f, 0.28f, 0.35f));
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2;
    // The fins start at 0.12, inside the orb's radius of 0.14, so their bases are hidden. The end
    // radius of 0 makes a point.
    s.Frustum({0.12f * std::cos(a), 0.12f * std::sin(a), 0}, {0.3f * std::cos(a), 0.3f * std::sin(a), -0.12f}, 0.03f,
              0.0f, 5, true);
  }
}

// Lies in the xz plane (the root pitches it flat): spiral arms of black
// round a violet eye.
void Whirlpool(XWriter& w, Shaper& s) {
  const uint32_t black = Tint(w, 0.02f, 0.01f, 0.04f);
  const uint32_t dusk = Tint(w, 0.12f, 0.05f, 0.2f);
  s.ResetPlacement();
  s.SetMaterial(dusk);
  // The disc, the arms and the eye lie at y = 0, 0.002 and 0.003. In one plane they would flicker
  // through each other.
  s.Annulus({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.15f, 1.0f, 40, true);
  s.SetMaterial(black);
  for (int arm = 0; arm < 5; ++arm) {
    for (int k = 0; k < 12; ++k) {
      const float t = static_cast<float>(k) / 12.0f;
      // Arms start 72 degrees apart and wind by up to 2.5 radians as r grows from 0.15.
      const float a = static_cast<float>(arm) * 2.0f * kPi / 5.0f + t * 2.5f;
      const float r = 0.15f + 0.85f * t;
      const XVector3 c{r * std::cos(a), 0.002f, r * std::sin(a)};
      const XVector3 along{-std::sin(a) * 0.09f, 0, std::cos(a) * 0.09f};
      // The radial half width shrinks outwards, from 0.05 at t = 0 to 0.0225 at the last quad, t =
      // 11/12.
      const XVector3 across{std::cos(a) * 0.05f * (1.0f - t * 0.6f), 0, std::sin(a) * 0.05f * (1.0f - t * 0.6f)};
      s.Quad(c, along, across, {0, 1, 0}, true);
    }
  }
  s.SetMaterial(GlowMaterial(w, 0.55f, 0.15f, 0.85f));
  s.Annulus({0, 0.003f, 0}, {1, 0, 0}, {0, 0, 1}, 0.0f, 0.15f, 20, true);
}

}  // namespace

void LastBossMesh(XWriter& w, Shaper& s, const std::string& stem, int side) {
  // A side of 0 would put both ends of the hand's middle finger at one point, and a frustum needs
  // an axis with length.
  const int sided = side != 0 ? side : 1;
  if (Has(stem, "blackwhirlpool")) {
    Whirlpool(w, s);
  } else if (Has(stem, "as_main")) {
    Body(w, s);
  } else if (Has(stem, "as_front")) {
    Front(w, s);
  } else if (Has(stem, "as_body")) {
    Half(w, s, sided);
  } else if (Has(stem, "as_hnd")) {
    Hand(w, s, sided);
  } else if (Has(stem, "as_bnr")) {
    Banner(w, s, Has(stem, "_t"));
  } else if (Has(stem, "as_arm")) {
    // A stem with neither arm1 nor arm3 gives a thin segment without a muzzle.
    ArmSegment(w, s, Has(stem, "arm3"), Has(stem, "arm1"));
  } else if (Has(stem, "as_wing")) {
    // The wing takes its side from the stem, not from the side argument.
    WingBlade(w, s, Has(stem, "wingl") ? -1 : 1);
  } else {
    // Any stem not matched above becomes a bit.
    Bit(w, s);
  }
}

}  // namespace assetgen
