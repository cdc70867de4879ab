#pragma once
// An invisible object that drives one of the two scene lights every frame:
// light 0, the key light of the scene, or light 1, the short yellow flash of
// an explosion. Most kinds follow a parent and die with it. The game system
// enables both lights once; a light object only changes colours, direction
// and position, through the light set's change-caching setters.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum LightKind : int32_t {
  kLightFromParent = 0,  // dim, shining from the parent towards the origin
  kLightFlash = 1,       // light 1, yellow, 31 frames or until any newer light exists
  kLightToRed = 2,       // after 120 frames, a 30-frame blend from grey to red
  kLightRose = 3,
  kLightTeal = 4,
  kLightStagePhases = 5,  // standard, teal and swaying from stage phase 3, standard from 6
  kLightToViolet = 6,     // as kLightToRed towards violet; dies when its parent's state is 4
  kLightToEmber = 7,      // from light 0's colour towards ember; dies when its parent's state is 9
  kLightInert = 8,
  kLightAmberSway = 9,  // swaying amber light; ends 120 frames after stage phase 8
  kLightStandard = 10,
  kLightDark = 51,  // near darkness along the camera's view, 301 frames
  kLightDip = 52,   // light 0 black at once, back to its colour in about 60 frames
  kLightSceneDefault = 99,
};

// Counts every light made, 16 bits wide; a flash ends once it has moved on.
extern uint16_t gLightCounter;

class CEnemyLight final : public CEnemyRender3D {
 public:
  // The flash copies the followed object's position and keeps no link;
  // every other kind makes it its parent.
  CEnemyLight(int32_t kind, CEnemyGlobal* followed);

  void Move() override;

  uint16_t lightId;
  int32_t kind;
  float flashColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

 private:
  void MoveFlash();
  // Waits 120 frames, then blends the diffuse colour over 30.
  void MoveDelayedBlend(float startR, float startG, float startB, float toR, float toG, float toB);
  void MoveStagePhases();
  void MoveAmberSway();
  void MoveDip();
  // Light 0 diffuse = target x t + start x (1 - t).
  void WriteBlend(float t);
  void SetStandardLight();
  // Steps the swaying z of light 0's direction.
  float Sway();
};
