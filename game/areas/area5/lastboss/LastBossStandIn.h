#pragma once
// The final boss's make function under the header the area boss's
// controller includes it by; new callers include GSLastBoss.h.
#include "game/areas/area5/lastboss/GSLastBoss.h"
