#include "game/player/WeaponStandIns.h"

void MakeDimRingHolder(plat::Vector3, float, int32_t) {}
void MakeGlowAnchorHolder(CEnemyGlobal*, plat::Vector3, plat::Vector3, float, int32_t) {}
