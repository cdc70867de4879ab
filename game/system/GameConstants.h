#pragma once
// The numbers the whole game shares, each defined once.
#include <cstdint>

#include "platform/gfx/d3d/D3dxMath.h"

// Pi as the game computes its angles: a half-turn is 3.141592 (as a float,
// 3.14159203), which every motion and table in half-turns is made with.
inline constexpr float kPi = 3.141592f;
// A quarter-turn and a full turn: kPi halved and doubled, which is exact in
// a float (1.570796 and 6.283184 to the bit).
inline constexpr float kQuarterTurn = kPi / 2.0f;
inline constexpr float kFullTurn = kPi * 2.0f;
// Pi to the float's own precision (3.14159274): the cameras, the spread of a
// dying object's items and the status display's glow turn by this one.
inline constexpr float kFloatPi = 3.14159265f;
// Pi written to five places (3.14159): the turns of area 1's turret carrier
// and the gunship's attitude at the end of its half-loop.
inline constexpr float kShortPi = 3.14159f;

// The camera's eye before any camera moves it: above and a little behind
// the origin, which it looks at.
inline constexpr plat::Vector3 kDefaultEye{0.0f, 18.0f, -2.0f};

// Areas 1 to 5, the scenes from kSceneArea1 on.
inline constexpr int32_t kAreaCount = 5;
