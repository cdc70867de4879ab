/*
 * Serves SDL keyboards, mice and joysticks through DirectInput-style devices. An event watch
 * writes key levels, press counts and mouse motion into globals under one mutex; keyboard and
 * mouse devices read them from there, while mouse buttons and joysticks are asked of SDL directly.
 * DirectInput8Create starts SDL's subsystems and installs the watch, and a device then needs
 * SetDataFormat and Acquire before it can be read. Each loss of the foreground advances an epoch,
 * by which foreground-only devices notice that their acquisition has lapsed. The functions at the
 * end inject keys, virtual sticks and creation failures.
 */
#include "platform/input/InputDevice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace plat {
namespace {

// Key and mouse state follow the SDL events as they enter the queue (an event
// watch), so they are current as soon as the window layer has pumped events,
// and injected events count exactly like real ones.
std::mutex gStateMutex;
// 0x80 while a key is down, 0 while it is up, indexed by the dik codes of kScanTable. Entry 0 is
// never written, because 0 means an unmapped key.
uint8_t gKeys[256] = {};
// Presses of each key so far (auto-repeat not counted). A keyboard compares
// them with the counts at its last read: a key pressed and let go between
// two reads, a tap shorter than a slow frame, still reads as held once.
uint32_t gPresses[256] = {};
// Motion since the last mouse read. There is one set of totals for the process, so the Mouse that
// reads first takes it all.
int32_t gMouseDx = 0, gMouseDy = 0, gMouseDz = 0;

std::atomic<bool> gForeground{true};
std::atomic<uint32_t> gControllerChanges{0};
// Counts only the changes from foreground to background. A device that remembers an older value
// knows focus was lost in between, even if it has come back since.
std::atomic<uint32_t> gForegroundEpoch{0};

// Indexed by DeviceKind, so its values must stay within 0 to 2. CreateDevice clears a flag when it
// uses it.
bool gFailNext[3] = {};

struct ScanPair {
  SDL_Scancode sdl;
  uint8_t dik;
};

// Physical keys: Z, X and C sit in the same place on every layout.
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_1, 0x02},           {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},           {SDL_SCANCODE_4, 0x05},           {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},           {SDL_SCANCODE_7, 0x08},           {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},           {SDL_SCANCODE_0, 0x0B},           {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},      {SDL_SCANCODE_BACKSPACE, 0x0E},   {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},           {SDL_SCANCODE_W, 0x11},           {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},           {SDL_SCANCODE_T, 0x14},           {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},           {SDL_SCANCODE_I, 0x17},           {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},           {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},      {SDL_SCANCODE_LCTRL, 0x1D},       {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},           {SDL_SCANCODE_D, 0x20},           {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},           {SDL_SCANCODE_H, 0x23},           {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},           {SDL_SCANCODE_L, 0x26},           {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},  {SDL_SCANCODE_GRAVE, 0x29},       {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},   {SDL_SCANCODE_Z, 0x2C},           {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},           {SDL_SCANCODE_V, 0x2F},           {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},           {SDL_SCANCODE_M, 0x32},           {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},      {SDL_SCANCODE_SLASH, 0x35},       {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},        {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},    {SDL_SCANCODE_F1, 0x3B},          {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},          {SDL_SCANCODE_F4, 0x3E},          {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},          {SDL_SCANCODE_F7, 0x41},          {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},          {SDL_SCANCODE_F10, 0x44},         {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},  {SDL_SCANCODE_KP_7, 0x47},        {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},        {SDL_SCANCODE_KP_MINUS, 0x4A},    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},        {SDL_SCANCODE_KP_6, 0x4D},        {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},        {SDL_SCANCODE_KP_2, 0x50},        {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},        {SDL_SCANCODE_KP_PERIOD, 0x53},   {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},         {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},   {SDL_SCANCODE_RALT, 0xB8},        {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},        {SDL_SCANCODE_UP, 0xC8},          {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},        {SDL_SCANCODE_RIGHT, 0xCD},       {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},        {SDL_SCANCODE_PAGEDOWN, 0xD1},    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},      {SDL_SCANCODE_LGUI, 0xDB},        {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// SDL may call this on another thread than the one reading the devices, hence the lock around the
// shared totals and the atomic controller count.
int SDLCALL WatchEvents(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint8_t dik = ScanCodeFromSdl(event->key.keysym.scancode);
      if (dik != 0) {
        std::lock_guard lock(gStateMutex);
        gKeys[dik] = event->type == SDL_KEYDOWN ? 0x80 : 0x00;
        // Auto-repeat must not raise the count: Keyboard would take it for a new press of a held
        // key and report the key as up for one read.
        if (event->type == SDL_KEYDOWN && event->key.repeat == 0) ++gPresses[dik];
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      std::lock_guard lock(gStateMutex);
      gMouseDx += event->motion.xrel;
      gMouseDy += event->motion.yrel;
      break;
    }
    case SDL_MOUSEWHEEL: {
      std::lock_guard lock(gStateMutex);
      gMouseDz += event->wheel.y * 120;
      break;
    }
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      gControllerChanges.fetch_add(1);
      break;
    default:
      break;
  }
  // SDL ignores what an event watch returns, so the event stays in the queue either way.
  return 1;
}

// Acquisition as the original devices know it: a foreground device loses it
// when the window goes to the background and cannot get it back until the
// window returns.
class DeviceBase : public InputDevice {
 public:
  explicit DeviceBase(DeviceKind kind) : kind_(kind) {}
  DeviceKind Kind() const override { return kind_; }

  int SetDataFormat(DeviceKind format) override {
    if (acquired_) return DIERR_GENERIC;
    if (format != kind_) return DIERR_INVALIDPARAM;
    formatSet_ = true;
    return DI_OK;
  }

  int SetCooperativeLevel(HWND, uint32_t flags) override {
    const bool exclusive = flags & DISCL_EXCLUSIVE, nonExclusive = flags & DISCL_NONEXCLUSIVE;
    const bool fore = flags & DISCL_FOREGROUND, back = flags & DISCL_BACKGROUND;
    // Exactly one flag of each pair is required: exclusive with foreground passes, exclusive alone
    // fails because neither foreground nor background is set. Only the foreground choice is kept.
    if (exclusive == nonExclusive || fore == back) return DIERR_INVALIDPARAM;
    foregroundOnly_ = fore;
    return DI_OK;
  }

  int GetCapabilities(DevCaps* caps) override {
    if (!caps || caps->size != sizeof(DevCaps)) return DIERR_INVALIDPARAM;
    return DI_OK;
  }
  int SetAxisRange(int32_t, int32_t) override { return DI_OK; }
  int SetAxisModeAbsolute() override { return DI_OK; }

  int Acquire() override {
    if (!formatSet_) return DIERR_INVALIDPARAM;
    if (foregroundOnly_ && !gForeground.load()) return DIERR_OTHERAPPHASPRIO;
    // A device still marked as acquired but holding an old epoch counts as newly acquired. With
    // epoch_ at 3 and the global at 4 the caller gets DI_OK; DI_NOEFFECT needs equal epochs.
    const bool already = acquired_ && epoch_ == gForegroundEpoch.load();
    acquired_ = true;
    epoch_ = gForegroundEpoch.load();
    return already ? DI_NOEFFECT : DI_OK;
  }

  int Unacquire() override {
    const bool was = acquired_;
    acquired_ = false;
    return was ? DI_OK : DI_NOEFFECT;
  }

  // Keyboard and mouse have nothing to fetch here, since the event watch keeps their state
  // current; this only tells whether the device is still acquired.
  int Poll() override {
    const int r = CheckAcquired();
    return r < 0 ? r : DI_NOEFFECT;
  }

 protected:
  // Reports a loss of focus once: the first call after it returns DIERR_INPUTLOST and drops the
  // acquisition, later ones return DIERR_NOTACQUIRED until Acquire succeeds. Comparing epochs
  // instead of gForeground also catches a switch away and back between two calls.
  int CheckAcquired() {
    if (!acquired_) return DIERR_NOTACQUIRED;
    if (foregroundOnly_ && epoch_ != gForegroundEpoch.load()) {
      acquired_ = false;
      return DIERR_INPUTLOST;
    }
    return DI_OK;
  }

 private:
  DeviceKind kind_;
  bool formatSet_ = false;
  bool foregroundOnly_ = false;
  bool acquired_ = false;
  uint32_t epoch_ = 0;
};

// Every press between two reads reaches the reader as a press, however slow
// the frames: a key pressed since the last read reads as held even when it
// is already up again; one that read as held and was let go and pressed
// again reads as up once, then as held.
class Keyboard final : public DeviceBase {
 public:
  Keyboard() : DeviceBase(DeviceKind::Keyboard) {
    std::lock_guard lock(gStateMutex);
    // Starting from the present counts keeps keys pressed before this device existed from reading
    // as new presses.
    std::memcpy(seen_, gPresses, sizeof seen_);
  }
  int GetDeviceState(uint32_t size, void* state) override {
    if (size != 256 || !state) return DIERR_INVALIDPARAM;
    if (const int r = CheckAcquired(); r < 0) return r;
    std::lock_guard lock(gStateMutex);
    auto* keys = static_cast<uint8_t*>(state);
    for (int k = 0; k < 256; ++k) {
      // Say a held key has count 5 and seen_ 5, then is let go and pressed again, making the count
      // 6. This read gives 0 and leaves seen_ at 5; the next finds 6 against 5 with held_ now
      // false, gives 0x80 and sets seen_ to 6.
      const bool pressed = gPresses[k] != seen_[k];
      if (pressed && held_[k]) {
        // The press's own frame comes next.
        keys[k] = 0;
      } else {
        keys[k] = pressed ? 0x80 : gKeys[k];
        // Takes over the whole count at once, so three quick taps between two reads show as one
        // press.
        seen_[k] = gPresses[k];
      }
      // Remembers what the reader was told, not the real level of the key; the choice above
      // depends on that.
      held_[k] = keys[k] != 0;
    }
    return DI_OK;
  }

 private:
  uint32_t seen_[256] = {};
  bool held_[256] = {};
};

class Mouse final : public DeviceBase {
 public:
  Mouse() : DeviceBase(DeviceKind::Mouse) {}
  int GetDeviceState(uint32_t size, void* state) override {
    if (size != sizeof(MouseState) || !state) return DIERR_INVALIDPARAM;
    // Leaving before the totals are touched means a failed read loses no motion.
    if (const int r = CheckAcquired(); r < 0) return r;
    MouseState s;
    {
      std::lock_guard lock(gStateMutex);
      s.x = gMouseDx;
      s.y = gMouseDy;
      s.z = gMouseDz;
      // Cleared under the same lock as the copy, or motion arriving between the two steps would be
      // lost.
      gMouseDx = gMouseDy = gMouseDz = 0;
    }
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    // The order is left, right, middle, unlike SDL's own numbering, which puts the middle button
    // second.
    s.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
    s.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
    s.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
    std::memcpy(state, &s, sizeof s);
    return DI_OK;
  }
};

class Joystick final : public DeviceBase {
 public:
  // Takes over the opened handle and closes it on destruction. SDL counts opens, so a virtual
  // stick also held in gVirtualSticks stays open there.
  explicit Joystick(SDL_Joystick* joystick) : DeviceBase(DeviceKind::Joystick), joystick_(joystick) {}
  ~Joystick() override { SDL_JoystickClose(joystick_); }

  int GetCapabilities(DevCaps* caps) override {
    if (!caps || caps->size != sizeof(DevCaps)) return DIERR_INVALIDPARAM;
    if (!SDL_JoystickGetAttached(joystick_)) return DIERR_INPUTLOST;
    *caps = DevCaps{};
    caps->flags = 1;  // attached
    caps->devType = 0x14;
    // SDL returns a negative count on failure, which becomes 0. The upper limits here and below
    // match what GetDeviceState reads: 6 axes, 128 buttons and 4 hats.
    caps->axes = static_cast<uint32_t>(std::min(std::max(SDL_JoystickNumAxes(joystick_), 0), 6));
    caps->buttons = static_cast<uint32_t>(std::min(std::max(SDL_JoystickNumButtons(joystick_), 0), 128));
    caps->povs = static_cast<uint32_t>(std::min(std::max(SDL_JoystickNumHats(joystick_), 0), 4));
    return DI_OK;
  }

  int Acquire() override {
    // Checked before the base class, so a missing stick is reported as unplugged even when no data
    // format has been set.
    if (!SDL_JoystickGetAttached(joystick_)) return DIERR_UNPLUGGED;
    return DeviceBase::Acquire();
  }

  int SetAxisRange(int32_t minimum, int32_t maximum) override {
    if (minimum >= maximum) return DIERR_INVALIDPARAM;
    min_ = minimum;
    max_ = maximum;
    return DI_OK;
  }

  int Poll() override {
    if (const int r = CheckAcquired(); r < 0) return r;
    if (!SDL_JoystickGetAttached(joystick_)) {
      // Dropping the acquisition makes later reads return DIERR_NOTACQUIRED until the stick can be
      // acquired again.
      Unacquire();
      return DIERR_INPUTLOST;
    }
    // Brings SDL's stored axis, hat and button values up to date; GetDeviceState only copies them,
    // so call Poll before it.
    SDL_JoystickUpdate();
    return DI_OK;
  }

  int GetDeviceState(uint32_t size, void* state) override {
    if (size != sizeof(JoyState) || !state) return DIERR_INVALIDPARAM;
    if (const int r = CheckAcquired(); r < 0) return r;
    if (!SDL_JoystickGetAttached(joystick_)) {
      Unacquire();
      return DIERR_INPUTLOST;
    }
    JoyState s;
    int32_t* axes[6] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz};
    const int numAxes = std::min(SDL_JoystickNumAxes(joystick_), 6);
    // SDL axes 0 to 5 fill the fields in the order listed above. An axis the stick lacks is scaled
    // from 0 and so reads as centred, not as the minimum.
    for (int i = 0; i < 6; ++i) *axes[i] = Scale(i < numAxes ? SDL_JoystickGetAxis(joystick_, i) : 0);
    const int numHats = std::min(SDL_JoystickNumHats(joystick_), 4);
    for (int i = 0; i < numHats; ++i) s.pov[i] = PovFromHat(SDL_JoystickGetHat(joystick_, i));
    const int numButtons = std::min(SDL_JoystickNumButtons(joystick_), 128);
    for (int i = 0; i < numButtons; ++i) s.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
    std::memcpy(state, &s, sizeof s);
    return DI_OK;
  }

 private:
  // SDL's -32768..32767 onto the device range, ends onto ends, rounded so
  // that v and -1 - v land symmetrically about the centre.
  int32_t Scale(int16_t v) const {
    const int64_t span = static_cast<int64_t>(max_) - min_;
    const int64_t t = 2 * static_cast<int64_t>(v) + 1 + 65535;  // 0 .. 131070
    // Adding half the divisor rounds to nearest. With the range 0..65535, -32768 gives t = 0 and
    // result 0, -1 gives 32767, 0 gives 32768, and 32767 gives t = 131070 and result 65535. The
    // product needs 64 bits.
    return static_cast<int32_t>(min_ + (t * span + 65535) / 131070);
  }

  // Hundredths of a degree clockwise from up, so right is 9000. A centred hat needs a value of its
  // own because 0 already means up.
  static uint32_t PovFromHat(uint8_t hat) {
    switch (hat) {
      case SDL_HAT_UP:
        return 0;
      case SDL_HAT_RIGHTUP:
        return 4500;
      case SDL_HAT_RIGHT:
        return 9000;
      case SDL_HAT_RIGHTDOWN:
        return 13500;
      case SDL_HAT_DOWN:
        return 18000;
      case SDL_HAT_LEFTDOWN:
        return 22500;
      case SDL_HAT_LEFT:
        return 27000;
      case SDL_HAT_LEFTUP:
        return 31500;
      default:
        return 0xFFFFFFFFu;
    }
  }

  SDL_Joystick* joystick_;
  int32_t min_ = 0, max_ = 65535;
};

class SdlInput final : public DirectInput {
 public:
  int CreateDevice(DeviceKind kind, const DeviceInstance* instance, InputDevice** device) override {
    if (!device) return DIERR_INVALIDPARAM;
    *device = nullptr;
    // A pending failure is used up by this one call, before anything is opened, so the next
    // attempt goes through.
    bool& fail = gFailNext[static_cast<int>(kind)];
    if (fail) {
      fail = false;
      return DIERR_DEVICENOTREG;
    }
    switch (kind) {
      case DeviceKind::Keyboard:
        *device = new Keyboard;
        return DI_OK;
      case DeviceKind::Mouse:
        *device = new Mouse;
        return DI_OK;
      case DeviceKind::Joystick: {
        if (!instance) return DIERR_INVALIDPARAM;
        // The index is a position in SDL's current list and can shift when sticks come or go, so
        // an instance should be used soon after its enumeration.
        SDL_Joystick* j = SDL_JoystickOpen(instance->sdlIndex);
        if (!j) return DIERR_DEVICENOTREG;
        *device = new Joystick(j);
        return DI_OK;
      }
    }
    return DIERR_INVALIDPARAM;
  }

  int EnumDevices(uint32_t deviceClass, bool (*callback)(const DeviceInstance*, void*), void* ref, uint32_t) override {
    if (!callback) return DIERR_INVALIDPARAM;
    // Other device classes succeed without a single callback. A callback returning false ends the
    // listing early, which still counts as success.
    if (deviceClass != DI8DEVCLASS_GAMECTRL) return DI_OK;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      DeviceInstance d;
      d.sdlIndex = i;
      d.instanceId = SDL_JoystickGetDeviceInstanceID(i);
      // The last byte is never written, so a long name is terminated only if DeviceInstance starts
      // with name zeroed.
      if (const char* name = SDL_JoystickNameForIndex(i)) std::strncpy(d.name, name, sizeof d.name - 1);
      if (!callback(&d, ref)) break;
    }
    return DI_OK;
  }
};

// Keyed by SDL instance id, the handle AttachVirtualJoystick returns. The open pointers are what
// the setters below need.
std::map<int, SDL_Joystick*> gVirtualSticks;

}  // namespace

uint8_t ScanCodeFromSdl(int sdlScancode) {
  for (const ScanPair& p : kScanTable)
    if (p.sdl == sdlScancode) return p.dik;
  return 0;
}

int DirectInput8Create(DirectInput** input) {
  if (!input) return DIERR_INVALIDPARAM;
  *input = nullptr;
  // The game decides about focus itself (SetInputForeground); SDL must not
  // drop stick input while no window of ours has focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) return DIERR_GENERIC;
  // Removing the watch first keeps a second call from installing it twice, which would double
  // every press count and all mouse motion.
  SDL_DelEventWatch(&WatchEvents, nullptr);
  SDL_AddEventWatch(&WatchEvents, nullptr);
  *input = new SdlInput;
  return DI_OK;
}

void SetInputForeground(bool foreground) {
  const bool was = gForeground.exchange(foreground);
  // Only a real change from true to false advances the epoch, so repeating false does not
  // invalidate devices again.
  if (was && !foreground) gForegroundEpoch.fetch_add(1);
}

bool InputForeground() { return gForeground.load(); }

uint32_t GameControllerChanges() { return gControllerChanges.load(); }

void GetCursorClientPosition(HWND, int& x, int& y) {
  x = y = 0;
  SDL_GetMouseState(&x, &y);
}

bool InjectKeyEvent(const char* sdlKeyName, bool down) {
  const SDL_Scancode sc = SDL_GetScancodeFromName(sdlKeyName);
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  // Zeroing leaves repeat at 0, so each injected key-down counts as a fresh press. Pushing the
  // event runs the watch, which records it like a real key.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  return SDL_PushEvent(&e) >= 0;
}

int AttachVirtualJoystick() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) return -1;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 16, 1);
  if (index < 0) return -1;
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) return -1;
  // The instance id stays with the stick while it is attached, whereas its index may shift, so the
  // id serves as the handle.
  const int id = SDL_JoystickInstanceID(j);
  gVirtualSticks[id] = j;
  return id;
}

void DetachVirtualJoystick(int handle) {
  auto it = gVirtualSticks.find(handle);
  if (it == gVirtualSticks.end()) return;
  SDL_JoystickClose(it->second);
  gVirtualSticks.erase(it);
  // Detaching takes an index, so the stick is looked up again by its id. The count is asked for on
  // each pass because detaching shortens the list.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == handle) SDL_JoystickDetachVirtual(i);
}

// SDL applies virtual values at its next joystick update, which Joystick::Poll triggers; unknown
// handles are ignored.
void SetVirtualJoystickAxis(int handle, int axis, int16_t value) {
  if (auto it = gVirtualSticks.find(handle); it != gVirtualSticks.end())
    SDL_JoystickSetVirtualAxis(it->second, axis, value);
}

void SetVirtualJoystickButton(int handle, int button, bool down) {
  if (auto it = gVirtualSticks.find(handle); it != gVirtualSticks.end())
    SDL_JoystickSetVirtualButton(it->second, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void SetVirtualJoystickHat(int handle, uint8_t bits) {
  if (auto it = gVirtualSticks.find(handle); it != gVirtualSticks.end()) SDL_JoystickSetVirtualHat(it->second, 0, bits);
}

// Affects only the next CreateDevice of this kind, which returns DIERR_DEVICENOTREG. Setting it
// twice before that still fails just one call.
void FailNextInputDeviceCreation(DeviceKind kind) { gFailNext[static_cast<int>(kind)] = true; }

}  // namespace plat
