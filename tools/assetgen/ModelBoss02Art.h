#pragma once
// Area 2's boss as stand-in meshes, in the units its parts are placed in
// (the body is drawn at scale 3 and its parts hang in its frame; the zol
// arms at 1.3333 on top of it), noses along +z, as the boss turns itself to
// face down the field:
//   - the body: a broad flagship hull with a bridge, four engine pods under
//     it where its flames burn, two laser ports beside the bow, and the two
//     roof bays its hatches close, lit red inside;
//   - the hatches: plates hinged at their outer edge, lying over the bays;
//   - the side parts: brackets out to where the shields hang;
//   - the shields, the targets of the first stage: long slabs reaching
//     forward along the flanks, bright amber;
//   - the missile batteries: launchers of four tubes on the shields;
//   - the anchor claws (also the chains' tips) and the chain links;
//   - the escort ship's wreck: area 1's enemy carrier broken in two,
//     charred, with embers;
//   - the zol arms: great crescents round a hub, where their pieces' boxes
//     lie, their inner faces lit like mirrors;
//   - the second claw: a three-pronged dart; the bit: a lit core in a ring.
// Only what can be hit glows amber (shields, bits, the body's core); the
// mirrors glow cyan.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// True for the meshes built here.
bool IsBoss02Mesh(const std::string& stem);
// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void Boss02Mesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
