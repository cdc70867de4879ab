#pragma once
// The window's size as the X server has it. SDL takes a full-screen request
// for done: where no window manager carries it out (a bare X server), the
// window keeps its size while SDL reports the desktop's, and even sends size
// events with the desktop's figures.
#include <SDL.h>

namespace plat {

// Has SDL pass on the X server's own events, whose ConfigureNotify carries
// every change of a window's size (SDL leaves out a change to the size it
// already believed the window had).
void ReceiveX11Events();

// The window's size on the X server; false when it is no X window (SDL's
// figures are then the ones to use) or the server does not answer.
bool QueryX11WindowSize(SDL_Window* window, int& width, int& height);

// True when the event is the X server telling this window's new size.
bool X11SizeEvent(const SDL_Event& event, SDL_Window* window, int& width, int& height);

}  // namespace plat
