#pragma once
// The game's whole frame (CzetUserApplication::Update: the scene switch, the
// spawner, the object pass, the camera shake, the sounds) run headless for
// tests and benchmarks: no window, no device, no sound card, no files.
//
//   harness::GameHarness game({.settings = {{"EFFECT_SIMPLE", 1}}});
//   auto* dummy = new SomeEnemy(...);
//   game.HoldPad(PadButton(0));
//   game.Step(30);
//   EXPECT_EQ(harness::CountObjects<SomeBullet>(3), 5u);
//   EXPECT_EQ(game.SoundCount(kSeExplode3), 1);
//
// Construction gives a fresh game state, the game system, scene 0 (sound
// slots that record what they play), and unless told otherwise a game
// started as the title starts one: StartGame into an area whose controller
// is the test's (none by default) with an empty enemy map, the furniture of
// play, the player and a fixed camera; or the playback of a replay file.
// No resources are loaded: models and sprites are their slots, unfilled.
// Both random generators start at known states after the setup. Nothing has
// run yet: frame 1 is the first Step.
//
// Every seam the harness takes (draw sink, scene loading, scene makers,
// settings and their engine hooks, save header) is put back by the
// destructor, which also deletes every object; a construction that throws
// (a setting's key unknown, a maker that throws) puts them back itself. One
// harness at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/scenes/Scenes.h"
#include "platform/gfx/d3d/D3dxMath.h"
#include "tests/harness/ObjectQueries.h"
#include "tests/harness/PadScript.h"
#include "tests/harness/StateDigest.h"

class CEnemyGlobal;
class CEnemyPlayer;
class CzetUserApplication;
class SceneLoading;

namespace zet {
class CzetDxInput;
}

namespace harness {

enum class DrawMode {
  kRecord,  // every request of the last frame is kept (Draws())
  kDrop,    // requests are counted only, for long runs and benchmarks
};

enum class CameraMode {
  kFixed,  // no camera object; the view stays at the play framing's first preset
  kPlay,   // the play camera StartGame makes
};

struct HarnessOptions {
  bool startGame = true;   // false: the game system and scene 0 only
  int32_t difficulty = 1;  // 0 easy, 1 normal, 2 hard
  int32_t area = 1;        // StartGame's start area: 1 to 5, or 0 for a full game from area 1
  int32_t type = 0;        // rules type: 0 ORIGINAL, 1 APPENDIX
  uint8_t returnShot = 0;  // destroyed enemies fire back
  // 0-99: the game plays this replay back from the user's replay folder, as
  // the title starts one (difficulty, type, return shot and keys from the
  // file); the area and rules above are then not used. -1: a new game.
  int32_t playback = -1;
  // The started area's controller, made as the scene switch makes it; null
  // leaves the area without one.
  SceneControllerMaker playScene = nullptr;
  // Every area's enemy factory; null leaves the map's ids making nothing.
  // The map itself starts empty: a test fills gEnemyMap (or loads a map)
  // after making the harness.
  EnemyFactoryMaker enemyFactory = nullptr;
  // Scenes besides the areas whose controller the game's own maker makes
  // (GameSceneMakers): {kSceneEnding, kSceneAfterGame} lets a full game
  // play on through the ending into the after-game flow. Any other scene
  // is switched to without a controller.
  std::vector<int32_t> gameScenes = {};
  CameraMode camera = CameraMode::kFixed;
  DrawMode draw = DrawMode::kRecord;
  // The ship cannot be hit (it stays invincible from frame to frame): for
  // runs that must reach an area's end whatever comes at the ship. Only the
  // harness has this; nothing in the game reaches it.
  bool shipCannotBeHit = false;
  uint32_t gameRandom = 1;  // generator states once the setup is done
  uint32_t cosmeticRandom = 1;
  // Settings by their key in "KorvanthSecond.ini" ("EFFECT_SIMPLE",
  // "FIGHTER", "BLADE_MOTION_STOP" ...), over the built-in defaults.
  std::vector<std::pair<std::string, int32_t>> settings = {};
};

enum class DrawKind { kSprite, kModel, kModelWithMatrix, kBillboard, kCollisionBox };

struct DrawRecord {
  DrawKind kind;
  int32_t slot;            // model or sprite slot; a billboard's pattern texture slot; -1 when none
  int32_t form;            // a billboard's zet::BillboardForm, else 0
  int32_t blendMode;       // 0 for collision boxes
  plat::Vector3 position;  // sprites: layout x, y and depth
  // Sprites only: the cell and the scale it is drawn at.
  int32_t cell = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
};

struct SoundRecord {
  int64_t frame;
  int32_t slot;  // a SoundEffect
  int32_t pan;
  bool operator==(const SoundRecord&) const = default;
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Runs whole frames, each with its pad word from the script.
  void Step(int64_t frames = 1);
  // Frames run so far; the frame Step runs next is Frame() + 1.
  int64_t Frame() const { return frame_; }

  // The pad word from the next frame on, until changed.
  void HoldPad(int32_t padBits);
  // Replaces the script; its frames count from the harness's start.
  void SetPadScript(PadScript script) { pad_ = std::move(script); }
  const PadScript& Pad() const { return pad_; }

  // A setting by its key, from now on.
  void SetSetting(const std::string& key, int32_t value);
  // The pad bit of the button that the key mapping gives an action
  // ("FIGHTER", "ARMER", "SP_ATK", "SP_SYNC", "PAUSE").
  static int32_t MappedButton(const std::string& action);

  void SetGameRandom(uint32_t state);
  void SetCosmeticRandom(uint32_t state);

  // The last frame's draw requests, in the order they were made (kRecord).
  const std::vector<DrawRecord>& Draws() const { return draws_; }
  int DrawCount(DrawKind kind) const;
  int64_t TotalDraws() const { return totalDraws_; }  // every request since the start

  // Every sound effect played since the start, once per slot and frame, with
  // the pan of its last request.
  const std::vector<SoundRecord>& Sounds() const { return sounds_; }
  int SoundCount(int32_t slot) const;

  // Scenes loaded and controllers made since the start: "resources 1",
  // "sound effects", "load failure".
  const std::vector<std::string>& SceneLog() const { return sceneLog_; }

  // The digest at this frame; its run word folds every frame since the
  // start (RunningHash), over the objects the filter counts, and its totals
  // (RunTotals) count every frame since the harness stood up.
  StateDigest Digest() const;
  void SetRunningHashFilter(RunningHash::Filter counts, RunningHash::Fields fields) {
    running_.SetFilter(std::move(counts), fields);
  }

 private:
  class Sink;
  class Loading;
  class RecordingSound;

  // The constructor's work once the guard is taken, and the destructor's,
  // which also undoes a construction that threw half way.
  void StandUp();
  void PutBack();

  HarnessOptions options_;
  int64_t frame_ = 0;
  PadScript pad_;
  std::vector<DrawRecord> draws_;
  int64_t totalDraws_ = 0;
  std::vector<SoundRecord> sounds_;
  std::vector<std::string> sceneLog_;
  RunningHash running_;
  // The run's totals but the items still there, which Digest() adds; the
  // destroyed by type, named when a digest is taken.
  RunTotals totals_;
  std::unordered_map<const std::type_info*, int64_t> destroyed_;
  int32_t lastScore_ = 0;
  static void OnDeletion(const CEnemyGlobal& object);

  std::unique_ptr<Sink> sink_;
  std::unique_ptr<Loading> loading_;
  std::unique_ptr<zet::CzetDxInput> input_;
  std::unique_ptr<CzetUserApplication> application_;

  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Puts the started game's ship into play at once, at (x, 0, z), past its
// entry flight and with the invincibility given (0: it can be hit in the
// next frame).
CEnemyPlayer* ShipInPlay(float x, float z, int32_t invincibility = 0);

}  // namespace harness
