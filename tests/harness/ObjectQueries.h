#pragma once
// Finding game objects in the two object lists by class and kind, in update
// order (list A, then list B). Killed objects that the pass has not deleted
// yet are left out unless asked for.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/EnemyGlobal.h"
#include "game/objects/ObjectPass.h"

namespace harness {

enum class Dead { kSkip, kInclude };

template <class T = CEnemyGlobal>
std::vector<T*> FindObjects(Dead dead = Dead::kSkip) {
  std::vector<T*> found;
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list) {
      if (o == nullptr || (dead == Dead::kSkip && o->IsDead())) continue;
      if (T* t = dynamic_cast<T*>(o)) found.push_back(t);
    }
  }
  return found;
}

// Most classes keep the kind their constructor was given in a field `kind`.
template <class T>
concept HasKind = requires(const T& o) {
  { o.kind } -> std::convertible_to<int32_t>;
};

template <HasKind T>
std::vector<T*> FindObjects(int32_t kind, Dead dead = Dead::kSkip) {
  std::vector<T*> found;
  for (T* o : FindObjects<T>(dead))
    if (static_cast<int32_t>(o->kind) == kind) found.push_back(o);
  return found;
}

// The first in update order, or null.
template <class T = CEnemyGlobal>
T* FindObject(Dead dead = Dead::kSkip) {
  const std::vector<T*> found = FindObjects<T>(dead);
  return found.empty() ? nullptr : found.front();
}

template <HasKind T>
T* FindObject(int32_t kind, Dead dead = Dead::kSkip) {
  const std::vector<T*> found = FindObjects<T>(kind, dead);
  return found.empty() ? nullptr : found.front();
}

template <class T = CEnemyGlobal>
size_t CountObjects(Dead dead = Dead::kSkip) {
  return FindObjects<T>(dead).size();
}

template <HasKind T>
size_t CountObjects(int32_t kind, Dead dead = Dead::kSkip) {
  return FindObjects<T>(kind, dead).size();
}

// The object's most derived class as the source names it ("CFadeMask";
// classes of an unnamed namespace read "(anonymous namespace)::CName").
std::string ClassName(const CEnemyGlobal& object);

}  // namespace harness
