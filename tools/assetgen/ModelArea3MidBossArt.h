#pragma once
// Area 3's two mid-bosses, every piece their classes move, in the units of
// the body's frame (the bodies are drawn at scale 3.3, their pieces hang in
// that frame):
//   - the map's mid-boss: a slate hull with a red core and side guns; the
//     wings that can be hit in its first phase are red-orange, the arms of its
//     second phase yellow, the never-hurt shields and claws dark;
//   - the stage's mid-boss: a white and crimson flier whose teal wings
//     slide out from under it, a gun pod at each tip.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem (side -1 left, +1 right, 0 for the centred
// ones).
void Area3MidBossMesh(XWriter& w, Shaper& s, const std::string& stem, int side);

}  // namespace assetgen
