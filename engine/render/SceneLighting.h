#pragma once
// The fog and the eight lights as the scene sets them. Each setter keeps the
// values and talks to the device only when something changed (fog every
// frame, light controllers every frame would otherwise flood it); Apply sends
// everything again after a device reset.
#include <array>
#include <cstdint>

#include "platform/gfx/d3d/Types.h"

namespace zet {

class FogSettings {
 public:
  plat::D3DCOLOR colour = 0;
  float start = 0.0f;  // linear fog
  float end = 0.0f;
  float density = 0.0f;  // exponential fog
  int32_t kind = 0;      // 1 vertex fog, 2 table (pixel) fog
  int32_t mode = 0;      // 0 none, 1 exp, 2 exp squared, 3 linear

  void Apply();
  // 1, or 0 when there is no device to switch.
  int SetLinearVertexFog();
  int SetRange(float newStart, float newEnd);
  // Store the value and send it when it changed and a device exists.
  void SetColour(plat::D3DCOLOR newColour);
  void SetDensity(float newDensity);
  void Reset();
};

class LightSet {
 public:
  static constexpr int kLightCount = 8;

  int32_t count = kLightCount;
  std::array<plat::D3DLIGHT9, kLightCount> lights{};
  std::array<int32_t, kLightCount> enabled{};

  // An index at or above the count is ignored.
  void SetAmbient(int index, float r, float g, float b, float a);
  void SetDiffuse(int index, float r, float g, float b, float a);
  void SetSpecular(int index, float r, float g, float b, float a);
  void SetDirection(int index, float x, float y, float z);
  void SetPosition(int index, float x, float y, float z);
  void Reset();
  void Apply();

 private:
  void Send(int index);
};

}  // namespace zet
