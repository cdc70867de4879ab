#include "engine/render/SceneLighting.h"

#include "engine/base/CurrentDevice.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/gfx/d3d/States.h"

namespace zet {

using namespace plat;

// --- fog ---

void FogSettings::Apply() {
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return;
  const int32_t m = mode >= 0 && mode <= 3 ? mode : 0;
  if (m == 1 || m == 2) {
    device->SetRenderState(D3DRS_FOGDENSITY, FloatBits(density));
  } else if (m == 3) {
    device->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
    device->SetRenderState(D3DRS_FOGEND, FloatBits(end));
  }
  if (kind == 1) {
    device->SetRenderState(D3DRS_FOGTABLEMODE, 0);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, static_cast<DWORD>(m));
  } else if (kind == 2) {
    device->SetRenderState(D3DRS_FOGTABLEMODE, static_cast<DWORD>(m));
    device->SetRenderState(D3DRS_FOGVERTEXMODE, 0);
  }
  device->SetRenderState(D3DRS_FOGCOLOR, colour);
}

int FogSettings::SetLinearVertexFog() {
  if (kind == 1 && mode == 3) return 1;
  kind = 1;
  mode = 3;
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return 0;
  device->SetRenderState(D3DRS_FOGTABLEMODE, 0);
  device->SetRenderState(D3DRS_FOGVERTEXMODE, 3);
  device->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
  device->SetRenderState(D3DRS_FOGEND, FloatBits(end));
  return 1;
}

int FogSettings::SetRange(float newStart, float newEnd) {
  if (start == newStart && end == newEnd) return 1;
  start = newStart;
  end = newEnd;
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return 0;
  device->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
  device->SetRenderState(D3DRS_FOGEND, FloatBits(end));
  return 1;
}

void FogSettings::SetColour(D3DCOLOR newColour) {
  if (colour == newColour) return;
  colour = newColour;
  if (IDirect3DDevice9* device = GetDevice()) device->SetRenderState(D3DRS_FOGCOLOR, colour);
}

void FogSettings::SetDensity(float newDensity) {
  if (density == newDensity) return;
  density = newDensity;
  if (IDirect3DDevice9* device = GetDevice()) device->SetRenderState(D3DRS_FOGDENSITY, FloatBits(density));
}

void FogSettings::Reset() {
  SetLinearVertexFog();
  SetColour(0xFFFFFFu);
  SetRange(0.5f, 0.8f);
  SetDensity(0.1f);
}

// --- lights ---

namespace {

bool SameColour(const D3DCOLORVALUE& c, float r, float g, float b, float a) {
  return c.r == r && c.g == g && c.b == b && c.a == a;
}

bool SameVector(const D3DVECTOR& v, float x, float y, float z) { return v.x == x && v.y == y && v.z == z; }

}  // namespace

void LightSet::Send(int index) {
  if (IDirect3DDevice9* device = GetDevice()) device->SetLight(static_cast<uint32_t>(index), &lights[index]);
}

void LightSet::SetAmbient(int index, float r, float g, float b, float a) {
  if (index < 0 || index >= count || index >= kLightCount) return;
  if (SameColour(lights[index].Ambient, r, g, b, a)) return;
  lights[index].Ambient = {r, g, b, a};
  Send(index);
}

void LightSet::SetDiffuse(int index, float r, float g, float b, float a) {
  if (index < 0 || index >= count || index >= kLightCount) return;
  if (SameColour(lights[index].Diffuse, r, g, b, a)) return;
  lights[index].Diffuse = {r, g, b, a};
  Send(index);
}

void LightSet::SetSpecular(int index, float r, float g, float b, float a) {
  if (index < 0 || index >= count || index >= kLightCount) return;
  if (SameColour(lights[index].Specular, r, g, b, a)) return;
  lights[index].Specular = {r, g, b, a};
  Send(index);
}

void LightSet::SetDirection(int index, float x, float y, float z) {
  if (index < 0 || index >= count || index >= kLightCount) return;
  if (SameVector(lights[index].Direction, x, y, z)) return;
  lights[index].Direction = {x, y, z};
  Send(index);
}

void LightSet::SetPosition(int index, float x, float y, float z) {
  if (index < 0 || index >= count || index >= kLightCount) return;
  if (SameVector(lights[index].Position, x, y, z)) return;
  lights[index].Position = {x, y, z};
  Send(index);
}

void LightSet::Reset() {
  count = kLightCount;
  for (int i = 0; i < kLightCount; ++i) {
    enabled[i] = 0;
    D3DLIGHT9& l = lights[i];
    l = D3DLIGHT9{};
    l.Type = 0;  // cleared, so the directional type below counts as a change
    l.Diffuse = {1, 1, 1, 1};
    l.Ambient = {0.2f, 0.2f, 0.2f, 1};
    l.Position = {0, 0, 0};
    l.Direction = {0, -1, 0};
    l.Range = 100;
    l.Attenuation0 = 1;
    l.Attenuation1 = 0;
    l.Attenuation2 = 0;
  }
  for (int i = 0; i < kLightCount; ++i) {
    const bool typeChanged = lights[i].Type != D3DLIGHT_DIRECTIONAL;
    lights[i].Type = D3DLIGHT_DIRECTIONAL;
    lights[i].Range = 100;
    lights[i].Falloff = 1;
    if (typeChanged) Send(i);
  }
  for (int i = 0; i < kLightCount; ++i) {
    SetDirection(i, 0, -1, 0);
    SetPosition(i, 0, 0, 0);
  }
  for (int i = 0; i < kLightCount; ++i) {
    SetAmbient(i, 0.2f, 0.2f, 0.2f, 1);
    SetDiffuse(i, 1, 1, 1, 1);
    SetSpecular(i, 0.5f, 0.5f, 0.5f, 1);
    lights[i].Attenuation0 = 1;
    lights[i].Attenuation1 = 2;
    lights[i].Attenuation2 = 3;
    Send(i);
    // Without a device the later lights keep their first values; Apply
    // sends whatever they hold once one exists.
    if (GetDevice() == nullptr) break;
  }
}

void LightSet::Apply() {
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr) return;
  for (int i = 0; i < kLightCount; ++i) {
    device->SetLight(static_cast<uint32_t>(i), &lights[i]);
    device->LightEnable(static_cast<uint32_t>(i), enabled[i] != 0);
  }
}

}  // namespace zet
