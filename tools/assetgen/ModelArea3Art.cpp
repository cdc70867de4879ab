#include "tools/assetgen/ModelArea3Art.h"

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

// The cliff's plateau: its pieces along z, each one period long.
constexpr float kPeriod = 2.0f;
constexpr int kPeriods = 6;  // 12 units: 240 along the field at scale 20
constexpr float kLandEdge = -4.0f;
constexpr float kSeaEdge = 4.5f;
constexpr float kDepth = 1.5f;  // down to the water and below
// Its top stands a little above the sea, which lies at the origin's height.
constexpr float kTop = 0.04f;

void Cliff(XWriter& w, Shaper& s) {
  const uint32_t rock = SkinMaterial(w, 0.85f, 0.8f, 0.72f, 0.05f, 4.0f);
  const uint32_t dark = SkinMaterial(w, 0.5f, 0.46f, 0.42f, 0.05f, 4.0f);
  for (int i = 0; i < kPeriods; ++i) {
    const float z = (static_cast<float>(i) - static_cast<float>(kPeriods - 1) / 2.0f) * kPeriod;
    // The deck, flat on top.
    s.SetMaterial(rock);
    s.Box({(kLandEdge + kSeaEdge) / 2.0f, kTop - kDepth / 2.0f, z},
          {(kSeaEdge - kLandEdge) / 2.0f, kDepth / 2.0f, kPeriod / 2.0f});
    // Its face on the sea side: boulders fallen along the foot and a
    // buttress, the same in every period.
    s.SetMaterial(dark);
    s.Ellipsoid({kSeaEdge + 0.1f, -1.0f, z - 0.4f}, {0.35f, 0.6f, 0.45f}, 6, 4, false, 0.25f, 31);
    s.Ellipsoid({kSeaEdge + 0.15f, -1.2f, z + 0.5f}, {0.3f, 0.4f, 0.35f}, 6, 4, false, 0.25f, 47);
    s.Box({kSeaEdge - 0.05f, -0.6f, z + 0.05f}, {0.15f, 0.6f, 0.25f});
    // A ridge of rock on the land side of the deck, well away from where
    // the ground unit rides.
    s.SetMaterial(rock);
    s.Ellipsoid({kLandEdge + 0.8f, kTop, z}, {0.6f, 0.25f, 0.7f}, 6, 4, false, 0.3f, 59);
  }
}

}  // namespace

void Area3Mesh(XWriter& w, Shaper& s, const std::string& /*stem*/, int /*side*/) { Cliff(w, s); }

}  // namespace assetgen
