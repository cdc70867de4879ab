#include "game/app/GameApplication.h"

#include "engine/app/Application.h"
#include "engine/input/DxInput.h"
#include "engine/render/RenderManager.h"
#include "engine/render/SceneLighting.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/app/GameSeams.h"
#include "game/camera/Camera.h"
#include "game/combat/CombatSpawns.h"
#include "game/frontend/Achievements.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/PlayHooks.h"
#include "game/save/ReplayInputLog.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

CzetUserApplication::CzetUserApplication() {
  gEnemySystem = new CEnemySystem;
  // While the game runs, dying objects leave real bullets and effects in
  // place of the object model's markers. A spawner someone else put in
  // place (a test's recorder) stays.
  if (DefaultDeathSpawnsInPlace()) SetDeathSpawns(&GetCombatDeathSpawns());
  // A game started without the game's seams (a harness in a benchmark) gets
  // the play hooks now; hooks already in place stay.
  if (GetPlayHooks().Empty()) InstallPlayHooks();
}

CzetUserApplication::~CzetUserApplication() {
  DestroyAllObjects();
  if (&GetDeathSpawns() == &GetCombatDeathSpawns()) SetDeathSpawns(nullptr);
  delete gEnemySystem;
  gEnemySystem = nullptr;
}

int CzetUserApplication::Update(const zet::CzetDxInput* input) {
  gFrameCounter = (gFrameCounter + 1) % 256;
  // Always the live input: replay playback swaps in recorded words inside
  // the player's own update.
  PackPadBits(input);
  zet::AdvanceSkipDraw();
  if (gDebugMenuCreated == 0) {
    new CEnemyDebugMenu(zet::gApplication);
    gDebugMenuCreated += 1;
  }
  ChangeScene();
  UpdateEnemySpawner();
  // No unlock banners during replay playback or the tutorial.
  if (gGameMode == 0) AnnounceAchievements();
  // Scenes only change the fog's colour, range and density; it is always
  // linear vertex fog, and on.
  if (gFog != nullptr) gFog->SetLinearVertexFog();
  if (zet::CzetRenderManager* manager = zet::GetRenderManager()) manager->cache.SetFogEnable(1);
  UpdateObjects();
  DeleteDeadObjects();
  UpdateCameraShake();
  zet::UpdateMusic();
  FlushSoundEffectRequests();
  return 1;
}

void PackPadBits(const zet::CzetDxInput* input) {
  if (input == nullptr) {
    gPadBits = 0;
    return;
  }
  const auto on = [](int held, int32_t bit) { return held != 0 ? bit : 0; };
  int32_t bits = on(input->right[0], kPadRight) | on(input->left[0], kPadLeft) | on(input->down[0], kPadDown) |
                 on(input->up[0], kPadUp);
  for (int b = 0; b < kPadButtonCount; ++b) bits |= on(input->button[b][0], PadButton(b));
  gPadBits = bits;
}

void FlushSoundEffectRequests() {
  for (int slot = 0; slot < kSoundEffectSlots; ++slot) {
    SoundEffectRequest& request = gSoundEffectRequests[slot];
    if (request.playRequest == 0) continue;
    if (zet::CzetSound* sound = zet::gSoundEffects[slot]) {
      sound->playRequest = 1;
      sound->pan = request.pan;
    }
    request.playRequest = 0;
  }
  zet::PlayRequestedSoundEffects();
}

CEnemyDebugMenu::CEnemyDebugMenu(zet::CzetApplication* app) : application(app) {
  spriteBlock.x = 400.0f;
  spriteBlock.y = 300.0f;
  spriteBlock.scaleX = 20.0f;
  spriteBlock.scaleY = 10.0f;
  spriteBlock.z = 1.0f;
  gApplicationRef = app;
}

void CEnemyDebugMenu::Move() {
  new CFadeMask(CFadeMask::kFromBlack, 10, 0.0f, 0);
  new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);
  gReplayLog.Reset();
  gSceneRequest = kSceneOpening;
  KillObject(this);
}
