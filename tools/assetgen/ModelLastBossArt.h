#pragma once
// The final boss and its black whirlpool as stand-in meshes, in the units
// its pieces are placed in (the body is drawn at scale 3.5 and every piece
// hangs in its frame, so a piece one unit long is 3.5 long on the field),
// fronts along +z, as the body turns to face up the field in its last
// battle (it fights the first two turned round):
//   - the body ("as_main"): a broad black-crimson hull, gold-trimmed, with a
//     glowing amber heart (the target of the last battle), shoulder sockets
//     where the pivots sit and a dorsal keel where the arm hub rises;
//   - the front ("as_front"): an amber wedge over the body's nose, the first
//     target, framed in dark armour so that it reads as a separate piece;
//   - the body halves ("as_body_l", "as_body_r"): armoured flanks with an
//     amber seam along their inner faces, the first battle's targets;
//   - the hands ("as_hnd_l", "as_hnd_r"): steel three-fingered claws with a
//     violet emitter between the fingers (they fire, they are never hurt);
//   - the banners ("as_bnr_t", "as_bnr_b"): tall teal vanes that soak shots;
//   - the arm segments ("as_arm1..3_l/r"): one unit of armoured limb each,
//     steel with crimson joints, the end ones ending in a violet muzzle; the
//     wrecks are the same meshes;
//   - the wings ("as_wingl", "as_wingr"): great blades of light, drawn added;
//   - the bits ("as_bit"): a violet spiked orb with four fins;
//   - the whirlpool ("blackWhirlpool"): a flat disc of black spiral arms
//     round a violet eye, thinning to its rim.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem; side -1 left, +1 right, 0 for the centred ones.
void LastBossMesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
