#pragma once
// A lens flare: glowing sprites on the 800 x 600 layout along the line from
// a bright source through the screen centre. A spawner (kind 0 or 2) is
// made at the source's screen point, makes its sprites (kinds 1 and 3) in
// its first frame and dies in its second; the sprites die once their
// spawner is gone. A source that keeps shining makes a spawner every frame.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum LensFlareKind : int32_t {
  kFlareSpawner = 0,  // five sprites from the source to beyond the centre, by distance and intensity
  kFlareSprite = 1,
  kFlareSpawnerOutward = 2,  // three dim sprites stepping away from the centre (a beam's muzzle glint)
  kFlareSpriteOutward = 3,
};

class CLensFlare final : public CEnemyRender2D {
 public:
  // x and y on the layout. The brightness and index are the sprites'; the
  // intensity scales a spawner's brightness. An outward spawner of intensity
  // 0 makes its sprites as ever but they are not drawn (a glint standing
  // where another is shown in the same frame).
  CLensFlare(int32_t brightness, CEnemyGlobal* parent, int32_t kind, int32_t x, int32_t y, int32_t index,
             float intensity);

  void Move() override;
  void Draw() override;

  int32_t kind;
  float intensity;

 private:
  void SpawnAlongTheCentreLine();
  void SpawnOutward();
  void SetGreyColour(int32_t brightness);
};
