/*
 * Lower-cases the renderer name and searches it for known software rasteriser names, so letter
 * case and any version text around them make no difference.
 */
#include "platform/gfx/opengl/RendererName.h"

#include <cctype>
#include <string>

namespace plat {

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string name;
  for (char c : renderer) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* software :
       {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr (", "basic render driver", "gdi generic"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace plat
