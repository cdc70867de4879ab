#pragma once
// Area 4's scenery and mid-boss as stand-in meshes, in the units they are
// placed in.
//
// The scroll master lays its tiles 120 apart at scale 15 (30 for the wall),
// so a tile is 8 mesh units square, its ground filling it edge to edge and
// nothing of it crossing its edges: rows of the same tile meet without a
// seam, and the master's jumps by whole rows never show. Along the tunnel
// the ribs repeat every 2 units.
//   - the city: a block of towers between streets along the tile's edges;
//   - the wall before it: a long rampart with buttresses and lights;
//   - the tunnel: its entrance (a hillside face with a portal), its inside
//     (a ribbed tube), its exit (a flared mouth onto the inner area);
//   - the inner area: a trench floor, a gate across it, deck plates with
//     machinery, and the shaft's cover (a deck round a square opening);
//   - the sea base: a platform on pylons, its origin at the sea's surface,
//     with a dome and a mast; its lights: a glowing ring round it.
// The mid-boss hangs its arms in its body's frame (drawn at the body's 2.9):
//   - the body: a broad flat wedge with an amber core, its target;
//   - the arms: long booms along the field with a cannon at their foot;
//   - the segments between body and arms: armoured struts;
//   - the blade battery: a turning hub; a blade: a glowing saw tooth
//     reaching out from it.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// True for the meshes built here.
bool IsArea4Mesh(const std::string& stem);
// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void Area4Mesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
