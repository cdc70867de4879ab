#pragma once
// Area 3's own stand-in meshes, in the units its classes place them in:
//   - the cliff (drawn at scale 20, wrapping 40 along z): a coastal
//     plateau, its flat top just above the cliff's origin, which is the
//     sea's height and the height the boss's ground unit rides at, reaching
//     80 units to the land side and 90 to the sea side, where its rock face
//     drops to the water; it repeats every 2 units along z, so its wrap
//     does not show;
//   - the swerving fighter: forward-swept wings, canards and twin fins;
//   - the station gunship: a broad spar with a gun pod either side.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void Area3Mesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
