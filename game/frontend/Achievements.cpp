#include "game/frontend/Achievements.h"

// Nothing to show until the unlock banners exist.
void AnnounceAchievements() {}
