#pragma once
// The handle engine code holds for the game's window.

namespace plat {
struct Window;
}  // namespace plat

using HWND = plat::Window*;
using HINSTANCE = void*;
