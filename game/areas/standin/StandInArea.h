#pragma once
// Stand-ins for the area stage controllers and the areas' enemy factories
// until those are built: enough to play the flow
// through. Each real controller or factory replaces its entry in the scene
// makers and this file loses what it no longer serves.
#include <cstdint>

#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

// Areas 3-5 (areas 1 and 2 have their own stages, area1/ and area2/): announces itself
// in the log, shows the area title, lets the map's enemies arrive, and after
// a while (or on button 8, Space) hands over to the next scene as the real
// one will.
// Button 6 (Q) plays the boss warning.
class CStandInAreaCtrl : public CEnemyRender2D {
 public:
  static constexpr int32_t kLength = 1800;  // frames of play before it hands over

  explicit CStandInAreaCtrl(int32_t scene);
  void Move() override;

  int32_t scene;  // 1-5
  int32_t frames = 0;
  int32_t previousPad = 0;
  int32_t bossWarnings = 0;
  int32_t preset = 0;  // the developer keys' camera preset and script
  int32_t script = 0;

 private:
  void HandOver();
};

// The area's sky dome around the camera, slowly turning: the scene draws over
// the whole screen, as every area's scenery does.
class CStandInBackdrop : public CEnemyRender3D {
 public:
  explicit CStandInBackdrop(int32_t area);
  void Move() override;

  int32_t scene;  // it leaves when another scene is current
};

// A plain model that flies down the field from the map's column and leaves
// once it has been off the field for two seconds. The ship's shots and blasts
// destroy it for points.
class CPlaceholderEnemy : public CEnemyClipBySec3D {
 public:
  CPlaceholderEnemy(int32_t typeId, int32_t column);
  void Move() override;

  int32_t scene;  // it leaves when another scene is current
};

class PlaceholderEnemyFactory : public EnemyFactory {
 public:
  // Ids 1-1023 make a placeholder enemy (50 and up only in the extra wave).
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override;
};

void MakeAreaStandIn(int32_t scene);
EnemyFactory* MakePlaceholderFactory();
