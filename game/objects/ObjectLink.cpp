#include "game/objects/ObjectLink.h"

#include <cassert>
#include <initializer_list>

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
  link.prevSibling = target.lastChild;
  link.nextSibling = nullptr;
  (target.lastChild != nullptr ? target.lastChild->nextSibling : target.firstChild) = &link;
  target.lastChild = &link;
  ++target.childCount;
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

// A link is in its target's child list, and only there.
void RemoveChildLink(ObjectLink* link, ObjectLink* target) {
  if (link->target != target) return;
  (link->prevSibling != nullptr ? link->prevSibling->nextSibling : target->firstChild) = link->nextSibling;
  (link->nextSibling != nullptr ? link->nextSibling->prevSibling : target->lastChild) = link->prevSibling;
  --target->childCount;
  link->target = nullptr;
  link->prevSibling = link->nextSibling = nullptr;
}

void ClearChildLinks(ObjectLink* link) {
  for (ObjectLink* child = link->firstChild; child != nullptr;) {
    ObjectLink* next = child->nextSibling;
    child->target = nullptr;
    child->prevSibling = child->nextSibling = nullptr;
    child = next;
  }
  link->firstChild = link->lastChild = nullptr;
  link->childCount = 0;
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
