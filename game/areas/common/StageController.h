#pragma once
// The stage controller's base: what every area's script is built on. An
// area's controller (CBGArea001, CBGArea002, ...) derives from it, is made
// by its scene's maker, and writes its frame-counted script in Script().
// The base runs the frame around the script:
//
//   1. the scene guard: a controller whose scene is no longer current
//      removes itself and does nothing more (no script, no view);
//   2. Script(), the area's phases (gStagePhase) and sub-states;
//   3. the view: the world matrix built from the stage view blend
//      (contract/StageView.h), which every scenery object hangs below, and,
//      when the area asks for it, the controller's yaw (scenery that copies
//      its parent's rotation turns with it).
//
// It keeps what the script and its scenery share, in the work data of the
// common object record by the family's convention: the frame counter (work
// int 0), the sub-state (work int 1), the rate of the eased blends (work
// float 0) and the scenery's drift a frame (work floats 14 to 16), behind
// typed accessors; other objects move the script on through signals, and
// nobody writes a stage's work slots.
//
// At the area's end HandOver requests the next scene of a full game (or
// shows the game-over caption of a game of one area); after the last area
// it leads to the ending.
#include <cstdint>

#include "game/areas/contract/Objects.h"
#include "game/areas/contract/StageView.h"

// What another object tells the stage. Each moves the script on by one
// sub-state unless the area's controller says otherwise (OnSignal).
enum class StageSignal : int32_t {
  kSetPieceDone,   // a set piece the script waits on has played out (a launch, a fortress part, a platform settling)
  kMidBossPhase,   // a mid-boss's fight has moved on a stage (a pair of its parts is beaten)
  kMidBossDone,    // a mid-boss's fight is over
  kBossPhase,      // a boss's fight has moved on a stage (a phase begins, its body is beaten)
  kBossDown,       // a boss's fight is over and its end has played out: the area may close
  kScrollStopped,  // a scroll master has brought the scenery to rest
};

// Where a scenery piece that carries a boss stands, as the stage publishes
// it for the boss: its x, and the height the boss rides at.
struct PlatformPose {
  float x = 0.0f;
  float height = 0.0f;
};

class CStageController : public CEnemyRender3D {
 public:
  // The controller's own yaw each frame.
  enum class ViewYaw {
    kBlended,  // the view's blended yaw (StageViewYaw): scenery that follows its parent's rotation turns with it
    kKept,     // left as it is: only the matrix turns the scenery
  };

  // For the stand-ins that take a stage's place on the combat bench and in
  // tests: no set-up, no scene; such a stand-in writes its own Move.
  struct StandIn {};

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override {
    words.Add(platform_.x);
    words.Add(platform_.height);
  }

  // The typed face of the record's work data. The script writes them; other
  // objects read them, and move the script on only through Signal.
  int32_t& Counter() { return workInt[kCounterSlot]; }
  int32_t Counter() const { return workInt[kCounterSlot]; }
  int32_t& SubState() { return workInt[kSubStateSlot]; }
  int32_t SubState() const { return workInt[kSubStateSlot]; }
  float& BlendRate() { return workFloat[kBlendRateSlot]; }
  // The drift a frame that the scenery (and a scroll master) add to their
  // places; a scroll master may brake it.
  float& ScrollX() { return workFloat[kScrollSlot]; }
  float& ScrollY() { return workFloat[kScrollSlot + 1]; }
  float& ScrollZ() { return workFloat[kScrollSlot + 2]; }
  plat::Vector3 Scroll() const {
    return {workFloat[kScrollSlot], workFloat[kScrollSlot + 1], workFloat[kScrollSlot + 2]};
  }
  const PlatformPose& Platform() const { return platform_; }

  // Moves the script on (OnSignal says how).
  void Signal(StageSignal signal) { OnSignal(signal); }
  // The carrying piece publishes where it stands, every frame.
  void SetPlatformPose(const PlatformPose& pose) { platform_ = pose; }

  // True for a full game, false for a game of one area from the area
  // select (and with no game at all).
  static bool IsFullGame();

 protected:
  // Work data of the record; areas add their own from the slots left free.
  static constexpr int kCounterSlot = 0;    // int
  static constexpr int kSubStateSlot = 1;   // int
  static constexpr int kBlendRateSlot = 0;  // float
  static constexpr int kScrollSlot = 14;    // floats 14 to 16

  static constexpr int32_t kKeepHighestArea = -1;

  // The standard set-up of a stage: at the origin, scale 1, the stage phase
  // and view reset (ResetStagePhase), out of the target list, blocking the
  // ship's shots and blasts and harming by contact, drawn with the
  // placeholder model. Runs in `scene` only.
  CStageController(int32_t scene, ViewYaw yaw);
  explicit CStageController(StandIn);

  // The area's script, one frame of it.
  virtual void Script() {}
  // What a signal does: one sub-state on, unless the area's controller
  // says otherwise.
  virtual void OnSignal(StageSignal signal);

  // One frame of an eased blend of the view's weight, at the controller's
  // blend rate; true in the frame it ends.
  bool Blend(const EasedBlend& blend);
  // The world matrix from the view (and the yaw, by ViewYaw), drawn with it.
  void BuildView();

  // The area's end. A full game requests `nextScene`, raises the save's
  // highest area to `highestArea` (kKeepHighestArea leaves it) and flashes
  // the screen white; a game of one area shows the game-over caption, which
  // requests the after-game scene itself. Returns true when the next scene
  // is requested.
  //
  // After the last area `nextScene` is the ending, which only a full game
  // in normal play reaches: none of the game's objects follow it there
  // (no flash); a replay and a game of one area stop the ship, when there
  // is one, under the caption.
  bool HandOver(int32_t nextScene, int32_t highestArea);

  int32_t Scene() const { return scene_; }

 private:
  int32_t scene_ = -1;
  ViewYaw yaw_ = ViewYaw::kKept;
  PlatformPose platform_;
};

// The stage controller an object hangs below: the top of its parent chain
// (the object itself when it has no parent) when that is a stage
// controller, else null.
CStageController* StageOf(CEnemyGlobal* object);
const CStageController* StageOf(const CEnemyGlobal* object);
// The stage controller of the running scene, for what the enemy map makes
// (it hangs below nothing): the last one made for a scene, while it lives;
// never a stand-in. Null when there is none.
CStageController* RunningStage();

// The enemy map's scrolling (gMapScrollEnabled), which a stage, a mid-boss
// or a boss stops while it fights and starts again.
void StopMapScroll();
void StartMapScroll();
