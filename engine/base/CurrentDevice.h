#pragma once
// The engine's way to the device and the canvas of the running application:
// textures, meshes and the render code reach them here rather than through
// the application object. Both are null before the device exists and after
// it is gone.

#include <cstdint>

namespace plat {
class IDirect3DDevice9;
}

namespace zet {

class CzetCanvas;

CzetCanvas* GetCanvas();
plat::IDirect3DDevice9* GetDevice();

// What the render code reads of the canvas without knowing its class (the
// canvas answers, Canvas.cpp): the size the frame is drawn at, the window's
// setting, the viewport (0 by 0 while none is set) and the pixel scales.
struct CanvasFacts {
  uint32_t chosenWidth = 800, chosenHeight = 600;
  uint32_t settingWidth = 800, settingHeight = 600;
  uint32_t viewportWidth = 0, viewportHeight = 0;
  uint32_t drawnWidth = 800, drawnHeight = 600;  // the pixels the frame is drawn in
  float pixelScaleX = 0.0f, pixelScaleY = 0.0f;
};
// False, and the facts left as they are, without a canvas.
bool ReadCanvasFacts(CanvasFacts& facts);

// 2D layout happens on a virtual screen 600 units high this wide; the
// application sets both from the display size.
extern float gVirtualWidth;
extern float gVirtualOffsetX;

}  // namespace zet
