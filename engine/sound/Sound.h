#pragma once
// Sound effects and the sound device.
#include "platform/window/Handle.h"

namespace zet {

// 1 when the sound device exists afterwards, 0 when it could not be created.
int InitDirectSound(HWND window);
void SetSoundEffectVolume(double factor);
void SetMusicVolume(double factor);

}  // namespace zet
