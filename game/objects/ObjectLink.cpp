#include "game/objects/ObjectLink.h"

#include <cassert>

#include "game/objects/EnemyGlobal.h"

namespace {

// True when `from` or any object above it in the chain of `which` links
// is `object`.
bool ChainReaches(const CEnemyGlobal* from, const CEnemyGlobal* object, ObjectLink CEnemyGlobal::*which) {
  for (const CEnemyGlobal* o = from; o != nullptr; o = (o->*which).Named()) {
    if (o == object) return true;
  }
  return false;
}

void Link(ObjectLink& link, ObjectLink& target) {
  if (link.target != nullptr) RemoveChildLink(&link, link.target);
  link.target = &target;
  target.children.push_back(&link);
}

}  // namespace

bool SetOwner(CEnemyGlobal* owner, CEnemyGlobal* object, int32_t updateMode) {
  if (owner == nullptr || object == nullptr || ChainReaches(owner, object, &CEnemyGlobal::ownerLink)) {
    assert(!"SetOwner: null object or owner loop");
    return false;
  }
  Link(object->ownerLink, owner->ownerLink);
  object->updateMode = updateMode;
  return true;
}

bool SetParent(CEnemyGlobal* object, CEnemyGlobal* parent) {
  if (parent == nullptr || object == nullptr || ChainReaches(parent, object, &CEnemyGlobal::parentLink)) {
    assert(!"SetParent: null object or parent loop");
    return false;
  }
  Link(object->parentLink, parent->parentLink);
  return true;
}

void DetachFromParent(CEnemyGlobal* object) {
  if (object->parentLink.target != nullptr) RemoveChildLink(&object->parentLink, object->parentLink.target);
}

CEnemyGlobal* GetParent(const CEnemyGlobal* object) { return object->parentLink.Named(); }
CEnemyGlobal* GetOwner(const CEnemyGlobal* object) { return object->ownerLink.Named(); }

void KillObject(CEnemyGlobal* object) {
  object->dead = 1;
  for (ObjectLink* link : {&object->ownerLink, &object->parentLink}) {
    if (link->target != nullptr) RemoveChildLink(link, link->target);
    ClearChildLinks(link);
  }
}

void RemoveChildLink(ObjectLink* link, ObjectLink* target) {
  for (auto it = target->children.begin(); it != target->children.end(); ++it) {
    if (*it == link) {
      link->target = nullptr;
      target->children.erase(it);
      return;
    }
  }
}

void ClearChildLinks(ObjectLink* link) {
  for (ObjectLink* child : link->children) child->target = nullptr;
  link->children.clear();
}

void DestroyLink(ObjectLink* link) {
  ClearChildLinks(link);
  if (link->target != nullptr) RemoveChildLink(link, link->target);
  link->target = nullptr;
}

CEnemyGlobal* GetRootOwner(CEnemyGlobal* object) {
  const ObjectLink* link = &object->ownerLink;
  while (link->target != nullptr) link = link->target;
  return link->holder;
}
