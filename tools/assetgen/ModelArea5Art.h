#pragma once
// Area 5's scenery as stand-in meshes, in the units the pieces are placed
// in (each drawn at scale 16, hanging below the scroll master):
//   - the tunnel ("a05_pipe01"): a long bore along z round the field, its
//     mouth at the field's top edge where the piece is laid, ribbed, with a lit band round the wall at each of the
//     piece's twelve lamp rings and a bright socket behind each lamp; everything along it repeats every 4 units (64 at
//     its scale), the master's wrap, so that no seam shows when it steps back;
//   - the shaft ("a05_pipe03"): an upright bore round the field with ribs,
//     lit bands and four rails, repeating every 1.5 units, a quarter of the
//     master's vertical wrap of 6 (96 at its scale);
//   both bores are seen from inside only: every face of them looks in;
//   - the hall the area opens in ("a05_dome_01"): a lattice dome of ribs
//     and rings over a floor ring, open between its bars.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem ("a05_pipe01", "a05_pipe03", "a05_dome_01").
void Area5SceneryMesh(XWriter& w, Shaper& s, const std::string& stem);

// The repeat lengths along their bores, for the test that holds them to
// the scroll master's wraps.
inline constexpr float kArea5TunnelPeriod = 4.0f;
inline constexpr float kArea5ShaftPeriod = 1.5f;

}  // namespace assetgen
