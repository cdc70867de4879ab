#pragma once
// The serpent that the fortress's core bottom lets out (ZolBattery.h): an
// untouchable head that rises from the core to the play plane and hunts the
// ship, firing along its heading, followed by a chain of 121 segments that
// retrace its path four frames apart. Every sixth segment is an armoured
// body that can be destroyed and fires side volleys, every sixth a joint,
// the rest are invisible links, and segment 119 is drawn as a second head
// facing backwards. Once the stage moves on from the bottom ring the
// serpent crumbles from its tail to its head.
//
// Kinds: 0 the controller (kept by the core bottom), 1 the head, 2 a
// segment, 3 the last segment, 4 the head while the serpent crumbles.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyBM02_02 : public CEnemyRender3D {
 public:
  enum Kind : int32_t { kController = 0, kHead = 1, kSegment = 2, kLastSegment = 3, kCrumblingHead = 4 };

  // Work ints.
  static constexpr int kFrame = 0;
  static constexpr int kState = 1;
  static constexpr int kIndex = 2;       // segments: 0 to 120
  static constexpr int kWrecked = 9;     // bodies: 1 once destroyed
  static constexpr int kCrumbling = 10;  // 1 once the serpent crumbles
  static constexpr int kFront = 11;      // while crumbling: segments from this index on go
  static constexpr int kBody = 12;       // 1 on the armoured bodies
  // Work floats.
  static constexpr int kHeading = 0;  // the head's, half-turns
  static constexpr int kSpeed = 1;
  static constexpr int kRollSum = 5;
  // The pose history: x, y, z, yaw, roll and pitch of the last four
  // frames, newest first, each quantity in four floats from here.
  static constexpr int kHistory = 6;
  static constexpr int kHistoryDepth = 4;

  static constexpr int32_t kSegments = 121;
  static constexpr int32_t kTailHead = 119;
  static constexpr int32_t kBodyEvery = 6;
  static constexpr int32_t kCrumbleFrom = 150;

  GEnemyBM02_02(int32_t kind, int32_t index, CEnemyGlobal* predecessor);
  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  // Controller: the core bottom; head: the controller; segment: the piece
  // in front of it.
  ObjectRef<> predecessor;

 private:
  void MoveController();
  void MoveHead();
  void HeadRise();
  void HeadHunt();
  void MoveCrumblingHead();
  void MoveSegment();
  void BodyVolley();
  void FillHistoryFrom(const CEnemyGlobal& from);
  void PushHistory();
  float& History(int quantity, int age) { return workFloat[kHistory + quantity * kHistoryDepth + age]; }
};

// The core bottom's release: the serpent's controller, with the core bottom
// as its parent.
GEnemyBM02_02* MakeSerpent(CEnemyGlobal* coreBottom);
