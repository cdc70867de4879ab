#include "tools/assetgen/ModelArea4Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "tools/assetgen/ModelShapes.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

uint32_t Tint(XWriter& w, float r, float g, float b) { return SkinMaterial(w, r, g, b, 0.25f, 10.0f); }

// A tile: 8 units square, edge to edge (120 at scale 15).
constexpr float kTile = 4.0f;

// A value in [lo, hi] fixed by two small numbers: the same tile always
// gets the same towers.
float Pick(int a, int b, float lo, float hi) {
  uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return lo + (hi - lo) * static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

void Ground(Shaper& s, float y = 0.0f) { s.Box({0, y - 0.05f, 0}, {kTile, 0.05f, kTile}); }

// Three blocks by three of towers between streets; the streets along the
// tile's edges are half as wide, so that two tiles side by side make a
// whole street. The towers stay below 0.6 (9 at scale 15): the scenery
// rises to 10 below the field while the city is still in view.
void City(XWriter& w, Shaper& s) {
  const uint32_t street = Tint(w, 0.35f, 0.36f, 0.4f);
  const uint32_t tower = Tint(w, 0.95f, 0.95f, 1.0f);
  const uint32_t roof = Tint(w, 0.45f, 0.5f, 0.6f);
  const uint32_t beacon = GlowMaterial(w, 1.0f, 0.25f, 0.2f);
  s.SetMaterial(street);
  Ground(s);
  constexpr float kBlock = 1.05f, kBlockStep = 2.65f;
  for (int bx = -1; bx <= 1; ++bx) {
    for (int bz = -1; bz <= 1; ++bz) {
      const float cx = static_cast<float>(bx) * kBlockStep, cz = static_cast<float>(bz) * kBlockStep;
      s.SetMaterial(street);
      s.Box({cx, 0.03f, cz}, {kBlock, 0.03f, kBlock});
      // Two to four towers on each block.
      const int n = 2 + static_cast<int>(Pick(bx + 5, bz + 9, 0.0f, 2.99f));
      for (int t = 0; t < n; ++t) {
        const float ox = (t % 2 == 0 ? -0.5f : 0.5f) * kBlock, oz = (t < 2 ? -0.5f : 0.5f) * kBlock;
        const float h = Pick(bx * 7 + t, bz * 3 + 1, 0.12f, 0.55f);
        const float half = Pick(bx + t, bz - t, 0.25f, 0.42f);
        s.SetMaterial(tower);
        s.Box({cx + ox, 0.06f + h / 2.0f, cz + oz}, {half, h / 2.0f, half});
        s.SetMaterial(roof);
        s.Box({cx + ox, 0.07f + h, cz + oz}, {half * 0.7f, 0.02f, half * 0.7f});
        if (h > 0.45f) {
          s.SetMaterial(beacon);
          s.Box({cx + ox, 0.1f + h, cz + oz}, {0.03f, 0.03f, 0.03f});
        }
      }
    }
  }
}

// The rampart before the city (scale 30: 4 units long, three side by side).
void Wall(XWriter& w, Shaper& s) {
  const uint32_t stone = Tint(w, 0.6f, 0.6f, 0.65f);
  const uint32_t lamp = GlowMaterial(w, 1.0f, 0.8f, 0.35f);
  s.SetMaterial(stone);
  s.Box({0, 0.15f, 0}, {2.0f, 0.15f, 0.12f});
  s.Box({0, 0.31f, 0.06f}, {2.0f, 0.02f, 0.05f});
  for (float x = -1.5f; x <= 1.5f; x += 1.0f) s.Box({x, 0.12f, -0.2f}, {0.12f, 0.12f, 0.1f});
  s.SetMaterial(lamp);
  for (float x = -1.75f; x <= 1.75f; x += 0.5f) s.Box({x, 0.27f, -0.13f}, {0.04f, 0.015f, 0.01f});
}

// The tunnel's bore: its axis 0.7 above the tiles' ground (the field, 10
// above the scenery's ground then), its radius 3.2, so the field and the
// camera above it both lie inside.
constexpr float kBoreY = 0.7f;
constexpr float kBore = 3.2f;
constexpr uint32_t kBoreSides = 24;

// A hillside face across the tile at its far end, with a portal the bore's
// size in it; the approach before it. Side by side the faces join.
void TunnelEntrance(XWriter& w, Shaper& s) {
  const uint32_t ground = Tint(w, 0.45f, 0.42f, 0.38f);
  const uint32_t rock = Tint(w, 0.55f, 0.5f, 0.45f);
  const uint32_t frame = Tint(w, 0.8f, 0.75f, 0.3f);
  const uint32_t lamp = GlowMaterial(w, 0.3f, 0.9f, 1.0f);
  s.SetMaterial(ground);
  Ground(s);
  const float face = 2.6f, top = 5.0f, bottom = -3.0f;
  // Pillars between the portals and the lintel over them.
  s.SetMaterial(rock);
  for (float d : {-1.0f, 1.0f})
    s.Box({d * 3.6f, (top + bottom) / 2.0f, face + 0.7f}, {0.4f, (top - bottom) / 2.0f, 0.7f});
  s.Box({0, (top + kBoreY + kBore) / 2.0f, face + 0.7f}, {3.2f, (top - kBoreY - kBore) / 2.0f, 0.7f});
  // The hill above, sloping back.
  s.Hull({{{-kTile, top, face},
           {kTile, top, face},
           {-kTile, top + 0.3f, face},
           {kTile, top + 0.3f, face},
           {-kTile, top, kTile},
           {kTile, top, kTile},
           {-kTile, top + 1.2f, kTile},
           {kTile, top + 1.2f, kTile}}});
  // The portal's frame and its lights.
  s.SetMaterial(frame);
  s.Frustum({0, kBoreY, face - 0.05f}, {0, kBoreY, face + 0.2f}, kBore + 0.15f, kBore + 0.15f, kBoreSides, false);
  s.SetMaterial(lamp);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) / 8.0f * kPi;  // the upper half
    s.Box({std::cos(a) * (kBore + 0.2f), kBoreY + std::sin(a) * (kBore + 0.2f), face - 0.08f}, {0.08f, 0.08f, 0.03f});
  }
}

// The bore, seen from inside: ribs every 2 units and four lit strips.
void TunnelInside(XWriter& w, Shaper& s) {
  const uint32_t lining = Tint(w, 0.5f, 0.52f, 0.56f);
  const uint32_t rib = Tint(w, 0.3f, 0.32f, 0.36f);
  const uint32_t strip = GlowMaterial(w, 0.3f, 0.85f, 1.0f);
  s.SetMaterial(lining);
  s.Frustum({0, kBoreY, -kTile}, {0, kBoreY, kTile}, kBore, kBore, kBoreSides, false, true, 4.0f, 4.0f);
  s.SetMaterial(rib);
  for (float z = -3.0f; z < kTile; z += 2.0f)
    s.Frustum({0, kBoreY, z - 0.12f}, {0, kBoreY, z + 0.12f}, kBore - 0.15f, kBore - 0.15f, kBoreSides, false, true);
  s.SetMaterial(strip);
  for (float a : {0.6f, 0.85f, 1.15f, 1.4f}) {
    const float x = std::cos(a * kPi) * (kBore - 0.05f), y = kBoreY + std::sin(a * kPi) * (kBore - 0.05f);
    s.Box({x, y, 0}, {0.06f, 0.06f, kTile});
  }
}

// The inner area's floor: decks either side of a trench down its middle
// (the trench's floor 0.3 below the decks' tops), walls along its sides and
// lights along the trench's rims every 2, from `z0` to `z1` along the tile.
constexpr float kTrenchHalf = 0.8f, kTrenchTop = -0.3f, kDeckTop = 0.0f;

void InnerFloorStretch(XWriter& w, Shaper& s, float z0, float z1) {
  const uint32_t deck = Tint(w, 0.62f, 0.64f, 0.7f);
  const uint32_t trench = Tint(w, 0.25f, 0.27f, 0.32f);
  const uint32_t wall = Tint(w, 0.45f, 0.47f, 0.52f);
  const uint32_t light = GlowMaterial(w, 1.0f, 0.6f, 0.2f);
  const float mid = (z0 + z1) / 2.0f, half = (z1 - z0) / 2.0f;
  s.SetMaterial(deck);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 2.4f, kDeckTop - 0.05f, mid}, {1.6f, 0.05f, half});
  s.SetMaterial(trench);
  s.Box({0, -0.35f, mid}, {kTrenchHalf, 0.05f, half});  // its top at kTrenchTop
  s.SetMaterial(wall);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 3.8f, 0.6f, mid}, {0.2f, 0.6f, half});
  s.SetMaterial(light);
  for (float z = -kTile + 1.0f; z < kTile; z += 2.0f) {
    if (z - 0.3f < z0 || z + 0.3f > z1) continue;
    for (float d : {-1.0f, 1.0f}) s.Box({d * 0.85f, -0.08f, z}, {0.05f, 0.03f, 0.3f});
  }
}

// The bore's end flaring open onto the inner area, in a frame. Inside it
// the bore's floor climbs to the inner area's, from the bottom of the bore
// at the tile's near end to the decks' height along the sides and the
// trench's along the middle at the mouth, easing in and out of the climb;
// beyond the mouth the inner area's floor begins, as its tiles lay it, so
// that they join it as they join each other. The climb meets the bore's
// wall along curves, and nothing of it is straight across the view: a deck
// beyond the mouth, ledged over a bulkhead below it and of another colour
// than the inner area's, swept down the field twice as the exit came up
// after the mid-boss, a straight edge across the whole view with the lit
// inner area above it and the darker bore below.
constexpr float kExitMouthAt = 2.0f;

void TunnelExit(XWriter& w, Shaper& s) {
  const uint32_t lining = Tint(w, 0.5f, 0.52f, 0.56f);
  const uint32_t frame = Tint(w, 0.8f, 0.75f, 0.3f);
  const uint32_t deck = Tint(w, 0.62f, 0.64f, 0.7f);
  const uint32_t trench = Tint(w, 0.25f, 0.27f, 0.32f);
  s.SetMaterial(lining);
  s.Frustum({0, kBoreY, -kTile}, {0, kBoreY, 0}, kBore, kBore, kBoreSides, false, true, 2.0f, 2.0f);
  s.Frustum({0, kBoreY, 0}, {0, kBoreY, kExitMouthAt}, kBore, kBore + 1.2f, kBoreSides, false, true);
  // The climb, in rows across: at each its height along the middle and
  // along the sides, and how far across the bore's wall lets it reach
  // (the wall's circle, which lies outside its flat sides, so that the
  // floor's edge stays behind the wall).
  constexpr int kRows = 24;
  const float from = -kTile, bottom = kBoreY - kBore;
  struct Row {
    float z, middle, side, middleReach, sideReach;
  };
  std::array<Row, kRows + 1> rows;
  for (int i = 0; i <= kRows; ++i) {
    const float t = static_cast<float>(i) / kRows;
    const float ease = t * t * (3.0f - 2.0f * t);
    Row& r = rows[i];
    r.z = from + (kExitMouthAt - from) * t;
    const float radius = kBore + 1.2f * std::max(r.z, 0.0f) / kExitMouthAt;
    const auto reach = [&](float y) {
      const float up = y - kBoreY;
      return std::sqrt(std::max(radius * radius - up * up, 0.0f));
    };
    r.middle = bottom + (kTrenchTop - bottom) * ease;
    r.side = bottom + (kDeckTop - bottom) * ease;
    // Where the wall leaves less than a sliver, the sliver lies outside it.
    r.middleReach = std::clamp(reach(r.middle), 0.05f, kTrenchHalf);
    r.sideReach = std::max(reach(r.side), kTrenchHalf + 0.05f);
  }
  // The texture runs along the tile as on the inner area's decks, once in
  // 8 along it and once in 3.2 across.
  const auto uv = [](float x, float z) { return plat::XTexCoord{(z + kTile) / (2.0f * kTile), x / 3.2f}; };
  const XVector3 upward{0, 1, 0};
  for (int i = 0; i < kRows; ++i) {
    const Row &a = rows[i], &b = rows[i + 1];
    s.SetMaterial(trench);
    s.Patch({XVector3{-a.middleReach, a.middle, a.z}, XVector3{a.middleReach, a.middle, a.z},
             XVector3{b.middleReach, b.middle, b.z}, XVector3{-b.middleReach, b.middle, b.z}},
            {uv(-a.middleReach, a.z), uv(a.middleReach, a.z), uv(b.middleReach, b.z), uv(-b.middleReach, b.z)},
            upward);
    for (float d : {-1.0f, 1.0f}) {
      // The trench's side, up from its floor to the deck's.
      s.Patch({XVector3{d * kTrenchHalf, a.middle, a.z}, XVector3{d * kTrenchHalf, b.middle, b.z},
               XVector3{d * kTrenchHalf, b.side + 0.001f, b.z}, XVector3{d * kTrenchHalf, a.side + 0.001f, a.z}},
              {uv(a.middle, a.z), uv(b.middle, b.z), uv(b.side, b.z), uv(a.side, a.z)}, {-d, 0, 0});
      s.SetMaterial(deck);
      s.Patch({XVector3{d * kTrenchHalf, a.side, a.z}, XVector3{d * a.sideReach, a.side, a.z},
               XVector3{d * b.sideReach, b.side, b.z}, XVector3{d * kTrenchHalf, b.side, b.z}},
              {uv(d * kTrenchHalf, a.z), uv(d * a.sideReach, a.z), uv(d * b.sideReach, b.z), uv(d * kTrenchHalf, b.z)},
              upward);
      s.SetMaterial(trench);
    }
  }
  s.SetMaterial(frame);
  s.Frustum({0, kBoreY, 1.9f}, {0, kBoreY, 2.2f}, kBore + 1.4f, kBore + 1.4f, kBoreSides, false);
  InnerFloorStretch(w, s, kExitMouthAt, kTile);
}

// The inner area's floor beyond the tunnel, a tile of it.
void InnerFloor(XWriter& w, Shaper& s) { InnerFloorStretch(w, s, -kTile, kTile); }

// A gate across the inner area: two towers and a bridge high over the
// field, striped in warning colours.
void InnerGate(XWriter& w, Shaper& s) {
  const uint32_t deck = Tint(w, 0.62f, 0.64f, 0.7f);
  const uint32_t steel = Tint(w, 0.4f, 0.42f, 0.48f);
  const uint32_t stripe = Tint(w, 0.95f, 0.75f, 0.15f);
  s.SetMaterial(deck);
  Ground(s);
  s.SetMaterial(steel);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 3.4f, 1.6f, 0}, {0.45f, 1.6f, 0.5f});
  s.Box({0, 3.0f, 0}, {3.9f, 0.25f, 0.35f});
  s.SetMaterial(stripe);
  for (float x = -3.0f; x <= 3.0f; x += 1.0f) s.Box({x, 3.0f, -0.36f}, {0.25f, 0.2f, 0.01f});
}

// A deck plate with machinery on it; side by side the plates join. The
// play camera sees a quarter of a plate at a time, its middle, as the
// plates scroll under it: the pipe across the plate comes from its edge to
// the pipe along it and stops there, short of the middle. Laid across the
// whole plate, the pipes of the plates side by side made one bar across
// the field, and every plate a dark band swept down the whole view.
void InnerDeck(XWriter& w, Shaper& s) {
  const uint32_t deck = Tint(w, 0.62f, 0.64f, 0.7f);
  const uint32_t machine = Tint(w, 0.4f, 0.45f, 0.52f);
  const uint32_t pipe = Tint(w, 0.7f, 0.55f, 0.3f);
  const uint32_t light = GlowMaterial(w, 0.3f, 1.0f, 0.6f);
  s.SetMaterial(deck);
  Ground(s);
  s.SetMaterial(machine);
  s.Box({-2.2f, 0.2f, -1.8f}, {1.1f, 0.2f, 0.9f});
  s.Box({2.4f, 0.15f, 1.6f}, {0.8f, 0.15f, 1.3f});
  s.Frustum({2.0f, 0.0f, -2.2f}, {2.0f, 0.4f, -2.2f}, 0.7f, 0.6f, 12, true);
  s.SetMaterial(pipe);
  constexpr float kPipeAlongX = -1.2f;
  s.Frustum({-kTile + 0.2f, 0.12f, 0.6f}, {kPipeAlongX, 0.12f, 0.6f}, 0.1f, 0.1f, 8, false);
  s.Frustum({kPipeAlongX, 0.12f, -kTile}, {kPipeAlongX, 0.12f, kTile}, 0.08f, 0.08f, 8, false);
  s.SetMaterial(machine);
  s.Box({-kTile + 0.2f, 0.15f, 0.6f}, {0.2f, 0.15f, 0.25f});  // the valve it comes out of
  s.SetMaterial(light);
  for (float z : {-3.5f, -1.5f, 0.5f, 2.5f}) s.Box({3.7f, 0.02f, z}, {0.15f, 0.02f, 0.15f});
}

// The cover of the boss's shaft: a wide deck (it stands alone at the end of
// the scroll, three tiles each way) round a square opening, its rim lit.
// The shaft below is walled and ringed with dim lights all the way down
// past the day sky's dome, and its bottom is a dark slope, one-sided,
// that falls from near the rim at its -x -z corner to 228 down at its +x
// +z corner. Walled only 60 deep and open, the shaft showed the day sky
// through the opening as one flat square of sky while the scroll came to
// a stop over it; floored across, the floor rose with the scenery once the
// fight began (up to 2 a frame) and crossed the whole play field, hiding
// the ship. The slope faces up and along the way the boss's entrance
// camera looks (+x, up, +z, from behind and to the left of the ship), so
// that as it rises it reaches that camera before anything the camera
// sees: seen only from its back by then, it is not drawn, while every
// line of sight down the shaft before the fight meets its face, above
// where the cover's beams leave the shaft (60 down) and the boss waits
// (50 down). The walls and the slope are laid in cells a unit or two
// across, so that the fog, worked out at their corners, grows down them.
void ShaftCover(XWriter& w, Shaper& s) {
  const uint32_t deck = Tint(w, 0.55f, 0.57f, 0.62f);
  const uint32_t rim = Tint(w, 0.95f, 0.75f, 0.15f);
  const uint32_t shaft = Tint(w, 0.18f, 0.19f, 0.22f);
  const uint32_t bottom = SkinMaterial(w, 0.03f, 0.03f, 0.035f, 0.0f, 0.0f);
  const uint32_t light = GlowMaterial(w, 1.0f, 0.3f, 0.2f);
  const uint32_t band = GlowMaterial(w, 0.2f, 0.55f, 0.65f);
  constexpr float kReach = 12.0f, kHole = 2.0f, kDepth = 16.0f;
  // Up 0.38 to every 0.5 across and 0.866 along; its top 0.8 below the rim.
  constexpr XVector3 kSlopeFacing{0.5f, 0.38f, 0.866f};
  constexpr float kSlopeTop = 0.8f;
  s.SetMaterial(deck);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * (kReach + kHole) / 2.0f, -0.05f, 0}, {(kReach - kHole) / 2.0f, 0.05f, kReach});
    s.Box({0, -0.05f, d * (kReach + kHole) / 2.0f}, {kHole, 0.05f, (kReach - kHole) / 2.0f});
  }
  s.SetMaterial(rim);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * (kHole + 0.1f), 0.05f, 0}, {0.1f, 0.05f, kHole + 0.2f});
    s.Box({0, 0.05f, d * (kHole + 0.1f)}, {kHole, 0.05f, 0.1f});
  }
  // The walls going down into the dark, seen from within only: squares as
  // wide as the opening, each one spread of the texture.
  s.SetMaterial(shaft);
  constexpr int kCells = 4;
  for (float top = 0.0f; top > -kDepth + 0.01f; top -= 2.0f * kHole)
    for (float d : {-1.0f, 1.0f}) {
      s.Quad({d * kHole, top - kHole, 0}, {0, 0, kHole}, {0, kHole, 0}, {-d, 0, 0}, false, 1.0f, 1.0f, kCells);
      s.Quad({0, top - kHole, d * kHole}, {kHole, 0, 0}, {0, kHole, 0}, {0, 0, -d}, false, 1.0f, 1.0f, kCells);
    }
  // The slope, its face along kSlopeFacing.
  s.SetMaterial(bottom);
  const XVector3 across{kHole, -kHole * kSlopeFacing.x / kSlopeFacing.y, 0};
  const XVector3 along{0, -kHole * kSlopeFacing.z / kSlopeFacing.y, kHole};
  s.Quad(XVector3{-kHole, -kSlopeTop, -kHole} + across + along, across, along, kSlopeFacing, false, 1.0f, 1.0f, 8);
  // Dim bands of light round the walls all the way down, a hair in front
  // of them.
  s.SetMaterial(band);
  for (float depth = 1.4f; depth < kDepth - 0.5f; depth += 1.2f)
    for (float d : {-1.0f, 1.0f}) {
      s.Quad({d * (kHole - 0.01f), -depth, 0}, {0, 0, kHole}, {0, 0.03f, 0}, {-d, 0, 0}, false);
      s.Quad({0, -depth, d * (kHole - 0.01f)}, {kHole, 0, 0}, {0, 0.03f, 0}, {0, 0, -d}, false);
    }
  s.SetMaterial(light);
  for (float d : {-1.0f, 1.0f})
    for (float t : {-1.5f, 0.0f, 1.5f}) {
      s.Box({d * (kHole + 0.35f), 0.02f, t}, {0.1f, 0.02f, 0.1f});
      s.Box({t, 0.02f, d * (kHole + 0.35f)}, {0.1f, 0.02f, 0.1f});
    }
}

// The lid that closes the boss's shaft once the fight is over (scale 8,
// like the shaft, whose wall lies 4 from its axis): it rises from 60 below
// the field, slowing to 0.3 a frame, through the field and past the play
// camera (18 above it), while its two doors slide in from 2 either side of
// its middle to meet there 100 frames after it came. The lid is a ring
// round an opening through which the play camera sees the whole field until
// the doors have met (its rim 15.4 from the middle; as they meet, 12.4
// above the field, the field's near corners seen from 18 behind cross its
// top 15.1 from it), and the doors close on the field's middle last; each door is a
// half disc that, shut, covers its half of the opening. A plain plate there
// hid the whole field as soon as it reached it and stayed across the
// screen, one flat grey, until it passed the camera.
//
// Its top is dark steel without a shine, the doors' as well, lit only by
// the rim round the opening and the lamps round the ring, which the
// camera does not pass near: for the last few frames before the lid passes
// the camera, whatever of it lies under a unit or two from the camera fills
// the view, a texel or two of its skin magnified to the whole screen. The
// doors' glowing leading edges, met so, showed as one flat green for 3 or
// 4 frames; dark, the view goes dark as the camera meets the lid and stays
// dark in the shaft beyond it.
constexpr float kHatchOpening = 1.92f, kHatchOuter = 3.8f, kHatchHalfThick = 0.08f;
constexpr float kHatchDoorReach = 2.0f, kHatchDoorHalfThick = 0.05f;

// Dark steel, a little blue: `shade` in red, a tenth more in blue, no shine.
uint32_t DarkSteel(XWriter& w, float shade) { return SkinMaterial(w, shade, shade * 1.05f, shade * 1.1f, 0.0f, 0.0f); }

void ShaftHatch(XWriter& w, Shaper& s) {
  const uint32_t steel = DarkSteel(w, 0.06f);
  const uint32_t rail = DarkSteel(w, 0.08f);
  const uint32_t rim = GlowMaterial(w, 1.0f, 0.65f, 0.15f);
  const uint32_t lamp = GlowMaterial(w, 0.3f, 0.85f, 1.0f);
  constexpr uint32_t kSegments = 40;
  const float top = kHatchHalfThick, bottom = -kHatchHalfThick;
  s.SetMaterial(steel);
  s.Frustum({0, bottom, 0}, {0, top, 0}, kHatchOuter, kHatchOuter, kSegments, false);
  s.Frustum({0, bottom, 0}, {0, top, 0}, kHatchOpening, kHatchOpening, kSegments, false, true);
  s.Annulus({0, top, 0}, {1, 0, 0}, {0, 0, -1}, kHatchOpening, kHatchOuter, kSegments, false);
  s.Annulus({0, bottom, 0}, {0, 0, -1}, {1, 0, 0}, kHatchOpening, kHatchOuter, kSegments, false);
  // The lit rim round the opening, a hair above the deck.
  s.SetMaterial(rim);
  s.Annulus({0, top + 0.005f, 0}, {1, 0, 0}, {0, 0, -1}, kHatchOpening, kHatchOpening + 0.08f, kSegments, false);
  // The rails the doors run on, either side of them, and lamps round the
  // ring between.
  s.SetMaterial(rail);
  for (float d : {-1.0f, 1.0f}) s.Box({d * (kHatchDoorReach + 0.12f), top + 0.04f, 0}, {0.06f, 0.04f, 3.1f});
  s.SetMaterial(lamp);
  for (int i = 0; i < 8; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / 8.0f * 2.0f * kPi;
    const float r = (kHatchOpening + kHatchOuter) * 0.5f + 0.6f;
    if (std::fabs(std::sin(a) * r) < kHatchDoorReach + 0.3f) continue;  // under a door's way
    s.Box({std::sin(a) * r, top + 0.02f, std::cos(a) * r}, {0.08f, 0.02f, 0.08f});
  }
}

// A door of the lid: a half disc on +z (`side` 1, the door that starts on
// the +z side) or -z (-1), its straight edge on the middle line, where the
// other door's meets it; laid in strips whose corners lie on the circle,
// so that its rim is round, not stepped. Its leading edge is striped, ribs
// run across it, and it rides on the lid's deck; all of it dark steel.
void ShaftHatchDoor(XWriter& w, Shaper& s, float side) {
  const uint32_t plate = DarkSteel(w, 0.07f);
  const uint32_t rib = DarkSteel(w, 0.05f);
  const uint32_t stripe = SkinMaterial(w, 0.1f, 0.07f, 0.02f, 0.0f, 0.0f);
  const float y = kHatchHalfThick + 0.09f;
  s.SetPlacement({1.0f, 1.0f, side}, {0, 0, 0});
  s.SetMaterial(plate);
  constexpr int kStrips = 10;
  constexpr float kLastAngle = 1.35f;  // short of the quarter turn: the tip is a short flat
  for (int i = 0; i < kStrips; ++i) {
    const float a0 = kLastAngle * static_cast<float>(i) / kStrips,
                a1 = kLastAngle * static_cast<float>(i + 1) / kStrips;
    s.Taper(0, y, kHatchDoorReach * std::sin(a0), kHatchDoorReach * std::sin(a1), kHatchDoorReach * std::cos(a0),
            kHatchDoorHalfThick, kHatchDoorReach * std::cos(a1), kHatchDoorHalfThick);
  }
  s.SetMaterial(stripe);
  s.Box({0, y + kHatchDoorHalfThick + 0.005f, 0.06f}, {kHatchDoorReach - 0.05f, 0.005f, 0.05f});
  s.SetMaterial(rib);
  for (float z : {0.45f, 0.9f, 1.35f}) {
    const float half = std::sqrt(kHatchDoorReach * kHatchDoorReach - z * z) - 0.1f;
    s.Box({0, y + kHatchDoorHalfThick + 0.02f, z}, {half, 0.02f, 0.05f});
  }
  s.Box({0, y + kHatchDoorHalfThick + 0.02f, 0.9f}, {0.05f, 0.02f, 0.75f});
  s.ResetPlacement();
}

// The sea base (scale 15), its origin at the sea's surface: a hexagonal
// deck on pylons, a dome and a mast.
void SeaBase(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.85f, 0.85f, 0.8f);
  const uint32_t pylon = Tint(w, 0.45f, 0.42f, 0.38f);
  const uint32_t dome = Tint(w, 0.55f, 0.75f, 0.9f);
  const uint32_t stripe = Tint(w, 0.9f, 0.35f, 0.15f);
  s.SetMaterial(pylon);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) / 6.0f * 2.0f * kPi;
    s.Frustum({std::cos(a) * 0.9f, -1.5f, std::sin(a) * 0.9f}, {std::cos(a) * 0.9f, 0.25f, std::sin(a) * 0.9f}, 0.14f,
              0.11f, 8, true);
  }
  s.SetMaterial(hull);
  s.Frustum({0, 0.2f, 0}, {0, 0.45f, 0}, 1.3f, 1.2f, 6, true);
  s.SetMaterial(stripe);
  s.Frustum({0, 0.32f, 0}, {0, 0.38f, 0}, 1.32f, 1.32f, 6, false);
  s.SetMaterial(dome);
  s.Ellipsoid({-0.3f, 0.45f, 0.2f}, {0.55f, 0.4f, 0.55f}, 12, 6);
  s.SetMaterial(hull);
  s.Box({0.6f, 0.75f, -0.4f}, {0.25f, 0.3f, 0.25f});
  s.Frustum({0.6f, 1.05f, -0.4f}, {0.6f, 1.6f, -0.4f}, 0.05f, 0.03f, 6, true);
}

// The sea base's lights (drawn at the base's 15): a ring of lamps round its
// deck and a beacon on its mast.
void SeaBaseLights(XWriter& w, Shaper& s) {
  const uint32_t lamp = GlowMaterial(w, 1.0f, 0.85f, 0.4f);
  const uint32_t beacon = GlowMaterial(w, 1.0f, 0.2f, 0.15f);
  s.SetMaterial(lamp);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) / 12.0f * 2.0f * kPi;
    s.Box({std::cos(a) * 1.25f, 0.47f, std::sin(a) * 1.25f}, {0.05f, 0.03f, 0.05f});
  }
  s.SetMaterial(beacon);
  s.Ellipsoid({0.6f, 1.62f, -0.4f}, {0.08f, 0.08f, 0.08f}, 8, 4);
}

// --- The mid-boss. Its body is drawn at 2.9 and its arms and segments hang
// in its frame, so their meshes are their world sizes over 2.9; it faces
// down the field (-z), where its arms' cannons point.
constexpr float kBodyScale = 2.9f;

// What can be hit: amber, lit half from within.
uint32_t Target(XWriter& w) {
  XWriterMaterial m;
  m.diffuse = {1.0f, 0.68f, 0.22f, 1.0f};
  m.emissive = {0.5f, 0.3f, 0.06f};
  m.specular = {0.5f, 0.5f, 0.4f};
  m.power = 20.0f;
  return w.AddMaterial(m);
}

// A broad flat wedge (2.7 by 2.5 either way, 0.7 high in the world) with
// shoulders where the arms' segments leave it and an amber core on top.
void MidBossBody(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 0.32f, 0.38f, 0.3f);
  const uint32_t plate = Tint(w, 0.55f, 0.6f, 0.45f);
  const uint32_t dark = Tint(w, 0.15f, 0.17f, 0.15f);
  const uint32_t engine = GlowMaterial(w, 0.4f, 0.8f, 1.0f);
  s.SetMaterial(hull);
  s.Taper(0, 0, 0.86f, -0.86f, 0.9f, 0.16f, 0.45f, 0.12f);
  s.SetMaterial(plate);
  s.Taper(0, 0.16f, 0.7f, -0.6f, 0.55f, 0.06f, 0.25f, 0.04f);
  for (float d : {-1.0f, 1.0f}) s.Box({d * 0.8f, 0.0f, 0.1f}, {0.14f, 0.2f, 0.35f});
  s.SetMaterial(Target(w));
  s.Ellipsoid({0, 0.24f, 0.05f}, {0.2f, 0.08f, 0.26f}, 12, 6);
  s.SetMaterial(dark);
  for (float d : {-0.5f, 0.0f, 0.5f}) s.Frustum({d, 0, 0.84f}, {d, 0, 0.95f}, 0.1f, 0.12f, 10, true);
  s.SetMaterial(engine);
  for (float d : {-0.5f, 0.0f, 0.5f}) s.Frustum({d, 0, 0.95f}, {d, 0, 0.96f}, 0.09f, 0.09f, 10, true);
}

// An arm: a boom 8 long in the world along the field, a cannon at its foot
// where the beam leaves (4 down the field), a flange toward the body.
void MidBossArm(XWriter& w, Shaper& s, int side) {
  const float in = side < 0 ? 1.0f : -1.0f;
  const float half = 4.0f / kBodyScale, wide = 0.7f / kBodyScale;
  const uint32_t hull = Tint(w, 0.35f, 0.4f, 0.32f);
  const uint32_t trim = Tint(w, 0.9f, 0.7f, 0.2f);
  const uint32_t barrel = Tint(w, 0.2f, 0.22f, 0.2f);
  const uint32_t muzzle = GlowMaterial(w, 0.4f, 0.9f, 1.0f);
  s.SetMaterial(hull);
  s.Taper(0, 0, half, -half * 0.8f, wide * 0.7f, wide * 0.6f, wide, wide * 0.7f);
  s.Box({in * wide * 1.2f, 0, -0.1f / kBodyScale}, {wide * 0.6f, wide * 0.35f, 1.2f / kBodyScale});
  s.SetMaterial(trim);
  s.Box({0, wide * 0.72f, 0}, {wide * 0.3f, 0.02f, half * 0.7f});
  s.SetMaterial(barrel);
  s.Frustum({0, 0, -half * 0.8f}, {0, 0, -half}, wide * 0.5f, wide * 0.4f, 10, true);
  s.SetMaterial(muzzle);
  s.Frustum({0, 0, -half}, {0, 0, -half - 0.01f}, wide * 0.35f, wide * 0.35f, 10, true);
}

// A segment: an armoured strut 4 wide, 2.4 deep in the world.
void MidBossSegment(XWriter& w, Shaper& s) {
  const float hx = 2.0f / kBodyScale, hy = 0.3f / kBodyScale, hz = 1.0f / kBodyScale;
  const uint32_t strut = Tint(w, 0.3f, 0.34f, 0.28f);
  const uint32_t joint = Tint(w, 0.9f, 0.7f, 0.2f);
  s.SetMaterial(strut);
  s.Box({0, 0, 0}, {hx, hy, hz});
  s.SetMaterial(joint);
  for (float d : {-1.0f, 1.0f}) s.Box({d * hx, 0, 0}, {0.03f, hy * 1.3f, hz * 0.8f});
}

// The blade battery: a hub that turns, its eye lit, three sockets where its
// blades reach out.
void BladeBattery(XWriter& w, Shaper& s) {
  const uint32_t hub = Tint(w, 0.4f, 0.45f, 0.38f);
  const uint32_t eye = GlowMaterial(w, 1.0f, 0.3f, 0.2f);
  s.SetMaterial(hub);
  s.Frustum({0, -0.15f, 0}, {0, 0.1f, 0}, 0.5f, 0.45f, 12, true);
  s.Ellipsoid({0, 0.1f, 0}, {0.35f, 0.15f, 0.35f}, 12, 6);
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 2.0f / 3.0f * kPi;
    s.Box({std::sin(a) * 0.5f, 0, std::cos(a) * 0.5f}, {0.1f, 0.08f, 0.1f});
  }
  s.SetMaterial(eye);
  s.Ellipsoid({0, 0.22f, 0}, {0.12f, 0.06f, 0.12f}, 10, 5);
}

// A blade along its row of boxes (-1.6 to 1.2), its point outward (+z).
void Blade(XWriter& w, Shaper& s) {
  s.SetMaterial(GlowMaterial(w, 0.5f, 0.95f, 1.0f));
  s.Taper(0, 0, -1.6f, 0.2f, 0.04f, 0.02f, 0.22f, 0.02f);
  s.Taper(0, 0, 0.2f, 1.3f, 0.22f, 0.02f, 0.01f, 0.01f);
}

// --- The enemies, nose along +z: each turns to its heading itself. Their
// textures give each class its colour; the materials here only shade.

// The flier (scale 1.8, box 0.7): a delta with a canopy and one engine,
// where its flame burns (0.5 back).
void Flier(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.3f, 0.3f, 0.32f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.3f, 0.45f, 0.1f, 0.07f, 0.02f, 0.03f, -0.02f);
  s.Wing(0, 0.0f, -0.3f, 0.25f, 0.36f, -0.3f, -0.15f, 0.05f);
  s.Wing(0, 0.0f, -0.3f, 0.25f, -0.36f, -0.3f, -0.15f, 0.05f);
  s.Box({0, 0.08f, -0.2f}, {0.01f, 0.08f, 0.08f});
  s.SetMaterial(dark);
  s.Ellipsoid({0, 0.06f, 0.12f}, {0.05f, 0.035f, 0.1f}, 8, 4);
  s.Frustum({0, 0, -0.3f}, {0, 0, -0.38f}, 0.06f, 0.05f, 8, true);
}

// The laser flier (scale 1, box 0.7): two booms with a barrel each, 0.5
// either side where its lasers leave, joined by a wing.
void LaserFlier(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t muzzle = GlowMaterial(w, 0.6f, 0.3f, 1.0f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.6f, 0.4f, 0.15f, 0.1f, 0.05f, 0.05f);
  s.Wing(0, 0.0f, -0.4f, 0.1f, 0.5f, -0.3f, 0.0f, 0.06f);
  s.Wing(0, 0.0f, -0.4f, 0.1f, -0.5f, -0.3f, 0.0f, 0.06f);
  for (float d : {-0.5f, 0.5f}) s.Frustum({d, 0, -0.5f}, {d, 0, 0.5f}, 0.07f, 0.05f, 8, true);
  s.SetMaterial(muzzle);
  for (float d : {-0.5f, 0.5f}) s.Frustum({d, 0, 0.5f}, {d, 0, 0.55f}, 0.05f, 0.05f, 8, true);
}

// A ground unit riding just under the play plane (box 0.7): a flat boat
// hull with a gun turret on its deck and a spray skirt.
void GroundUnit(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.28f, 0.3f, 0.32f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.6f, 0.3f, 0.35f, 0.1f, 0.3f, 0.1f);
  s.Taper(0, 0, 0.3f, 0.65f, 0.3f, 0.1f, 0.05f, 0.06f, 0.02f);
  s.Ellipsoid({0, 0.14f, -0.05f}, {0.16f, 0.08f, 0.18f}, 8, 4);
  s.SetMaterial(dark);
  s.Frustum({0, 0.15f, 0.1f}, {0, 0.15f, 0.45f}, 0.035f, 0.03f, 6, true);
  s.Box({0, -0.12f, -0.1f}, {0.38f, 0.03f, 0.55f});
}

// The walker's body (scale 1.8, boxes either side): a squat armoured cab
// with twin guns at its foot (1 either side in the world); it drops in
// turned round and lands on its legs.
void WalkerBody(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.3f, 0.28f, 0.24f);
  const uint32_t eye = GlowMaterial(w, 1.0f, 0.3f, 0.15f);
  s.SetMaterial(hull);
  s.Box({0, 0, 0}, {0.55f, 0.3f, 0.45f});
  s.Taper(0, 0.3f, -0.35f, 0.3f, 0.4f, 0.05f, 0.3f, 0.05f);
  s.SetMaterial(dark);
  for (float d : {-0.55f, 0.55f}) {
    s.Box({d, -0.1f, 0.2f}, {0.08f, 0.1f, 0.25f});
    s.Frustum({d, -0.1f, 0.45f}, {d, -0.1f, 0.8f}, 0.06f, 0.05f, 8, true);
  }
  s.SetMaterial(eye);
  s.Box({0, 0.15f, 0.46f}, {0.25f, 0.05f, 0.01f});
}

// Its four legs, hinged at the cab's corners and folded back along it; they
// swing down as the walker pitches them open.
void WalkerLegs(XWriter& w, Shaper& s) {
  const uint32_t leg = Tint(w, 0.55f, 0.5f, 0.4f);
  const uint32_t foot = Tint(w, 0.25f, 0.22f, 0.2f);
  for (float x : {-0.45f, 0.45f}) {
    for (float z : {-0.3f, 0.3f}) {
      s.SetMaterial(leg);
      s.Ellipsoid({x, -0.25f, z}, {0.09f, 0.09f, 0.09f}, 8, 4);
      s.Taper(x, -0.25f, z, z + 0.75f, 0.06f, 0.06f, 0.05f, 0.05f);
      s.SetMaterial(foot);
      s.Box({x, -0.25f, z + 0.78f}, {0.1f, 0.04f, 0.06f});
    }
  }
}

// A tank's hull (scale 1.8) on its tracks; its turret is separate.
void TankHull(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t track = Tint(w, 0.2f, 0.2f, 0.2f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.5f, 0.45f, 0.35f, 0.12f, 0.3f, 0.1f);
  s.SetMaterial(track);
  for (float d : {-0.42f, 0.42f}) s.Box({d, -0.05f, 0}, {0.1f, 0.12f, 0.55f});
}

// The turret (in its tank's frame, at 1.8): a round mantlet turning on the
// hull, twin barrels along +z, 0.4 either side in the world, reaching where
// its bullets leave (1.25 in the world).
void TankTurret(XWriter& w, Shaper& s) {
  const uint32_t mantlet = Tint(w, 0.85f, 0.85f, 0.85f);
  const uint32_t barrel = Tint(w, 0.25f, 0.25f, 0.25f);
  s.SetMaterial(mantlet);
  s.Ellipsoid({0, 0.15f, 0}, {0.25f, 0.1f, 0.25f}, 10, 5);
  s.SetMaterial(barrel);
  for (float d : {-0.22f, 0.22f}) s.Frustum({d, 0.15f, 0.1f}, {d, 0.15f, 0.69f}, 0.035f, 0.03f, 8, true);
}

// The heavy tank (scale 3.5, box 1.5 by 2.5 in the world): a long hull on
// four tracks, two guns forward where its fans leave (1 either side, 1
// ahead) and missile racks on its flanks.
void HeavyTank(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t track = Tint(w, 0.2f, 0.2f, 0.2f);
  const uint32_t rack = Tint(w, 0.8f, 0.25f, 0.2f);
  s.SetMaterial(hull);
  s.Taper(0, 0, -0.7f, 0.6f, 0.38f, 0.13f, 0.3f, 0.12f);
  s.Box({0, 0.16f, -0.15f}, {0.22f, 0.06f, 0.3f});
  s.SetMaterial(track);
  for (float d : {-0.4f, 0.4f})
    for (float z : {-0.4f, 0.35f}) s.Box({d, -0.08f, z}, {0.08f, 0.1f, 0.3f});
  s.SetMaterial(track);
  for (float d : {-0.29f, 0.29f}) s.Frustum({d, 0.05f, 0.2f}, {d, 0.05f, 0.6f}, 0.05f, 0.04f, 8, true);
  s.SetMaterial(rack);
  for (float d : {-0.33f, 0.33f}) s.Box({d, 0.15f, -0.3f}, {0.05f, 0.05f, 0.15f});
}

// The carrier (scale 3.2): a broad flying transport with a cradle beneath,
// where its heavy tank hangs, and four engines at its stern.
void Carrier(XWriter& w, Shaper& s) {
  const uint32_t hull = Tint(w, 1.0f, 1.0f, 1.0f);
  const uint32_t dark = Tint(w, 0.3f, 0.32f, 0.36f);
  s.SetMaterial(hull);
  s.Taper(0, 0.1f, -0.5f, 0.5f, 0.5f, 0.1f, 0.3f, 0.08f);
  s.Wing(0.1f, 0.3f, -0.4f, 0.2f, 0.9f, -0.35f, -0.1f, 0.06f);
  s.Wing(0.1f, -0.3f, -0.4f, 0.2f, -0.9f, -0.35f, -0.1f, 0.06f);
  s.SetMaterial(dark);
  for (float d : {-0.3f, 0.3f}) s.Box({d, -0.05f, 0}, {0.04f, 0.1f, 0.35f});
  for (float d : {-0.7f, -0.4f, 0.4f, 0.7f}) s.Frustum({d, 0.1f, -0.3f}, {d, 0.1f, -0.45f}, 0.06f, 0.05f, 8, true);
}

}  // namespace

bool IsArea4Mesh(const std::string& stem) {
  return Has(stem, "a04bg_city") || stem == "a04bg_wall" || Has(stem, "a04bg_hatch") || Has(stem, "a04bg_tnl") ||
         Has(stem, "a04bg_areab") || Has(stem, "onsea") || Has(stem, "a04mb") || Has(stem, "a04se0") ||
         Has(stem, "a04me01") || Has(stem, "a04tnk") || stem == "a04tankm" || stem == "a04me05";
}

void Area4Mesh(XWriter& w, Shaper& s, const std::string& stem, int side) {
  s.ResetPlacement();
  if (Has(stem, "a04bg_city")) {
    City(w, s);
  } else if (stem == "a04bg_wall") {
    Wall(w, s);
  } else if (Has(stem, "tnlent")) {
    TunnelEntrance(w, s);
  } else if (Has(stem, "tnlinside")) {
    TunnelInside(w, s);
  } else if (Has(stem, "tnlext")) {
    TunnelExit(w, s);
  } else if (Has(stem, "areab01")) {
    InnerFloor(w, s);
  } else if (Has(stem, "areab02")) {
    InnerGate(w, s);
  } else if (Has(stem, "areab03")) {
    InnerDeck(w, s);
  } else if (Has(stem, "areab04")) {
    ShaftCover(w, s);
  } else if (stem == "a04bg_hatcha" || stem == "a04bg_hatchb") {
    ShaftHatchDoor(w, s, stem.back() == 'a' ? 1.0f : -1.0f);
  } else if (Has(stem, "a04bg_hatch")) {
    ShaftHatch(w, s);
  } else if (Has(stem, "base02onsea")) {
    SeaBaseLights(w, s);
  } else if (Has(stem, "onsea")) {
    SeaBase(w, s);
  } else if (stem == "a04se01") {
    GroundUnit(w, s);
  } else if (stem == "a04se02") {
    LaserFlier(w, s);
  } else if (stem == "a04se03") {
    Flier(w, s);
  } else if (Has(stem, "a04me01_body")) {
    WalkerBody(w, s);
  } else if (Has(stem, "a04me01_leg")) {
    WalkerLegs(w, s);
  } else if (Has(stem, "tnk_base")) {
    TankHull(w, s);
  } else if (Has(stem, "tnk_bat")) {
    TankTurret(w, s);
  } else if (stem == "a04tankm") {
    HeavyTank(w, s);
  } else if (stem == "a04me05") {
    Carrier(w, s);
  } else if (Has(stem, "bladebat")) {
    BladeBattery(w, s);
  } else if (Has(stem, "blade")) {
    Blade(w, s);
  } else if (Has(stem, "mbbody")) {
    MidBossBody(w, s);
  } else if (Has(stem, "lmarm") || Has(stem, "rmarm")) {
    MidBossSegment(w, s);
  } else {
    MidBossArm(w, s, side);
  }
}

}  // namespace assetgen
