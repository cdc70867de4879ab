#pragma once
// Area 5's descriptor (game/areas/common/AreaDescriptor.h).
#include "game/areas/common/AreaDescriptor.h"

extern const AreaDescriptor kArea5;
