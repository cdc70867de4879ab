#include "game/frontend/KeyConfigPage.h"

#include <bit>
#include <string>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "game/frontend/TitleCtrl.h"
#include "game/save/Settings.h"
#include "game/system/PadBits.h"

namespace {

constexpr const char* kSettingsFile = "KorvanthSecond.ini";
constexpr const char* kSettingsFolder = "ORBAL VENTE\\KORVANTH Second\\";
constexpr const char* kKeys = "KEY_MAPPING";

// The key mapping of a write that failed: in force until the program ends,
// whatever the file still says.
bool gUnwrittenMapping = false;
int32_t gUnwrittenValues[kKeyMappingCount] = {};

// The setting a row changes, or -1 for the heading and Exit.
int32_t SettingOfRow(int32_t row) {
  switch (row) {
    case kRowBladeMotion:
      return kKeyBladeMotionStop;
    case kRowFighter:
      return kKeyFighter;
    case kRowArmer:
      return kKeyArmer;
    case kRowSpecialAttack:
      return kKeySpecialAttack;
    case kRowSpecialSync:
      return kKeySpecialSync;
    case kRowPause:
      return kKeyPause;
    default:
      return -1;
  }
}

bool IsButtonRow(int32_t row) {
  return row == kRowFighter || row == kRowArmer || row == kRowSpecialAttack || row == kRowPause;
}

// Brings a value stepped past either end round to the other; a value from
// the file outside the range comes back into it.
int32_t Wrap(int32_t value, int32_t count) { return (value % count + count) % count; }

constexpr int32_t kPadButtonBits = ((1 << kPadButtonCount) - 1) << kPadButtonShift;

}  // namespace

void ReadPlayerSettings() {
  std::string path;
  if (zet::MakeAppDataPath(kSettingsFile, path, kSettingsFolder) != 0) ReadSettings(path);
  if (gUnwrittenMapping)
    for (int i = 0; i < kKeyMappingCount; ++i) SetSetting(gUnwrittenValues[i], kKeys, i);
}

bool WritePlayerSettings() {
  std::string path;
  const bool folder = zet::MakeAppDataPath(kSettingsFile, path, kSettingsFolder) != 0;
  // A write that fails logs its path and its reason itself: one failure, one line.
  const bool written = folder && WriteSettings(path);
  gUnwrittenMapping = !written;
  if (written) return true;
  for (int i = 0; i < kKeyMappingCount; ++i) gUnwrittenValues[i] = GetSetting(kKeys, i);
  if (!folder) zet::WriteLogF("Write Settings\tFailed;\tFILENAME: %s (no application-data folder)", kSettingsFile);
  return false;
}

void ForgetUnwrittenKeyMapping() { gUnwrittenMapping = false; }

void CEnemyTitleCtrl::UpdateKeyConfigPage(int32_t pad, bool decide, bool repeat) {
  int32_t step = 0;
  if (repeat) {
    switch (pad) {
      case kPadRight:
        step = 1;
        PlayCursorSound();
        break;
      case kPadLeft:
        step = -1;
        PlayCursorSound();
        break;
      case kPadDown:
        // The heading of the buttons is passed over both ways.
        if (++cursor == kRowButtons) cursor = kRowFighter;
        workInt[kMenuNotice] = 0;
        PlayCursorSound();
        break;
      case kPadUp:
        if (--cursor == kRowButtons) cursor = kRowBladeMotion;
        workInt[kMenuNotice] = 0;
        PlayCursorSound();
        break;
      default:
        break;
    }
  }

  // A button press gives the row that button; with several held, the lowest.
  const int32_t buttons = pad & kPadButtonBits;
  const int32_t held = keys.RepeatCounter();
  if (buttons != 0 && (held == 0 || held > MenuKeys::kRepeatDelay) && IsButtonRow(cursor)) {
    SetSetting(std::countr_zero(static_cast<uint32_t>(buttons)) - kPadButtonShift, kKeys, SettingOfRow(cursor));
    PlayCursorSound();
  }

  if (decide && cursor == kRowExit) {
    if (WritePlayerSettings()) {
      workInt[kMenuNotice] = 0;
      State() = kBuildMenu;
    } else {
      // The page stays and says so; left or right on Exit leaves.
      workInt[kMenuNotice] = 1;
    }
  }

  if (repeat && (pad & (kPadRight | kPadLeft)) != 0) {
    const int32_t setting = SettingOfRow(cursor);
    if (cursor == kRowBladeMotion || cursor == kRowSpecialSync) {
      SetSetting(Wrap(GetSetting(kKeys, setting) + step, 2), kKeys, setting);
    } else if (IsButtonRow(cursor)) {
      SetSetting(Wrap(GetSetting(kKeys, setting) + step, kPadButtonCount), kKeys, setting);
    } else if (cursor == kRowExit) {
      workInt[kMenuNotice] = 0;
      State() = kBuildMenu;
    }
  }
}
