#pragma once
// Area 4's boss as stand-in meshes, in the units its parts hang in (the
// body is drawn at 3.5 and its parts in its frame), noses along +z:
//   - the body: a heavy armoured hull, gunmetal with teal trim, a lit core
//     under its front plates and the two side cannon mouths;
//   - the arms: long fists on forearms (the broken ones share the mesh
//     with a darkened skin);
//   - the front plates: the top pair amber, what the front phase shoots;
//     the bottom pair in the hull's grey;
//   - the rear: a wide engine block with missile cells;
//   - the tail: its root, a segment (a vertebra) and the pincer's base and
//     blades;
//   - the hidden battery: an amber drum, its flaps grey shells;
//   - the arm link (also the drone's): a small ringed ball.
// Only what can be hit glows amber.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem.
void Boss04Mesh(XWriter& w, Shaper& s, const std::string& stem);

}  // namespace assetgen
