#pragma once
// The set-piece scripts of the scripted camera (mode 1): an area's opening
// flight, a boss's entrance or destruction, the turn into new scenery, the
// opening and the title. Each is a small frame-counted routine that moves
// the eye, the look-at point and the up vector and usually ends by handing
// the view back to a preset of the play camera.
//
// Most scripts share one shape (a first frame that takes or sets the view
// and the sequence flags, a per-frame motion, an end frame with its hand-over,
// and a rule for being superseded when the camera mode leaves 1); that shape
// is one table row per script, and only the motion is code of its own.
#include <cstdint>

class CEnemyCamera;

// One frame of the camera's script. An unknown script number ends the camera.
void RunCameraScript(CEnemyCamera& camera);

// True for the forty script numbers.
bool IsCameraScript(int32_t script);
