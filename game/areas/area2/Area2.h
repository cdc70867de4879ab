#pragma once
// Area 2's descriptor (game/areas/common/AreaDescriptor.h).
#include "game/areas/common/AreaDescriptor.h"

extern const AreaDescriptor kArea2;
