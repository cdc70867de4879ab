#pragma once
// Area 1's descriptor (game/areas/common/AreaDescriptor.h).
#include "game/areas/common/AreaDescriptor.h"

extern const AreaDescriptor kArea1;
