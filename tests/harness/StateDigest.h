#pragma once
// A short record of a running game at the end of a frame, for the replay
// regression runs: two runs of the same input must give the same digest at
// every checkpoint. One text line, stable from build to build:
//
//   frame 600 score 1200 ships 3 gauge 24800 random 0x2f8a1c3b player 0 0 -6.5 motion 0x5d1e...
//   run 0x93c0... | CEnemyPlayer 1, CFadeMask 1 | given 1200 | items 0:3 1:8 | sounds 2:14 6:40
//   | destroyed GEnemyS001 4, GEnemyS002 1 | paths CEnemyPlayer 5c1e07a2, CFadeMask 0b33d911, ...
//
// Positions are printed with nine significant digits, enough to tell every
// float apart, so a drift in the last bit shows. The motion word is a hash
// of every live object's class, position and velocities, in the order the
// object pass runs them: a drift in the last bit of any object shows too.
// The run word is every frame's state folded together since the start (see
// RunningHash): a difference that heals before the checkpoint still shows.
// After the live objects by class come the run's totals since the start
// (RunTotals; a harness's digest has them, a bare TakeStateDigest none), so
// what came and went between two checkpoints still counts: the score given,
// the items made by kind, the sounds played by slot and the objects
// destroyed by class ("none" for an empty list). Last, the path of each
// class since the start (RunningHash::Paths): a word for every class that
// has had an object live, folded every frame from its objects' places and
// velocities, so that a line whose motion or run word moved also names the
// classes that moved.
//
// The lines are read back (ParseDigestLine) to name what differs between a
// kept line and a run's (DigestDifferences); a line kept before the totals
// were written compares on the fields it has.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class CEnemyGlobal;

namespace harness {

// What a run gave and made since its start, counted every frame by the
// harness (GameHarness::Digest):
//   given      the sum of the score's rises from frame to frame (a
//              continue's reset to 0 takes nothing off)
//   items      gauge items (CEnemyItem) made, by item kind: those the pass
//              deleted and those still there (kind 10, the burst that turns
//              into eight in its first frame, counts as well as its eight)
//   sounds     sound effects played, by slot, once a slot a frame (as
//              GameHarness::Sounds records them)
//   destroyed  objects destroyed, by class: those the pass deletes with
//              their life at 0 or below, which is how the pass's death check
//              takes an object whatever its destruction class leaves (an
//              enemy shot down, an enemy bullet shot down or cleared, a
//              boss's life gauge, which mirrors its boss's life).
//              An object that leaves the field, runs out its time, dies
//              with its parent or owner or goes in a whole-field clear
//              keeps its life and is not counted; nor is a hit-box child at
//              life 0 (kDestroyLivesOn), which lives on until its parent
//              goes.
struct RunTotals {
  int64_t scoreGiven = 0;
  std::map<int32_t, int64_t> items;   // by item kind
  std::map<int32_t, int64_t> sounds;  // by sound slot
  std::map<std::string, int64_t> destroyed;
  bool operator==(const RunTotals&) const = default;
};

struct StateDigest {
  int64_t frame = 0;  // frames run since the start
  int32_t score = 0;
  int32_t ships = 0;
  int32_t gauge = 0;
  uint32_t gameRandom = 0;  // the gameplay generator's state
  bool hasPlayer = false;
  float playerX = 0.0f, playerY = 0.0f, playerZ = 0.0f;
  uint64_t motion = 0;                 // hash of every live object's class, position and velocities
  uint64_t running = 0;                // every frame's state hash folded since the start
  std::map<std::string, int> objects;  // count of live objects by class name
  bool hasTotals = false;
  RunTotals totals;
  bool hasPaths = false;
  std::map<std::string, uint32_t> paths;  // each class's path since the start, by class name

  std::string Line() const;
  bool operator==(const StateDigest&) const = default;
};

// Reads a line Line() wrote (with or without the totals) back into `digest`;
// false when the text is not such a line.
bool ParseDigestLine(const std::string& line, StateDigest& digest);

// Each field that differs, "score: expected 1200, actual 1210", in the
// line's order: the frame, score, ships, gauge, random, the player's x, y
// and z, motion, run, each class's live count ("live CEnemyItem"), then the
// totals (given, "items of kind 0", "sounds of slot 6", "destroyed
// GEnemyS001"), then each class's path ("path of GEnemyS001"). A count, a
// total or a path one side lacks reads "none". The totals and the paths are
// compared only when both lines have them.
std::vector<std::string> DigestDifferences(const StateDigest& expected, const StateDigest& actual);

// The motion word over these objects, in this order (a digest that leaves
// some objects out computes it again over the rest).
uint64_t MotionHash(const std::vector<CEnemyGlobal*>& objects);

// The digest of the game as it stands; `frame` is the caller's frame count
// (the game only keeps its own modulo 256).
StateDigest TakeStateDigest(int64_t frame);

// Every frame's whole state folded into one word: the frame, score, ships,
// gauge, the gameplay generator, the ship's place, and of every live object
// in pass order its class, position, velocities, life, angular velocities,
// all its work ints and floats and the typed state its class keeps
// besides (CEnemyGlobal::AddOwnState: a boss's counts and phases, a kind it
// rewrites). Folded after every frame of a run, it makes a
// difference that comes and goes between two checkpoints fail the run all
// the same.
class RunningHash {
 public:
  // Objects for which `counts` says false are left out (what only shows on
  // the screen, in runs that compare playing with watching). Empty: all.
  using Filter = std::function<bool(const CEnemyGlobal&)>;
  enum class Fields {
    kAll,     // the whole object record above
    kMotion,  // only class, position, velocities and life: what plays the same
              // under another camera (looks keep camera-facing edges in
              // their work fields)
  };

  void SetFilter(Filter counts, Fields fields) {
    counts_ = std::move(counts);
    fields_ = fields;
  }
  void Fold(int64_t frame);
  uint64_t Value() const { return value_; }
  // Of every class that had an object counted since the start, its objects'
  // places and velocities (whatever the fields), frame after frame, in pass
  // order, folded into a word: a drift of one kind of object moves its own
  // class's word, whichever objects were live at the checkpoint.
  std::map<std::string, uint32_t> Paths() const;

 private:
  struct ClassPath {
    uint64_t classHash;
    uint64_t path;
  };
  Filter counts_;
  Fields fields_ = Fields::kAll;
  uint64_t value_ = 0;
  std::unordered_map<const std::type_info*, ClassPath> classes_;
};

}  // namespace harness
