#pragma once
// Area 3's own stand-in meshes, in the units its classes place them in:
//   - the cliff (drawn at scale 20, wrapping 40 along z): a coastal
//     plateau, its flat top just above the cliff's origin, the height the
//     boss's ground unit rides at, reaching 80 units to the land side and
//     90 to the sea side, where its rock face drops to the sea below it;
//     it repeats every 2 units along z, so its wrap does not show;
//   - the swerving fighter: forward-swept wings, canards and twin fins;
//   - the station gunship: a broad spar with a gun pod either side.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// The sea ("a03bg_water", drawn at scale 20 as the cliff is) lies this far
// below its own origin and the cliff's: 43 units, the height of the scenery
// that area 4 lays its sea bases at, since both areas place sea and cliff
// some 40 above that height. At its origin the sea stood above the play
// camera through area 4's flight over it and area 3's fight at the cliff,
// and the sky dome's lower half showed in its place.
inline constexpr float kSeaBelowOrigin = 2.15f;

// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void Area3Mesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
