#pragma once
// Area 5's robot mid-boss as stand-in meshes ("area05\gs_oh\oh_*.x"), each
// in its piece's own frame, in the robot's units (its root draws them at
// 3): its chest (+z) leads, its legs trail (-z).
//   - the body: a steel-blue trunk with a shoulder yoke and a head; its
//     chest core glows red (what the second phase hits), with the arrow
//     launcher below the head and a side cannon either side, lit;
//   - the arms: long orange forearms with a fist-cannon at the front and
//     glowing muzzles, apart from the trunk: what the first phase hits;
//   - the waist, the legs (a thruster at each foot) and the shields: dark
//     gunmetal, never hit.
#include <string>

namespace assetgen {

class Shaper;
class XWriter;

// Builds the mesh of that stem ("oh_body", "oh_arm_l", "oh_leg_r2" ...).
void Area5RobotMesh(XWriter& w, Shaper& s, const std::string& stem);

}  // namespace assetgen
