#pragma once
// Finding game objects in the two object lists by class and kind, in update
// order (list A, then list B). Killed objects that the pass has not deleted
// yet are left out unless asked for.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/objects/EnemyGlobal.h"
#include "game/objects/ObjectPass.h"

namespace harness {

enum class Dead { kSkip, kInclude };

namespace detail {

// Whether an object is a T, as the test's own dynamic_cast answers it.
using IsA = bool (*)(CEnemyGlobal*);
template <class T>
bool IsAT(CEnemyGlobal* o) {
  return dynamic_cast<T*>(o) != nullptr;
}

// Whether `o` is of the asked class (`asked` names it, `isA` answers for a
// class met the first time). The whole-area runs ask after every frame of
// tens of thousands, of every object, and a failed dynamic_cast compares
// class names up the hierarchy: each answer is remembered by the two
// classes' type information (one per class in the program), in the harness
// library, which is built optimised where the tests' own code is not.
bool IsOf(CEnemyGlobal* o, const std::type_info& asked, IsA isA);

// Calls `visit(object, context)` with each object of the asked class in
// update order until it returns false.
using Visit = bool (*)(CEnemyGlobal*, void*);
void EachOf(Dead dead, const std::type_info& asked, IsA isA, Visit visit, void* context);

}  // namespace detail

// The object as a T, or null.
template <class T>
T* As(CEnemyGlobal* o) {
  if constexpr (std::is_same_v<T, CEnemyGlobal>) {
    return o;
  } else {
    return o != nullptr && detail::IsOf(o, typeid(T), &detail::IsAT<T>) ? dynamic_cast<T*>(o) : nullptr;
  }
}

// Calls `seen` with each T in update order until it returns false.
template <class T, class Seen>
void EachObject(Dead dead, Seen&& seen) {
  auto visit = [](CEnemyGlobal* o, void* context) -> bool {
    if constexpr (std::is_same_v<T, CEnemyGlobal>) {
      return (*static_cast<std::remove_reference_t<Seen>*>(context))(o);
    } else {
      return (*static_cast<std::remove_reference_t<Seen>*>(context))(dynamic_cast<T*>(o));
    }
  };
  detail::EachOf(dead, typeid(T), &detail::IsAT<T>, visit, const_cast<void*>(static_cast<const void*>(&seen)));
}

template <class T = CEnemyGlobal>
std::vector<T*> FindObjects(Dead dead = Dead::kSkip) {
  std::vector<T*> found;
  EachObject<T>(dead, [&](T* t) {
    found.push_back(t);
    return true;
  });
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
  T* first = nullptr;
  EachObject<T>(dead, [&](T* t) {
    first = t;
    return false;
  });
  return first;
}

template <HasKind T>
T* FindObject(int32_t kind, Dead dead = Dead::kSkip) {
  const std::vector<T*> found = FindObjects<T>(kind, dead);
  return found.empty() ? nullptr : found.front();
}

template <class T = CEnemyGlobal>
size_t CountObjects(Dead dead = Dead::kSkip) {
  size_t count = 0;
  EachObject<T>(dead, [&](T*) {
    ++count;
    return true;
  });
  return count;
}

template <HasKind T>
size_t CountObjects(int32_t kind, Dead dead = Dead::kSkip) {
  return FindObjects<T>(kind, dead).size();
}

// The object's most derived class as the source names it ("CFadeMask";
// classes of an unnamed namespace read "(anonymous namespace)::CName").
std::string ClassName(const CEnemyGlobal& object);
std::string ClassName(const std::type_info& type);

}  // namespace harness
