#pragma once
// The "SYSTEM" settings by name: each is the index of its key in that section
// of "KorvanthSecond.ini", in key order (doc/settings.md). The game keeps the
// values (game/save/Settings.h); the engine reads them through its hooks. It
// stands outside namespace zet so that the game's own accessors, which take
// it too, are never ambiguous with the engine's.
enum class SystemSetting : int {
  kScreenWidth = 0,        // "SCREEN_WIDTH"
  kScreenHeight = 1,       // "SCREEN_HEIGHT"
  kBitDepth = 2,           // "BIT_DEPTH"
  kAutoFrameSkip = 3,      // "AUTO_FREAM_SKIP"
  kFullScreen = 4,         // "FULL_SCREEN", kept in the file, not read
  kWaitType = 5,           // "WAIT_TYPE": 0 starts in a window
  kAntiAlias = 6,          // "ANTI_ALIAS"
  kTripleBuffer = 7,       // "TRIPLE_BUFFER"
  kMusicVolume = 8,        // "BGM_VOL"
  kSoundVolume = 9,        // "SE_VOL"
  kEffectSimple = 10,      // "EFFECT_SIMPLE"
  kDemoCameraCancel = 11,  // "DEMO_CAMERA_CANCEL"
  kRenderScale = 12        // "RENDER_SCALE", the port's own: 0 "auto", else percent
};
