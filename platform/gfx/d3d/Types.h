/*
 * Supplies the Direct3D-style vocabulary that the device layer and the OpenGL pipeline share:
 * result codes, state constants and plain structs. Nothing here owns memory or talks to a driver.
 * The engine side fills these values in, and the pipeline reads them and translates the numbers to
 * OpenGL. Since the integer values are compared, masked and switched on directly, changing one
 * changes behaviour wherever its literal number is used.
 */
#pragma once
// Value types, formats and result codes of the device layer. The numbers are
// the ones the game's engine code was written against, so that code reads
// literally; the declarations are our own.
#include <cstdint>

namespace plat {

using HRESULT = int32_t;
using DWORD = uint32_t;
using D3DCOLOR = uint32_t;  // 0xAARRGGBB

inline constexpr HRESULT D3D_OK = 0;
// The cast keeps the bit pattern. Bit 31 is set, so 0x8876086C becomes -2005530516, and that
// negative sign is what FAILED tests.
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
// Looks at the sign alone, so a positive code other than D3D_OK still counts as success.
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

using D3DFORMAT = uint32_t;
inline constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
inline constexpr D3DFORMAT D3DFMT_R8G8B8 = 20;
inline constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
inline constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
inline constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
inline constexpr D3DFORMAT D3DFMT_X1R5G5B5 = 24;
inline constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
inline constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
inline constexpr D3DFORMAT D3DFMT_D24S8 = 75;

using D3DDEVTYPE = uint32_t;
inline constexpr D3DDEVTYPE D3DDEVTYPE_HAL = 1;
inline constexpr D3DDEVTYPE D3DDEVTYPE_REF = 2;

inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

inline constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x400;
inline constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
inline constexpr DWORD D3DDEVCAPS_PUREDEVICE = 0x100000;
inline constexpr DWORD D3DVTXPCAPS_TWEENING = 0x40;

inline constexpr DWORD D3DSWAPEFFECT_DISCARD = 1;
inline constexpr DWORD D3DSWAPEFFECT_FLIP = 2;
inline constexpr DWORD D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr DWORD D3DPRESENT_INTERVAL_ONE = 1;
inline constexpr DWORD D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// The three clear flags are single bits meant to be combined: colour, depth and stencil together
// make 7.
inline constexpr DWORD D3DCLEAR_TARGET = 1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 2;
inline constexpr DWORD D3DCLEAR_STENCIL = 4;

inline constexpr DWORD D3DUSAGE_RENDERTARGET = 1;
inline constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 2;
inline constexpr DWORD D3DPOOL_DEFAULT = 0;
inline constexpr DWORD D3DPOOL_MANAGED = 1;
inline constexpr DWORD D3DMULTISAMPLE_NONE = 0;
inline constexpr DWORD D3DBACKBUFFER_TYPE_MONO = 0;
inline constexpr DWORD D3DADAPTER_DEFAULT = 0;

struct D3DDISPLAYMODE {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t RefreshRate = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  uint32_t BackBufferCount = 0;
  DWORD MultiSampleType = 0;
  DWORD MultiSampleQuality = 0;
  DWORD SwapEffect = 0;
  // Opaque window handle, kept as void* so that no platform header is needed here.
  void* hDeviceWindow = nullptr;
  // Booleans are 32-bit integers in these structs, with nonzero meaning true.
  int32_t Windowed = 0;
  int32_t EnableAutoDepthStencil = 0;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  DWORD Flags = 0;
  uint32_t FullScreen_RefreshRateInHz = 0;
  DWORD PresentationInterval = 0;
};

struct D3DADAPTER_IDENTIFIER9 {
  char Driver[512] = {};
  char Description[512] = {};
  char DeviceName[32] = {};
  uint32_t VendorId = 0;
  uint32_t DeviceId = 0;
};

// The capabilities the game looks at.
struct D3DCAPS9 {
  D3DDEVTYPE DeviceType = 0;
  uint32_t AdapterOrdinal = 0;
  DWORD DevCaps = 0;
  DWORD VertexProcessingCaps = 0;
  DWORD MaxActiveLights = 0;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  DWORD Usage = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
};

struct D3DVIEWPORT9 {
  // In target pixels. GlPipeline::Draw turns a zero width or height into a zero scale instead of
  // dividing by it.
  DWORD X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0.0f, MaxZ = 1.0f;
};

// Row vectors, left-handed: v' = v * M.
struct D3DMATRIX {
  // Indexed as m[row][column]. With row vectors the translation sits in m[3][0] to m[3][2]. A
  // default matrix is all zeros, not identity.
  float m[4][4] = {};
};

struct D3DCOLORVALUE {
  // Floats in r, g, b, a order with no clamping, unlike the packed D3DCOLOR, which puts alpha in
  // the top byte.
  float r = 0, g = 0, b = 0, a = 0;
};

struct D3DVECTOR {
  float x = 0, y = 0, z = 0;
};

inline constexpr DWORD D3DLIGHT_POINT = 1;
inline constexpr DWORD D3DLIGHT_SPOT = 2;
inline constexpr DWORD D3DLIGHT_DIRECTIONAL = 3;

struct D3DLIGHT9 {
  // GlPipeline lights with directional lights alone. It reads Type, Direction and the three
  // colours, so position, range, attenuation and cone angles have no effect there.
  DWORD Type = D3DLIGHT_DIRECTIONAL;
  D3DCOLORVALUE Diffuse, Specular, Ambient;
  D3DVECTOR Position, Direction;
  float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0, Theta = 0, Phi = 0;
};

struct D3DMATERIAL9 {
  // Ambient comes before Specular here, the reverse of D3DLIGHT9, which matters for positional
  // initialisers.
  D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
  float Power = 0;
};

struct D3DRECT {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Transform slots.
inline constexpr uint32_t D3DTS_VIEW = 2;
inline constexpr uint32_t D3DTS_PROJECTION = 3;
inline constexpr uint32_t D3DTS_TEXTURE0 = 16;
// Slot numbers are sparse, running from 2 to 256, so they serve as keys and not as a compact array
// index.
inline constexpr uint32_t D3DTS_WORLD = 256;

// Vertex layouts used by the game.
inline constexpr DWORD D3DFVF_XYZ = 0x002;
// XYZ and XYZRHW are alternatives within one position field, while the flags below are added to
// it. XYZ, NORMAL and TEX1 together make 0x112, a vertex of 12 + 12 + 8 = 32 bytes.
inline constexpr DWORD D3DFVF_XYZRHW = 0x004;
inline constexpr DWORD D3DFVF_NORMAL = 0x010;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_SPECULAR = 0x080;
// A count in bits 8 to 11, not a flag: two coordinate sets would be 0x200.
inline constexpr DWORD D3DFVF_TEX1 = 0x100;

// Primitive types and index formats for drawing from user memory.
inline constexpr DWORD D3DPT_LINELIST = 2;
inline constexpr DWORD D3DPT_TRIANGLELIST = 4;
// A strip shares vertices between neighbours: n triangles take n + 2 vertices, against 3n for a
// list.
inline constexpr DWORD D3DPT_TRIANGLESTRIP = 5;
inline constexpr D3DFORMAT D3DFMT_INDEX16 = 101;

// Texture locks.
inline constexpr DWORD D3DLOCK_READONLY = 0x10;
inline constexpr DWORD D3DLOCK_NOSYSLOCK = 0x800;
inline constexpr DWORD D3DLOCK_DISCARD = 0x2000;

struct D3DLOCKED_RECT {
  int32_t Pitch = 0;  // bytes from one row to the next
  void* pBits = nullptr;
};

}  // namespace plat
