/*
 * Looks at and acts on the X display as a separate client, apart from the window code that a
 * program itself runs. Each function opens a connection of its own and closes it before returning,
 * except the background painter, which keeps one open. The functions that work on a window find it
 * by title among the root's direct children, and finish their requests with a sync or a query that
 * waits for the server.
 */
#include "platform/window/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace plat {

bool CaptureScreen(int x, int y, int width, int height, std::vector<uint32_t>& pixels) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  bool ok = false;
  if (image != nullptr) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const unsigned long p = XGetPixel(image, col, row);
        // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: a pixel
        // 0x00D4E6FF splits into D4, E6 and FF and is packed again as the same number.
        const uint32_t r = static_cast<uint32_t>((p & image->red_mask) >> 16) & 0xFF;
        const uint32_t g = static_cast<uint32_t>((p & image->green_mask) >> 8) & 0xFF;
        const uint32_t b = static_cast<uint32_t>(p & image->blue_mask) & 0xFF;
        pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)] =
            (r << 16) | (g << 8) | b;
      }
    }
    XDestroyImage(image);
    ok = true;
  }
  XCloseDisplay(display);
  return ok;
}

bool FillScreenBackground(uint32_t rgb) {
  // Stays connected: a test server resets the screen when its last client
  // leaves.
  static Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window root = DefaultRootWindow(display);
  // Setting the background changes no pixel yet; XClearWindow then repaints the root with it, and
  // XSync waits until the server has done both.
  XSetWindowBackground(display, root, rgb);
  XClearWindow(display, root);
  XSync(display, False);
  return true;
}

namespace {

// Without a window manager the program's window is a child of the root.
Window FindTopWindow(Display* display, const std::string& title) {
  // The title must match in full. XQueryTree lists children from the bottom of the stack upwards
  // and the loop stops at the first match, so of two windows with one title the lower is taken.
  // The names and the child list belong to Xlib's allocator and go back through XFree.
  Window root = 0, parent = 0, target = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && target == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
        if (title == name) target = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  return target;
}

}  // namespace

bool RequestWindowClose(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window target = FindTopWindow(display, title);
  if (target != 0) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 has the data read as longs: the protocol atom first, then the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &event);
    // Waits for the server to take the event before the connection closes.
    XSync(display, False);
  }
  XCloseDisplay(display);
  return target != 0;
}

bool WindowOnScreen(const std::string& title, int& x, int& y, int& width, int& height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window target = FindTopWindow(display, title);
  XWindowAttributes attributes;
  Window child = 0;
  // The attributes give a position relative to the parent window, so the window's own origin (0,
  // 0) is translated into root coordinates instead.
  const bool found = target != 0 && XGetWindowAttributes(display, target, &attributes) != 0 &&
                     XTranslateCoordinates(display, target, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
  if (found) {
    width = attributes.width;
    height = attributes.height;
  }
  XCloseDisplay(display);
  return found;
}

bool PlaceWindowFromOutside(const std::string& title, int x, int y, int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window target = FindTopWindow(display, title);
  if (target != 0) {
    XMoveResizeWindow(display, target, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
  }
  XCloseDisplay(display);
  return target != 0;
}

}  // namespace plat
