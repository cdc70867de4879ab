#pragma once
// Owner and parent links. Every object holds one link of each kind; a link
// points at the same-kind link of the object it names, and the named link
// keeps the links that point at it in its child list, in insertion order:
// an intrusive list through the children's own sibling pointers, so
// linking and unlinking allocate nothing. Links never own anything:
// killing or deleting an object only cuts them.
#include <cstddef>
#include <cstdint>

class CEnemyGlobal;

struct ObjectLink {
  // The links that name one link, first made first.
  class Children {
   public:
    class Iterator {
     public:
      explicit Iterator(ObjectLink* at) : at_(at) {}
      ObjectLink* operator*() const { return at_; }
      Iterator& operator++() {
        at_ = at_->nextSibling;
        return *this;
      }
      bool operator==(const Iterator&) const = default;

     private:
      ObjectLink* at_;
    };
    explicit Children(const ObjectLink& of) : of_(of) {}
    Iterator begin() const { return Iterator(of_.firstChild); }
    Iterator end() const { return Iterator(nullptr); }
    bool empty() const { return of_.firstChild == nullptr; }
    size_t size() const { return of_.childCount; }

   private:
    const ObjectLink& of_;
  };

  explicit ObjectLink(CEnemyGlobal* owner) : holder(owner) {}
  ObjectLink(const ObjectLink&) = delete;
  ObjectLink& operator=(const ObjectLink&) = delete;

  // The object named by this link, or null.
  CEnemyGlobal* Named() const { return target ? target->holder : nullptr; }
  Children children() const { return Children(*this); }

  CEnemyGlobal* holder;
  ObjectLink* target = nullptr;
  // The child list of this link, and this link's place in its target's.
  ObjectLink* firstChild = nullptr;
  ObjectLink* lastChild = nullptr;
  size_t childCount = 0;
  ObjectLink* prevSibling = nullptr;
  ObjectLink* nextSibling = nullptr;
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
