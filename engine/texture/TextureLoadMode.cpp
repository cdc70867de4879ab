/*
 * Splits a requested kind into level count and stored filter: 102 gives one level with filter 2,
 * while 2 gives eight levels with filter 2.
 */
#include "engine/texture/TextureLoadMode.h"

namespace zet {

TextureLoadMode TextureLoadModeFor(int requestedKind) {
  switch (requestedKind) {
    case 1:
      return {1, 1};
    case 102:
      return {1, 2};
    default:
      return {8, requestedKind};
  }
}

}  // namespace zet
