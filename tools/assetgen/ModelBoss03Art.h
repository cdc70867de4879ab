#pragma once
// Area 3's boss as stand-in meshes, in the units its parts are placed in
// (the ground unit's body is drawn at scale 8 and every part hangs in its
// frame), its front toward -z, down the field:
//   - the ground unit's body: a long armoured hull on two track housings,
//     sponsons along its flanks for the small batteries, a raised spine
//     where the flying unit rides, bays for the hatches;
//   - the outer and inner hatches and the missile hatches: plates hinged at
//     their outer edge, the bays under them lit red;
//   - the small batteries: domed twin guns, amber (they can be hit);
//   - the large battery: a ring base and a heavy cannon whose muzzle sits a
//     quarter unit ahead, amber with a red core;
//   - the caterpillar tracks: two tread bands with road wheels;
//   - the flying unit: a wedge-shaped main body, two side bodies, folding
//     wings and small batteries, pale blue with cyan engine slots.
// Only what can be hit glows amber.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void Boss03Mesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
