#pragma once
// What the rooms below the areas take from the area in play instead of
// asking which scene runs: the water ripples' model and drift, the
// direction of the scene's key light, where the sun shows its lens flare,
// and whether the ship lights its engines late. Each area's descriptor
// holds its scene's looks (game/areas/common/AreaDescriptor.h); the scene
// makers set them in place at start (InstallSceneMakers), beside the load
// rows. Any other scene has the defaults.
#include <cstdint>

#include "game/objects/CombatSlots.h"
#include "platform/gfx/d3d/D3dxMath.h"

inline constexpr int32_t kNoRaisedSunPhase = -1;

struct SceneLooks {
  // The water ripples (effect holders kHolderRipple*): their model (the
  // placeholder draws nothing), and whether they drift back with the water
  // by themselves (-0.4 a frame) or the scene moves them.
  int32_t rippleModel = kModelPlaceholder;
  bool ripplesDrift = true;
  // The default scene light's direction (kLightSceneDefault, the sun's).
  plat::Vector3 keyLight{5.0f, -5.0f, -5.0f};
  // The stage phases (bit n: phase n) in which the sun shows no lens flare,
  // and the one in which it stands raised over the field, (180, 0, 60) in
  // its parent's frame, while it is in view.
  uint32_t sunDarkPhases = 0;
  int32_t sunRaisedPhase = kNoRaisedSunPhase;
  // The ship's parts light their engines only after the launch carried it
  // out cold.
  bool shipStartsCold = false;
};

inline constexpr uint32_t kSunDarkInEveryPhase = 0xffffffffu;

// Ignored for a scene id outside 0 to 31.
void SetSceneLooks(int32_t scene, const SceneLooks& looks);
// The looks of gCurrentScene.
const SceneLooks& CurrentSceneLooks();
