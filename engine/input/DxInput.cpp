#include "engine/input/DxInput.h"

namespace zet {

// Placeholder until the devices are read: every frame has input and no keys.
CzetDxInput::CzetDxInput() = default;
CzetDxInput::~CzetDxInput() = default;
int CzetDxInput::CreateDevices(HWND, CzetDxInput*, HINSTANCE) { return 1; }
int CzetDxInput::Poll(HWND) { return 1; }

}  // namespace zet
