#pragma once
// Every topic header of the area contract at once, while areas 1 and 2 move
// over to including the topics they use (game/areas/contract/).
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"
#include "game/areas/contract/StageView.h"
