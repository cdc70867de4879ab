#pragma once
// What the scene switch needs of loading: a scene's resources from the load
// tables, the sound effects once, and the way out when a scene cannot be
// built. The default does all of it; tests put a recording one in its place.
//
// Slots 0-100 are loaded by scene 0 and shared for the whole run; slots
// 101-1023 are released and refilled by every scene that loads resources.
#include <string>

class SceneLoading {
 public:
  virtual ~SceneLoading() = default;
  // Scene index 0-9: release slots 101-1023, then the block's models,
  // pattern and sprite textures, its music and its enemy map. 1 on success,
  // 0 when a texture or mesh failed (after the loader's log line). A missing
  // enemy map ends the process from here.
  virtual int LoadSceneResources(int scene) = 0;
  // Fills the sound-effect slots from the sound-effect table.
  virtual void LoadSoundEffects() = 0;
  // Ends the process after a scene failed to load: the save file is written
  // first, the file that failed is named on standard error and in the log,
  // and the exit code is kSceneLoadFailedExitCode; no device object is
  // touched on the way out (the scene may be half built). The default leaves
  // through the load-failure exit below; the callers cope with a return.
  virtual void EndAfterLoadFailure() = 0;
};

// The exit code of a game ended by a scene that could not be loaded.
constexpr int kSceneLoadFailedExitCode = 1;

// Names the asset (the game's name, e.g. "map\\enemy01.dat") that kept the
// scene from loading, for the way out to report.
void NoteSceneLoadFailure(const std::string& fileName);
// The asset last named so; empty when none was.
const std::string& SceneLoadFailure();

// The way out of the default loading's EndAfterLoadFailure once the save is
// written and the failure reported: std::_Exit in the program. The test
// programs put one in its place that fails the running test and returns, so
// no test can end its process. Null puts std::_Exit back. Returns the
// previous one.
using LoadFailureExit = void (*)(int exitCode);
LoadFailureExit SetLoadFailureExit(LoadFailureExit exit);

// The installed loading; never null.
SceneLoading& GetSceneLoading();
// Null puts the default back. Returns the previous one.
SceneLoading* SetSceneLoading(SceneLoading* loading);

// The names the game calls, through the installed loading.
int LoadSceneResources(int scene);
void LoadSoundEffects();

// Fills music slots 0, 1, 2 ... from one block of the music table (a slot
// whose track cannot be loaded gets a silent one); slots after the block's
// last entry keep their tracks. The tracks are not started.
void LoadSceneMusic(int block);

// The textures and meshes of one scene (release slots 101-1023, then the
// block's models, pattern textures and sprite textures). 1 on success, 0 at
// the first texture or mesh that fails, after its log line. The default
// loading calls it first, then the music and the enemy map.
int LoadSceneGraphics(int scene);
