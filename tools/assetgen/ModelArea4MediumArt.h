#pragma once
// Area 4's medium enemies and satellite cannon as stand-in meshes, in the
// frames they are drawn in (their textures give each class its colour; the
// materials here shade, and pick out what can be hit or fires):
//   - the missile carrier (scale 3.5): a broad lifting body with two
//     engine pods, its gun muzzles forward either side; its hatch: a red
//     plate over a rack of missile tubes on its back;
//   - the battery carrier (scale 3.5): a flat wing with two gold battery
//     wells out on it (0.82 either side) and its engines at the stern; a
//     battery: a gold turret with a long barrel along +z;
//   - the rising gunship (scale 3.2): a crescent hull, nose down the field,
//     its two guns under the wing tips;
//   - the satellite: a drum with wide solar panels and a cannon barrel
//     pointing straight down; its mirror: a dish that spins about x.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem (one of the stems above).
void Area4MediumMesh(XWriter& w, Shaper& s, const std::string& stem);

}  // namespace assetgen
