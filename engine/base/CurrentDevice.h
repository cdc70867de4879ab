#pragma once
// The engine's way to the device and the canvas of the running application:
// textures, meshes and the render code reach them here rather than through
// the application object. Both are null before the device exists and after
// it is gone.

namespace plat {
class IDirect3DDevice9;
}

namespace zet {

class CzetCanvas;

CzetCanvas* GetCanvas();
plat::IDirect3DDevice9* GetDevice();

// 2D layout happens on a virtual screen 600 units high this wide; the
// application sets both from the display size.
extern float gVirtualWidth;
extern float gVirtualOffsetX;

}  // namespace zet
