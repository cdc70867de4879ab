#pragma once
// Root of every game object and of the game system: only the virtual table,
// whose one operation is the deleting destructor.

class CEnemyBase {
 public:
  CEnemyBase() = default;
  CEnemyBase(const CEnemyBase&) = delete;
  CEnemyBase& operator=(const CEnemyBase&) = delete;
  virtual ~CEnemyBase() = default;
};
