#include "tools/assetgen/ModelArea5Art.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The tunnel: a bore of radius 1.25 (20 at its scale: the play camera, 18
// above the field, stays inside) from -12 to 12 along z, six periods. The
// piece is laid 200 ahead, so its mouth stands at the field's top edge and
// the bore rises round the field and swings with the stage's turn before
// the scroll carries the ship into it.
constexpr float kTunnelRadius = 1.25f;
constexpr float kTunnelHalf = 12.0f;
// Its lamp rings, as the tunnel piece hangs its lamps: three rings in each
// period, 1.3 apart, the first 0.7 into it; the lamps 0.75 out either way,
// a little off the wall, with their sockets behind them.
constexpr float kRingOffsets[3] = {0.7f, 2.0f, 3.3f};

// The shaft: a bore of radius 2.4 from -9 to 9 along y.
constexpr float kShaftRadius = 2.4f;
constexpr float kShaftHalf = 9.0f;

// The hall: a dome of radius 3.5 over a floor ring 1.2 below its centre.
constexpr float kHallRadius = 3.5f;
constexpr float kHallFloor = -1.2f;

constexpr uint32_t kRound = 12;  // segments round a bore

// Scenery seen from inside lights itself in part, so that it reads whichever
// way the area's light falls.
uint32_t Steel(XWriter& w, float shade) {
  XWriterMaterial m;
  m.diffuse = {shade, shade, shade * 1.08f, 1.0f};
  m.emissive = {shade * 0.45f, shade * 0.45f, shade * 0.5f};
  m.specular = {0.25f, 0.25f, 0.25f};
  m.power = 10.0f;
  return w.AddMaterial(m);
}

// A band of the bore's wall from a to b (along its axis) at a radius,
// facing the axis: the bores are built of nothing else, so every face of
// them looks inwards. The walls are laid a period at a time, the texture
// once along each: a wall of one face from end to end took its fog from its
// far ends alone, and the boss's shaft, its ends 144 away, stood as one flat
// plane of the fog's colour however near its wall came.
void Band(Shaper& s, const XVector3& a, const XVector3& b, float ra, float rb, float vRepeat = 1.0f) {
  s.Frustum(a, b, ra, rb, kRound, false, true, 3.0f, vRepeat);
}

void Tunnel(XWriter& w, Shaper& s) {
  const uint32_t wall = Steel(w, 0.55f);
  const uint32_t rib = Steel(w, 0.35f);
  const uint32_t band = GlowMaterial(w, 0.35f, 0.85f, 1.0f);
  const uint32_t socket = GlowMaterial(w, 0.9f, 0.95f, 1.0f);
  for (float start = -kTunnelHalf; start < kTunnelHalf; start += kArea5TunnelPeriod) {
    s.SetMaterial(wall);
    Band(s, {0, 0, start}, {0, 0, start + kArea5TunnelPeriod}, kTunnelRadius, kTunnelRadius);
    // A heavy frame at the start of each period and a light one halfway.
    s.SetMaterial(rib);
    Band(s, {0, 0, start + 0.1f}, {0, 0, start + 0.3f}, kTunnelRadius - 0.1f, kTunnelRadius - 0.1f);
    Band(s, {0, 0, start + kArea5TunnelPeriod * 0.5f - 0.05f}, {0, 0, start + kArea5TunnelPeriod * 0.5f + 0.05f},
         kTunnelRadius - 0.04f, kTunnelRadius - 0.04f);
    for (float offset : kRingOffsets) {
      // A lit band round the wall at each lamp ring, and behind each lamp
      // a bright socket facing it.
      const float z = start + offset;
      s.SetMaterial(band);
      Band(s, {0, 0, z - 0.04f}, {0, 0, z + 0.04f}, kTunnelRadius - 0.01f, kTunnelRadius - 0.01f);
      s.SetMaterial(socket);
      const float reach = kTunnelRadius * 0.94f / std::sqrt(2.0f);
      for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
          const XVector3 inward = XVector3{-x, -y, 0} * (1.0f / std::sqrt(2.0f));
          const XVector3 across = XVector3{-y, x, 0} * (0.06f / std::sqrt(2.0f));
          s.Quad({x * reach, y * reach, z}, across, {0, 0, 0.06f}, inward, false);
        }
    }
  }
}

void Shaft(XWriter& w, Shaper& s) {
  const uint32_t wall = Steel(w, 0.5f);
  const uint32_t rib = Steel(w, 0.32f);
  const uint32_t band = GlowMaterial(w, 1.0f, 0.55f, 0.25f);
  const uint32_t rail = GlowMaterial(w, 0.8f, 0.7f, 0.5f);
  for (float y = -kShaftHalf; y < kShaftHalf; y += kArea5ShaftPeriod) {
    s.SetMaterial(wall);
    Band(s, {0, y, 0}, {0, y + kArea5ShaftPeriod, 0}, kShaftRadius, kShaftRadius);
    s.SetMaterial(rib);
    Band(s, {0, y, 0}, {0, y + 0.2f, 0}, kShaftRadius - 0.15f, kShaftRadius - 0.15f);
    s.SetMaterial(band);
    const float mid = y + kArea5ShaftPeriod * 0.5f;
    Band(s, {0, mid - 0.04f, 0}, {0, mid + 0.04f, 0}, kShaftRadius - 0.02f, kShaftRadius - 0.02f);
  }
  // Four rails down the wall, facing in, a period at a time as the wall:
  // the shaft's spin shows on them.
  s.SetMaterial(rail);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
    const float r = kShaftRadius - 0.03f;
    const XVector3 out{std::cos(a), 0, std::sin(a)};
    for (float y = -kShaftHalf; y < kShaftHalf; y += kArea5ShaftPeriod)
      s.Quad(out * r + XVector3{0, y + kArea5ShaftPeriod * 0.5f, 0}, XVector3{-out.z, 0, out.x} * 0.08f,
             {0, kArea5ShaftPeriod * 0.5f, 0}, out * -1.0f, false);
  }
}

// The crown the ribs end in, five sixths of the way up: its drum reaches a
// little past the ribs' ends and stands a little above and below them.
constexpr float kCrownElevation = 0.5f * kPi * 5.0f / 6.0f;
constexpr float kCrownRim = 0.12f;
constexpr float kCrownHalfHeight = 0.12f;

// A point on the hall's dome at an angle round (a) and up (e).
XVector3 OnDome(float a, float e) {
  return {kHallRadius * std::cos(e) * std::cos(a), kHallRadius * std::sin(e), kHallRadius * std::cos(e) * std::sin(a)};
}

// A bar of the hall's lattice from a to b.
void Bar(Shaper& s, const XVector3& a, const XVector3& b, float radius) { s.Frustum(a, b, radius, radius, 4, false); }

void Hall(XWriter& w, Shaper& s) {
  const uint32_t bar = Steel(w, 0.6f);
  const uint32_t lit = GlowMaterial(w, 0.5f, 0.8f, 1.0f);
  const uint32_t floor = Steel(w, 0.3f);
  constexpr int kMeridians = 8, kSteps = 6, kRingSteps = 12;
  s.SetMaterial(bar);
  // The ribs climb five of the six steps and end inside the crown: run on
  // to the top, all eight met in one point, which the opening camera,
  // looking up from the floor, showed as a star of spokes.
  for (int i = 0; i < kMeridians; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kMeridians;
    for (int k = 0; k + 1 < kSteps; ++k) {
      const float e0 = 0.5f * kPi * static_cast<float>(k) / kSteps;
      const float e1 = 0.5f * kPi * static_cast<float>(k + 1) / kSteps;
      Bar(s, OnDome(a, e0), OnDome(a, e1), 0.06f);
    }
  }
  // The crown: a closed drum round the ribs' ends.
  const XVector3 crown = OnDome(0.0f, kCrownElevation);
  const float crownRadius = crown.x + kCrownRim;
  s.Frustum({0, crown.y - kCrownHalfHeight, 0}, {0, crown.y + kCrownHalfHeight, 0}, crownRadius, crownRadius,
            kRingSteps * 2, true);
  // Its underside, which the hall's floor looks up at, ringed with light.
  s.SetMaterial(lit);
  s.Annulus({0, crown.y - kCrownHalfHeight - 0.005f, 0}, {1, 0, 0}, {0, 0, 1}, crownRadius - 0.12f, crownRadius,
            kRingSteps * 2, true);
  // Two rings round the dome, the upper one lit.
  for (float e : {0.35f, 0.8f}) {
    s.SetMaterial(e > 0.5f ? lit : bar);
    for (int i = 0; i < kRingSteps; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / kRingSteps;
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kRingSteps;
      Bar(s, OnDome(a0, e), OnDome(a1, e), 0.05f);
    }
  }
  // The floor ring the dome stands on, facing up, and its footing down to it.
  s.SetMaterial(floor);
  s.Annulus({0, kHallFloor, 0}, {0, 0, 1}, {1, 0, 0}, kHallRadius * 0.55f, kHallRadius, 24, false);
  s.SetMaterial(bar);
  s.Frustum({0, kHallFloor, 0}, {0, 0, 0}, kHallRadius, kHallRadius, 24, false, true, 4.0f, 1.0f);
}

}  // namespace

void Area5SceneryMesh(XWriter& w, Shaper& s, const std::string& stem) {
  s.ResetPlacement();
  if (Has(stem, "pipe01")) {
    Tunnel(w, s);
  } else if (Has(stem, "pipe03")) {
    Shaft(w, s);
  } else {
    Hall(w, s);
  }
}

}  // namespace assetgen
