#include "game/core/SceneLoading.h"

// Until the texture and mesh slots exist there is nothing to release or
// load: every scene's graphics count as loaded.
int LoadSceneGraphics(int /*scene*/) { return 1; }
