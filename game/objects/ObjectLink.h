#pragma once
// Owner and parent links. Every object holds one link of each kind; a link
// points at the same-kind link of the object it names, and the named link
// keeps the links that point at it in its child list, in insertion order.
// Links never own anything: killing or deleting an object only cuts them.
#include <cstdint>
#include <list>

#include "game/system/PooledAllocator.h"

class CEnemyGlobal;

struct ObjectLink {
  using ChildList = std::list<ObjectLink*, PooledAllocator<ObjectLink*>>;

  explicit ObjectLink(CEnemyGlobal* owner) : holder(owner) {}
  ObjectLink(const ObjectLink&) = delete;
  ObjectLink& operator=(const ObjectLink&) = delete;

  // The object named by this link, or null.
  CEnemyGlobal* Named() const { return target ? target->holder : nullptr; }

  CEnemyGlobal* holder;
  ObjectLink* target = nullptr;
  ChildList children;
};

// Each refuses (returns false, asserts in debug builds) a null object or a
// link that would close a loop: the root-owner walk of every pass would
// never end.
bool SetOwner(CEnemyGlobal* owner, CEnemyGlobal* object, int32_t updateMode);
bool SetParent(CEnemyGlobal* object, CEnemyGlobal* parent);
void DetachFromParent(CEnemyGlobal* object);
CEnemyGlobal* GetParent(const CEnemyGlobal* object);
CEnemyGlobal* GetOwner(const CEnemyGlobal* object);

// Marks the object dead and cuts its links both ways; the object pass
// deletes it at the end of the frame. Safe to call twice.
void KillObject(CEnemyGlobal* object);

void RemoveChildLink(ObjectLink* link, ObjectLink* target);
void ClearChildLinks(ObjectLink* link);
void DestroyLink(ObjectLink* link);

// The top of the owner chain; the object itself when it has no owner.
CEnemyGlobal* GetRootOwner(CEnemyGlobal* object);
