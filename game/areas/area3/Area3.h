#pragma once
// Area 3's descriptor (game/areas/common/AreaDescriptor.h).
#include "game/areas/common/AreaDescriptor.h"

extern const AreaDescriptor kArea3;
