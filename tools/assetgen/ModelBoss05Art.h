#pragma once
// Area 5's boss as stand-in meshes ("area05\gs_kvr\kv_*"), in the units its
// pieces hang in: the main body, head, shields, legs and pipes are drawn at
// the group's scale of 16, the core at 32, the bits at 1:
//   - the main body ("kv_main"): a broad armoured disc with a raised rim
//     and four struts down to where the legs hang, 0.6 below;
//   - the head ("kv_head"): a dome in the centre with a lit eye band, the
//     first phase's target, amber;
//   - the head shield ("kv_headShield"): a curved plate 0.17 out in front of
//     the head, amber-edged; broken ("kv_headShieldbk"): a charred stump;
//   - the core ("kv_core"): a tall glowing capsule that hangs below the
//     body, the second phase's target;
//   - a leg ("kv_leg"): a long limb reaching out along +z from its hip with
//     a claw at its tip; it folds about its hip;
//   - the lower pipe ("kv_Pipe1"): a column from the body down to the
//     legs' hips with collars; folded ("kv_Pipe2"): drawn up short;
//   - a bit ("kv_bit"): a lit amber core in a ring of four fins, nose +z.
// Only what can be hit glows amber (head, shields, bits); the core glows
// hot red-white.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem.
void Boss05Mesh(XWriter& w, Shaper& s, const std::string& stem);

}  // namespace assetgen
