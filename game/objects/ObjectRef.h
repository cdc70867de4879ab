#pragma once
// A reference to a game object that the object does not own through a link
// (a camera's target, a lock-on sight, a weapon's target, a boss part). It
// reads null as soon as the object is deleted, so a holder that outlives its
// target finds out instead of touching freed memory. A killed object is
// still there until the end of the pass: use Live() to skip it as well.
//
// Each object keeps the references to it in an intrusive list; adding,
// dropping and deleting cost no allocation.

class CEnemyGlobal;

class ObjectRefBase {
 public:
  ObjectRefBase() = default;
  ObjectRefBase(const ObjectRefBase& other) { Attach(other.target_); }
  ObjectRefBase& operator=(const ObjectRefBase& other) {
    if (this != &other) Reset(other.target_);
    return *this;
  }
  ~ObjectRefBase() { Detach(); }

  void Reset(CEnemyGlobal* object = nullptr) {
    if (object == target_) return;
    Detach();
    Attach(object);
  }
  CEnemyGlobal* Object() const { return target_; }
  // Null when deleted or already killed this frame.
  CEnemyGlobal* LiveObject() const;

 private:
  friend class CEnemyGlobal;
  void Attach(CEnemyGlobal* object);
  void Detach();

  CEnemyGlobal* target_ = nullptr;
  ObjectRefBase* prev_ = nullptr;
  ObjectRefBase* next_ = nullptr;
};

template <class T = CEnemyGlobal>
class ObjectRef : public ObjectRefBase {
 public:
  ObjectRef() = default;
  explicit ObjectRef(T* object) { Reset(object); }
  ObjectRef& operator=(T* object) {
    Reset(object);
    return *this;
  }
  T* Get() const { return static_cast<T*>(Object()); }
  T* Live() const { return static_cast<T*>(LiveObject()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Object() != nullptr; }
};
