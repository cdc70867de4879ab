/*
 * Holds the one table of hooks, built empty on first use.
 */
#include "game/objects/PlayHooks.h"

PlayHooks& GetPlayHooks() {
  static PlayHooks hooks;
  return hooks;
}
