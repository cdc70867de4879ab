#pragma once
// Area 4's launched enemies by variant, in update order (the harness finds
// objects by a field `kind`; these keep a variant).
#include <cstdint>
#include <vector>

#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "tests/harness/ObjectQueries.h"

namespace area4_test {

inline std::vector<GEnemyA04P01*> OfVariant(int32_t variant) {
  std::vector<GEnemyA04P01*> found;
  for (GEnemyA04P01* p : harness::FindObjects<GEnemyA04P01>())
    if (p->variant == variant) found.push_back(p);
  return found;
}

inline GEnemyA04P01* FirstOfVariant(int32_t variant) {
  const std::vector<GEnemyA04P01*> found = OfVariant(variant);
  return found.empty() ? nullptr : found.front();
}

}  // namespace area4_test
