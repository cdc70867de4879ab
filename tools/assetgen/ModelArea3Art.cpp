#include "tools/assetgen/ModelArea3Art.h"

#include <utility>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Barrels, nozzles and hinges: the skin darkened.
uint32_t Dark(XWriter& w) { return SkinMaterial(w, 0.35f, 0.35f, 0.38f, 0.6f, 30.0f); }

// The swerving fighter (scale 1, box 0.7), nose down the field: a slim body
// with canards, wings swept forward to their tips and twin fins, so it
// tells apart from the small fighters at a glance.
void SwervingFighter(XWriter& w, Shaper& s) {
  const uint32_t skin = SkinMaterial(w, 0.9f, 0.9f, 0.9f, 0.3f, 12.0f);
  s.SetMaterial(skin);
  s.SetPlacement({1, 1, -1}, {0, 0, 0});
  s.Taper(0, 0, -0.8f, 0.3f, 0.12f, 0.1f, 0.1f, 0.08f);
  s.Taper(0, 0, 0.3f, 0.95f, 0.1f, 0.08f, 0.02f, 0.02f, -0.02f);
  s.Ellipsoid({0, 0.1f, 0.25f}, {0.06f, 0.05f, 0.16f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.1f, -0.55f, -0.15f, side * 0.85f, -0.2f, 0.05f, 0.05f);
    s.Wing(0, side * 0.08f, 0.35f, 0.5f, side * 0.35f, 0.42f, 0.5f, 0.03f);
    s.Box({side * 0.15f, 0.14f, -0.68f}, {0.015f, 0.12f, 0.12f});
  }
  s.SetMaterial(Dark(w));
  for (float side : {-1.0f, 1.0f}) s.Frustum({side * 0.06f, 0, -0.8f}, {side * 0.06f, 0, -0.9f}, 0.05f, 0.04f, 8, true);
}

// The station gunship (scale 2, boxes out to 2.5 units either side), nose
// along +z as it turns itself to its heading: a short hull on a broad spar,
// a gun pod either side where its two streams leave (1 out, 0.9 ahead in
// the world) and armoured pods at the spar's ends.
void StationGunship(XWriter& w, Shaper& s) {
  const uint32_t skin = SkinMaterial(w, 0.9f, 0.9f, 0.9f, 0.3f, 12.0f);
  const uint32_t dark = Dark(w);
  s.SetMaterial(skin);
  s.Taper(0, 0, -0.6f, 0.5f, 0.25f, 0.15f, 0.18f, 0.12f);
  s.Taper(0, 0, 0.5f, 0.8f, 0.18f, 0.12f, 0.05f, 0.05f, -0.03f);
  s.Ellipsoid({0, 0.15f, 0.1f}, {0.12f, 0.08f, 0.2f}, 8, 4);
  s.Box({0, 0, -0.05f}, {1.0f, 0.05f, 0.2f});
  for (float side : {-1.0f, 1.0f}) {
    s.SetMaterial(skin);
    s.Frustum({side * 0.5f, 0, -0.5f}, {side * 0.5f, 0, 0.3f}, 0.14f, 0.12f, 10, true);
    s.Box({side * 1.0f, 0, -0.1f}, {0.1f, 0.09f, 0.35f});
    s.SetMaterial(dark);
    s.Frustum({side * 0.5f, 0, 0.3f}, {side * 0.5f, 0, 0.5f}, 0.05f, 0.04f, 8, true);
    s.Frustum({side * 0.5f, 0, -0.5f}, {side * 0.5f, 0, -0.6f}, 0.1f, 0.08f, 8, true);
  }
}

// The cliff's plateau: its pieces along z, each one period long.
constexpr float kPeriod = 2.0f;
constexpr int kPeriods = 6;  // 12 units: 240 along the field at scale 20
constexpr float kLandEdge = -4.0f;
constexpr float kSeaEdge = 4.5f;
constexpr float kDepth = kSeaBelowOrigin + 0.35f;  // down to the sea and below
// Its top stands a little above the origin.
constexpr float kTop = 0.04f;
// The deck's sheets are grids of this many cells a side (its faces one
// period along z, its top and ends fewer), so that the haze fog, worked out at
// the corners, fades the plateau's far end into the haze instead of
// blending one flat colour across a face 240 long.
constexpr uint32_t kDeckCells = kPeriods;
constexpr uint32_t kEndCells = 3;
// The top's two sides of the cleft, in cells 3 along (60 at scale 20).
constexpr uint32_t kTopCells = 4;
// How far the rock fallen before its near end lies out from it.
constexpr float kRubbleDepth = 0.4f;
// A cleft through the deck's top along its whole length, on the sea side of
// the line the platform holder carries it on. As the holder swings the cliff
// aside and sinks it through the play field, the play camera's line of
// sight to the ship crosses the top between 2.6 and 18.8 units (scale 20)
// from that line, while the camera is coming back from the ground unit's
// entrance: a whole top hid the ship behind close-up rock for half a
// second. The cleft reaches well back over the land side, so that the
// camera, coming up through the top, does not skim a flat plain of rock
// close under it. It has no walls: the camera, rising inside the deck from
// the entrance's low view, passes up through it, and a wall would stand
// right before it. From below, inside the deck, the top is not seen.
constexpr float kCleftFrom = -0.5f;
constexpr float kCleftTo = 1.0f;
// The cleft opens the deck's near end too, from the top down to this
// height. The deck comes past on the platform holder near end first, with the
// play camera inside its cross-section and the ship just ahead along it:
// the camera meets the near end a few frames before the ship does, and the
// end, a close-up wall of rock between them, hid the ship for a moment. The
// camera's lines of sight to the ship cross the end within the cleft's
// width, between 1.1 and 1.7 below the top (22 to 34 at scale 20); below the
// opening the end stays whole, so that the rock still reads as one deck.
// Like the cleft along the top, the opening has no walls: the camera passes
// on through it into the deck.
constexpr float kEndOpenTo = -1.9f;

void Cliff(XWriter& w, Shaper& s) {
  const uint32_t rock = SkinMaterial(w, 0.85f, 0.8f, 0.72f, 0.05f, 4.0f);
  const uint32_t dark = SkinMaterial(w, 0.5f, 0.46f, 0.42f, 0.05f, 4.0f);
  // The deck: one solid the whole length, its top, its two faces and its
  // two ends, with no bottom (it stands in the sea). Laid as one box a
  // period, it had a wall across the field every 40 units; when the
  // platform holds the cliff's top above the play camera, the camera is
  // inside the deck and the next period's wall stood across the sea as a
  // dark band with a straight edge at the water.
  const float halfX = (kSeaEdge - kLandEdge) / 2.0f, midX = (kSeaEdge + kLandEdge) / 2.0f;
  const float halfZ = kPeriod * static_cast<float>(kPeriods) / 2.0f;
  const float halfY = kDepth / 2.0f, midY = kTop - kDepth / 2.0f;
  // The rock texture repeats every period along z and as often across.
  const float acrossTiles = 2.0f * halfX / kPeriod, alongTiles = static_cast<float>(kPeriods);
  const float downTiles = kDepth / kPeriod;
  s.SetMaterial(rock);
  // The top, either side of the cleft.
  for (const auto& [from, to] : {std::pair{kLandEdge, kCleftFrom}, std::pair{kCleftTo, kSeaEdge}}) {
    const float half = (to - from) / 2.0f;
    s.Quad({(from + to) / 2.0f, kTop, 0}, {half, 0, 0}, {0, 0, halfZ}, {0, 1, 0}, false, 2.0f * half / kPeriod,
           alongTiles, kTopCells);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float x = side > 0.0f ? kSeaEdge : kLandEdge;
    s.Quad({x, midY, 0}, {0, 0, halfZ}, {0, halfY, 0}, {side, 0, 0}, false, alongTiles, downTiles, kDeckCells);
  }
  // The deck's ends. The near one (-z) comes at the play camera head on,
  // out of the haze and up to it within a second as the camera passes into
  // the deck, and all the while it stands side on to the light: lit by the
  // ambient light alone it drew a near-black plane over half the screen.
  // Both are lit from within about as a face of the rock half turned to the
  // light is lit, and before the near one lies fallen rock, lit as it is,
  // along its edges with the deck's top and its land face, the two that
  // cross the screen as the camera comes (the far end stays in the haze).
  XWriterMaterial endLook;
  endLook.diffuse = {0.85f, 0.8f, 0.72f, 1.0f};
  endLook.specular = {0.05f, 0.05f, 0.05f};
  endLook.power = 4.0f;
  endLook.emissive = {0.6f, 0.56f, 0.5f};
  const uint32_t end = w.AddMaterial(endLook);
  s.SetMaterial(end);
  s.Quad({midX, midY, halfZ}, {halfX, 0, 0}, {0, halfY, 0}, {0, 0, 1}, false, acrossTiles, downTiles, kEndCells);
  // The near end: either side of the cleft's opening, then under it.
  const float bottom = kTop - kDepth;
  // Its pieces in fewer cells than the whole end had (the mesh's faces are
  // counted), still finer across than the haze that fogs them.
  struct EndPiece {
    float fromX, toX, fromY, toY;
    uint32_t cells;
  };
  for (const EndPiece& e :
       {EndPiece{kLandEdge, kCleftFrom, bottom, kTop, 2}, EndPiece{kCleftTo, kSeaEdge, bottom, kTop, 2},
        EndPiece{kCleftFrom, kCleftTo, bottom, kEndOpenTo, 1}}) {
    const float hx = (e.toX - e.fromX) / 2.0f, hy = (e.toY - e.fromY) / 2.0f;
    s.Quad({(e.fromX + e.toX) / 2.0f, (e.fromY + e.toY) / 2.0f, -halfZ}, {hx, 0, 0}, {0, hy, 0}, {0, 0, -1}, false,
           acrossTiles * hx / halfX, downTiles * hy / halfY, e.cells);
  }
  uint32_t lumpSeed = 83;
  for (float x : {-3.1f, -2.2f, -1.3f})
    s.Ellipsoid({x, kTop, -halfZ}, {0.75f, 0.35f, kRubbleDepth}, 5, 2, false, 0.3f, lumpSeed++);
  for (float y : {-0.4f, -1.2f, -2.0f})
    s.Ellipsoid({kLandEdge, y, -halfZ}, {0.35f, 0.45f, kRubbleDepth}, 5, 2, false, 0.3f, lumpSeed++);
  for (int i = 0; i < kPeriods; ++i) {
    const float z = (static_cast<float>(i) - static_cast<float>(kPeriods - 1) / 2.0f) * kPeriod;
    // Its face on the sea side: boulders fallen along the foot and a
    // buttress, the same in every period.
    s.SetMaterial(dark);
    s.Ellipsoid({kSeaEdge + 0.1f, 0.2f - kSeaBelowOrigin, z - 0.4f}, {0.35f, 0.6f, 0.45f}, 6, 4, false, 0.25f, 31);
    s.Ellipsoid({kSeaEdge + 0.15f, -kSeaBelowOrigin, z + 0.5f}, {0.3f, 0.4f, 0.35f}, 6, 4, false, 0.25f, 47);
    s.Box({kSeaEdge - 0.05f, -kSeaBelowOrigin / 2.0f, z + 0.05f}, {0.15f, kSeaBelowOrigin / 2.0f, 0.25f});
    // A ridge of rock on the land side of the deck, well away from where
    // the ground unit rides, and a low mound of rock before it, so that the
    // top reads as land and not as one flat plane.
    s.SetMaterial(rock);
    s.Ellipsoid({kLandEdge + 0.8f, kTop, z}, {0.6f, 0.25f, 0.7f}, 6, 4, false, 0.3f, 59);
    s.Ellipsoid({kLandEdge + 1.9f, kTop - 0.05f, z + 0.5f}, {0.55f, 0.15f, 0.45f}, 6, 3, false, 0.35f, 71);
  }
}

}  // namespace

void Area3Mesh(XWriter& w, Shaper& s, const std::string& stem, int /*side*/) {
  if (Has(stem, "a03se08cstm")) {
    SwervingFighter(w, s);
  } else if (Has(stem, "a03me03")) {
    StationGunship(w, s);
  } else {
    Cliff(w, s);
  }
}

}  // namespace assetgen
