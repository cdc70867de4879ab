#pragma once
// The key-configuration page of the title (its routine is the title
// controller's UpdateKeyConfigPage) and the player's settings file
// "KorvanthSecond.ini", which the page writes and the title reads again.
#include <cstdint>

// The page's rows: the title's cursor while the page is open.
enum KeyConfigRow : int32_t {
  kRowBladeMotion = 0,  // BLADE_MOTION_STOP, on or off
  kRowButtons = 1,      // the heading of the buttons, never chosen
  kRowFighter = 2,
  kRowArmer = 3,
  kRowSpecialAttack = 4,
  kRowSpecialSync = 5,  // SP_SYNC, on or off
  kRowPause = 6,
  kRowExit = 7,
  kKeyConfigRowCount = 8,
};

// Reads the player's own settings over those in memory (a replay or a
// tutorial brings its own key mapping). A key mapping the page could not
// write stays in force over the file's until the program ends.
void ReadPlayerSettings();

// Writes every setting into the file; false, and logged, when it could not
// be written. The values stay in force either way.
bool WritePlayerSettings();

// A fresh start: no key mapping waits to be written.
void ForgetUnwrittenKeyMapping();
