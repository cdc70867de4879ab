#pragma once
// Steps that area 3's map enemies (GEnemyA03S01.h) and the enemies they
// launch (GEnemyA03P01.h) share: a small fighter's attack run at the ship,
// a gunship's burning wreck and the small explosions a wreck leaves behind,
// which the mid-bosses' wrecks leave too. Beside the area's folders, as
// they all use it.
#include <cstdint>

class CEnemyRender3D;

// Work data of a small fighter's attack run, the same in both classes.
struct FighterRunWork {
  static constexpr int kShotHeading = 0;  // float: half-turns
  static constexpr int kShotSpeed = 11;   // float: added to the next shot's
  static constexpr int kShotsFired = 20;  // int: at most five in its life
};

// One frame of the run, `frame` frames into it: in the first frames of
// every 90 (10, 15 or 20 by difficulty), every 7th, 3rd or 3rd frame, a shot
// at the ship, a little faster each time within a window, five in its life.
void FighterRunShot(CEnemyRender3D& fighter, int32_t frame);

// A medium explosion falling behind the wreck, at a random offset of a
// tenth of -range / 2 to range / 2 on each axis (x drawn first), drifting
// back a little faster than the field.
void FallingExplosion(const CEnemyRender3D& wreck, int32_t rangeX, int32_t rangeY, int32_t rangeZ);

// A gunship's wreck (work ints 0 and 1 its frame and state): it clears the
// bullets round it, falls back rolling (slowly one way on the left half of
// the field, faster the other on the right) in small explosions for 45
// frames and goes in three large ones. The heavy gunship's sounds every
// blast and its small ones centred; the formations' gunship sounds its
// small ones and its end where it is.
enum class WreckSounds { kHeavy, kFormation };
void GunshipWreckStep(CEnemyRender3D& wreck, WreckSounds sounds);
