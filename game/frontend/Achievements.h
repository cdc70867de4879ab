#pragma once
// Unlock announcements: once per frame in normal play, a banner for an unlock
// that the save header records but has not been shown yet.
void AnnounceAchievements();
