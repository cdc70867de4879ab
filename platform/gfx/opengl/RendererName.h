#pragma once
// What the name an OpenGL driver gives its renderer (GL_RENDERER) says.
#include <string_view>

namespace plat {

// True for the renderers that rasterise on the processor: Mesa's llvmpipe
// and softpipe, its older swrast and OpenSWR, and the software fallbacks of
// other systems; false for a graphics card's (and for an empty name).
bool IsSoftwareRenderer(std::string_view renderer);

}  // namespace plat
