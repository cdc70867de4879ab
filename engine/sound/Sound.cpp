#include "engine/sound/Sound.h"

namespace zet {

// Placeholder until sound plays: a silent device that accepts everything.
int InitDirectSound(HWND) { return 1; }
void SetSoundEffectVolume(double) {}
void SetMusicVolume(double) {}

}  // namespace zet
