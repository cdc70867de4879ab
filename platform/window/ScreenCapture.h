#pragma once
// What the display shows, for tests that check a running program from the
// outside.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The screen rectangle as 0x00RRGGBB, top row first. False when there is no
// display or the rectangle lies outside it.
bool CaptureScreen(int x, int y, int width, int height, std::vector<uint32_t>& pixels);

// Paints the screen's background one colour, so that a window shows against
// a known backdrop.
bool FillScreenBackground(uint32_t rgb);

// Asks the window with this title to close, as a window manager's close
// button does. False when there is no display or no such window.
bool RequestWindowClose(const std::string& title);

// Where the window with this title lies on the screen and how big it is, as
// the display server has it. False when there is no display or no such
// window.
bool WindowOnScreen(const std::string& title, int& x, int& y, int& width, int& height);

// Moves and sizes the window with this title from outside, as a window
// manager does when it carries out a request. False when there is no display
// or no such window.
bool PlaceWindowFromOutside(const std::string& title, int x, int y, int width, int height);

}  // namespace plat
