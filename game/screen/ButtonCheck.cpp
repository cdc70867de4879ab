#include "game/screen/ButtonCheck.h"

#include "game/save/Settings.h"
#include "game/system/PadBits.h"

namespace {

void Watch(bool down, uint8_t& released, uint8_t& pressed) {
  if (!down) {
    released = 1;
  } else if (released != 0) {
    pressed = 1;
    released = 0;
  }
}

}  // namespace

void UpdateButtonCheck(GButtonCheck& record, int32_t padBits) {
  record.fighterPressed = record.armerPressed = record.pausePressed = record.armerHeld = 0;
  const bool fighter = PadButtonDown(padBits, GetSetting(kKeyFighter));
  const bool armer = PadButtonDown(padBits, GetSetting(kKeyArmer));
  const bool pause = PadButtonDown(padBits, GetSetting(kKeyPause));
  Watch(fighter, record.fighterReleased, record.fighterPressed);
  Watch(armer, record.armerReleased, record.armerPressed);
  Watch(pause, record.pauseReleased, record.pausePressed);
  record.armerHeld = armer ? 1 : 0;
}
