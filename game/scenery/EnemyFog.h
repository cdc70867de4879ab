#pragma once
// An invisible object that sets the scene fog to one of its presets, or
// blends it there from wherever it stands. Scripts make one whenever the
// scenery changes its air and keep no pointer: an instant preset applies
// itself and dies in its first frame, a blend dies when it arrives.
//
// Only colour, range and density carry a preset: the frame update switches
// the fog to linear vertex fog every frame anyway. Two fog objects alive at
// once both write the fog every frame; the later one in the object list wins.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum FogKind : int32_t {
  kFogBlack = 0,         // instant: black, 20 to 240
  kFogToNightBlue = 1,   // 1000-frame blend to deep blue, 20 to 120
  kFogFlash = 2,         // whitens in 10 frames, holds 60, fades to haze 40 to 90
  kFogHaze = 3,          // instant: grey-blue haze, 20 to 100
  kFogToHazeFar = 4,     // 1000-frame blend to the haze, 70 to 120
  kFogHazeFar = 5,       // instant: the haze, 70 to 120
  kFogToHazeClear = 6,   // 100-frame blend to the haze, 0 to 240
  kFogToBlackLate = 7,   // waits 119 frames, then a 200-frame blend to black, 0 to 140
  kFogToBlackNear = 8,   // 50-frame blend to black, 0 to 80
  kFogBlackNear = 9,     // instant: black, 0 to 80; neither the fog mode nor the density change
  kFogToWhiteOut = 10,   // 180-frame blend to white with no range: everything fogged
  kFogToSteelBlue = 11,  // 300-frame blend, 0 to 140
  kFogToViolet = 12,     // 30-frame blend, 0 to 140
  kFogToVioletAlt = 13,  // the same as 12
  kFogRoseClear = 82,    // instant: rose, 0 to 240; the density stays
};

class CEnemyFog final : public CEnemyRender3D {
 public:
  // Any other kind leaves the fog alone and lives until something kills it.
  explicit CEnemyFog(int32_t kind);

  void Move() override;

  struct Rgb {
    int32_t r, g, b;
  };
  // The preset colours (alpha 255); the third is used by no kind.
  Rgb colours[4];
  int32_t kind;

 private:
  // Sets the fog at once and dies.
  void ApplyInstant(bool linear, Rgb colour, float start, float end, bool setDensity, float density);
  // Blends from the fog of the first frame to the target, t growing by step
  // per frame once the counter has passed wait.
  void MoveBlend(Rgb target, float start, float end, float step, int32_t wait);
  void MoveFlash();
  // The blend's start colour = the fog's colour now.
  void StartFromCurrentColour();
  // The colour and range between the recorded start and target by t.
  void WriteBlend();
};
