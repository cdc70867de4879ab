#pragma once
// The descriptors of the areas still to be built: each plays its stand-in
// (StandInArea.h) on its own scene's load rows until the area's folder
// brings its own descriptor and takes its place in game/areas/AreaList.cpp.
#include "game/areas/common/AreaDescriptor.h"

extern const AreaDescriptor kArea4StandIn;
extern const AreaDescriptor kArea5StandIn;
