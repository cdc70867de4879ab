#include "tests/harness/GameHarness.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/base/GameHooks.h"
#include "engine/input/DxInput.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/Render3DObject.h"
#include "engine/sound/Sound.h"
#include "engine/texture/Texture.h"
#include "game/app/GameApplication.h"
#include "game/app/GameSeams.h"
#include "game/app/GameReset.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyItem.h"
#include "game/frontend/StartGame.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneTables.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace harness {

namespace {

int32_t SlotOf(const void* slot, const void* first, size_t size, int count) {
  const auto* p = static_cast<const unsigned char*>(slot);
  const auto* base = static_cast<const unsigned char*>(first);
  if (p < base || p >= base + size * static_cast<size_t>(count)) return -1;
  return static_cast<int32_t>(static_cast<size_t>(p - base) / size);
}

int32_t PatternSlotOf(const zet::CzetTexture* texture) {
  if (texture == nullptr || !zet::gPatternTextures.Made()) return -1;
  return SlotOf(texture, &zet::gPatternTextures[0], sizeof(zet::CzetTexture),
                static_cast<int>(zet::TextureSlots::kCount));
}

// Index of a key in one of the two settings tables, or -1.
int KeyIndex(const char* const* keys, int count, const std::string& key) {
  for (int i = 0; i < count; ++i)
    if (key == keys[i]) return i;
  return -1;
}

// Where a setting's key lives: its section of "KorvanthSecond.ini" and its
// index there.
struct SettingPlace {
  const char* section;
  int index;
};

SettingPlace FindSetting(const std::string& key) {
  if (const int i = KeyIndex(kSystemSettingKeys, kSystemSettingCount, key); i >= 0) return {"SYSTEM", i};
  if (const int k = KeyIndex(kKeyMappingKeys, kKeyMappingCount, key); k >= 0) return {"KEY_MAPPING", k};
  throw std::invalid_argument("no setting \"" + key + "\"");
}

}  // namespace

// Hands out the real slot arrays (unfilled: nothing is loaded), so objects
// get their models and sprites and draw as in the game.
class GameHarness::Sink : public zet::DrawSink {
 public:
  explicit Sink(GameHarness& owner) : owner_(owner) {}

  int DrawSprite(zet::SpriteDrawBlock& b, zet::CzetRender2DObject* slot) override {
    Add(DrawKind::kSprite, SlotOf(slot, zet::gSprites, sizeof *zet::gSprites, zet::kRenderSlots), 0, b.blendMode,
        {b.x, b.y, b.z});
    if (owner_.options_.draw == DrawMode::kRecord) {
      DrawRecord& sprite = owner_.draws_.back();
      sprite.cell = b.patternCell;
      sprite.scaleX = b.scaleX;
      sprite.scaleY = b.scaleY;
    }
    return 1;
  }
  // Like the engine's, writes the world matrix back: whatever hangs on a 3D
  // parent follows it.
  int DrawModel(zet::ModelDrawBlock& b, zet::CzetRender3DObject* slot) override {
    plat::Matrix rotation, step;
    if (b.rotationMode == 0) {
      plat::MatrixRotationYawPitchRoll(&rotation, b.yaw, b.pitch, b.roll);
    } else {
      plat::MatrixRotationX(&rotation, b.rotationX);
      plat::MatrixMultiply(&rotation, &rotation, plat::MatrixRotationY(&step, b.rotationY));
      plat::MatrixMultiply(&rotation, &rotation, plat::MatrixRotationZ(&step, b.rotationZ));
    }
    plat::MatrixMultiply(&b.world, &rotation, plat::MatrixScaling(&step, b.scale, b.scale, b.scale));
    plat::MatrixMultiply(&b.world, &b.world, plat::MatrixTranslation(&step, b.x, b.y, b.z));
    Add(DrawKind::kModel, ModelSlotOf(slot), 0, b.blendMode, {b.x, b.y, b.z});
    return 1;
  }
  int DrawModelWithMatrix(zet::ModelDrawBlock& b, zet::CzetRender3DObject* slot) override {
    Add(DrawKind::kModelWithMatrix, ModelSlotOf(slot), 0, b.blendMode, {b.x, b.y, b.z});
    return 1;
  }
  int DrawBillboard(zet::BillboardForm form, zet::BillboardDrawBlock& b) override {
    Add(DrawKind::kBillboard, PatternSlotOf(b.texture), static_cast<int32_t>(form), b.blendMode, {b.x, b.y, b.z});
    return 1;
  }
  void DrawCollisionBox(const float min[3], const float max[3]) override {
    Add(DrawKind::kCollisionBox, -1, 0, 0,
        {(min[0] + max[0]) * 0.5f, (min[1] + max[1]) * 0.5f, (min[2] + max[2]) * 0.5f});
  }
  zet::CzetRender3DObject* ModelSlot(int slot) override {
    return slot >= 0 && slot < kModelSlots ? &zet::gModels[slot] : nullptr;
  }
  zet::CzetRender2DObject* SpriteSlot(int slot) override {
    return slot >= 0 && slot < zet::kRenderSlots ? &zet::gSprites[slot] : nullptr;
  }
  zet::CzetTexture* PatternSlot(int slot) override {
    return slot >= 0 && static_cast<size_t>(slot) < zet::TextureSlots::kCount
               ? &zet::gPatternTextures[static_cast<size_t>(slot)]
               : nullptr;
  }

 private:
  static constexpr int kModelSlots = static_cast<int>(sizeof zet::gModels / sizeof *zet::gModels);

  static int32_t ModelSlotOf(const zet::CzetRender3DObject* slot) {
    return SlotOf(slot, zet::gModels, sizeof *zet::gModels, kModelSlots);
  }
  void Add(DrawKind kind, int32_t slot, int32_t form, int32_t blendMode, plat::Vector3 at) {
    ++owner_.totalDraws_;
    if (owner_.options_.draw == DrawMode::kRecord) owner_.draws_.push_back({kind, slot, form, blendMode, at});
  }

  GameHarness& owner_;
};

// Each sound slot notes what it plays; the game system deletes them with
// the other effects, as it does the loaded ones.
class GameHarness::RecordingSound : public zet::CzetSound {
 public:
  RecordingSound(GameHarness& owner, int32_t slot) : owner_(owner), slot_(slot) {}
  void Play() override {
    if (playRequest != 1) return;
    owner_.sounds_.push_back({owner_.frame_, slot_, pan});
    ++owner_.totals_.sounds[slot_];
  }

 private:
  GameHarness& owner_;
  int32_t slot_;
};

// Loads nothing: every scene "loads", the sound slots record, a load
// failure is noted instead of ending the process.
class GameHarness::Loading : public SceneLoading {
 public:
  explicit Loading(GameHarness& owner) : owner_(owner) {}
  int LoadSceneResources(int scene) override {
    owner_.sceneLog_.push_back("resources " + std::to_string(scene));
    return 1;
  }
  void LoadSoundEffects() override {
    owner_.sceneLog_.push_back("sound effects");
    const int count = std::min(static_cast<int>(SoundEffectEntries().size()), zet::kSoundEffectSlots);
    for (int slot = 0; slot < count; ++slot) {
      zet::CzetSound*& sound = zet::gSoundEffects[slot];
      if (sound != &zet::gSilentSound) delete sound;
      sound = new RecordingSound(owner_, slot);
      gSoundEffectRequests[slot].filled = 1;
    }
  }
  void EndAfterLoadFailure() override { owner_.sceneLog_.push_back("load failure"); }

 private:
  GameHarness& owner_;
};

struct GameHarness::Saved {
  zet::DrawSink* sink = nullptr;
  SceneLoading* loading = nullptr;
  DeletionWatch deletionWatch = nullptr;
  SceneMakers makers;
  int32_t systemSettings[kSystemSettingCount];
  int32_t keyMapping[kKeyMappingCount];
  zet::GameHooks hooks;
  SaveHeader header;
  SaveHeader announced;
};

namespace {
const GameHarness* gLiveHarness = nullptr;
}  // namespace

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)), saved_(std::make_unique<Saved>()) {
  // Every refusal of the options comes before the guard is taken and before
  // anything is touched. A second harness would take the seams the first
  // holds and leave the first's game system to nobody.
  if (gLiveHarness != nullptr) throw std::logic_error("one harness at a time: another one still stands");
  for (const int32_t scene : options_.gameScenes) {
    if (scene < 0 || scene >= kSceneIdLimit || IsAreaScene(scene))
      throw std::invalid_argument("gameScenes: " + std::to_string(scene) + " is not a scene besides the areas");
  }
  for (const auto& setting : options_.settings) FindSetting(setting.first);

  Saved& s = *saved_;
  std::memcpy(s.systemSettings, gSystemSettings, sizeof gSystemSettings);
  std::memcpy(s.keyMapping, gKeyMapping, sizeof gKeyMapping);
  s.hooks = zet::GetGameHooks();
  s.header = gSaveHeader;
  s.announced = gAnnouncedHeader;
  s.makers = GetSceneMakers();
  s.sink = &zet::GetDrawSink();
  s.loading = &GetSceneLoading();
  s.deletionWatch = SetDeletionWatch(nullptr);  // the harness's own from StandUp's end
  gLiveHarness = this;
  // What throws from here on (a test's maker, the game) finds no destructor
  // to run: everything goes back as it does, the guard with it, or every
  // later harness in the process would be refused for this one.
  try {
    StandUp();
  } catch (...) {
    PutBack();
    throw;
  }
}

void GameHarness::StandUp() {
  ResetGameState();
  ResetSettings();
  for (const auto& [key, value] : options_.settings) SetSetting(key, value);
  BindSettingsToEngine();

  sink_ = std::make_unique<Sink>(*this);
  zet::SetDrawSink(sink_.get());
  loading_ = std::make_unique<Loading>(*this);
  SetSceneLoading(loading_.get());
  // Only the areas have a controller and a factory here, the test's, and
  // the scenes the test names the game's own; any other scene is switched
  // to without one. Every area's map starts empty.
  SceneMakers& makers = GetSceneMakers();
  makers = SceneMakers{};
  for (const AreaDescriptor* area : AllAreas()) {
    makers.controller[area->Scene()] = options_.playScene;
    makers.factory[area->Scene()] = options_.enemyFactory;
  }
  if (!options_.gameScenes.empty()) {
    const SceneMakers game = GameSceneMakers();
    for (const int32_t scene : options_.gameScenes) makers.controller[scene] = game.controller[scene];
  }

  input_ = std::make_unique<zet::CzetDxInput>();
  application_ = std::make_unique<CzetUserApplication>();
  // No scene starter, so no opening: scene 0 now, then straight into play.
  gDebugMenuCreated = 1;
  gSceneRequest = kSceneShared;
  ChangeScene();

  if (options_.startGame) {
    gGameState->returnShot = options_.returnShot;
    if (options_.playback >= 0) {
      StartGame(0, kStartReplay, 0, options_.playback, 0);
    } else {
      StartGame(options_.difficulty, kStartNewGame, options_.area, 0, options_.type);
    }
    ChangeScene();
    if (options_.camera == CameraMode::kFixed) {
      for (CEnemyCamera* camera : FindObjects<CEnemyCamera>()) KillObject(camera);
      DeleteDeadObjects();
      const CameraPreset& framing = GetCameraPreset(0);
      SetCameraView(framing.eye, framing.lookAt, framing.up);
    }
  }
  SetGameRandom(options_.gameRandom);
  SetCosmeticRandom(options_.cosmeticRandom);
  lastScore_ = gGameState != nullptr ? gGameState->score : 0;
  SetDeletionWatch(&OnDeletion);
}

GameHarness::~GameHarness() { PutBack(); }

void GameHarness::OnDeletion(const CEnemyGlobal& object) {
  GameHarness& self = *const_cast<GameHarness*>(gLiveHarness);
  // The item's class is final: its type tells it, cheaper than a cast for
  // every object the pass deletes.
  if (typeid(object) == typeid(CEnemyItem)) ++self.totals_.items[static_cast<const CEnemyItem&>(object).kind];
  if (object.life <= 0 && object.destructionClass != kDestroyLivesOn) ++self.destroyed_[&typeid(object)];
}

void GameHarness::PutBack() {
  // The system deletes every object and the sound slots with it.
  application_.reset();
  ResetGameState();
  Saved& s = *saved_;
  zet::SetDrawSink(s.sink);
  SetSceneLoading(s.loading);
  GetSceneMakers() = s.makers;
  std::memcpy(gSystemSettings, s.systemSettings, sizeof gSystemSettings);
  std::memcpy(gKeyMapping, s.keyMapping, sizeof gKeyMapping);
  zet::GetGameHooks() = s.hooks;
  gSaveHeader = s.header;
  gAnnouncedHeader = s.announced;
  SetDeletionWatch(s.deletionWatch);
  gLiveHarness = nullptr;
}

void GameHarness::Step(int64_t frames) {
  zet::CzetDxInput& in = *input_;
  for (int64_t i = 0; i < frames; ++i) {
    ++frame_;
    const int32_t word = pad_.WordAt(frame_);
    in.right[0] = (word & kPadRight) != 0;
    in.left[0] = (word & kPadLeft) != 0;
    in.down[0] = (word & kPadDown) != 0;
    in.up[0] = (word & kPadUp) != 0;
    for (int b = 0; b < kPadButtonCount; ++b) in.button[b][0] = PadButtonDown(word, b) ? 1 : 0;
    // Still invincible when the collisions come, after its own countdown.
    if (options_.shipCannotBeHit) {
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
    }
    draws_.clear();
    application_->Update(&in);
    running_.Fold(frame_);
    const int32_t score = gGameState != nullptr ? gGameState->score : 0;
    if (score > lastScore_) totals_.scoreGiven += score - lastScore_;
    lastScore_ = score;
  }
}

StateDigest GameHarness::Digest() const {
  StateDigest d = TakeStateDigest(frame_);
  d.running = running_.Value();
  d.hasTotals = true;
  d.totals = totals_;
  for (const CEnemyItem* item : FindObjects<CEnemyItem>(Dead::kInclude)) ++d.totals.items[item->kind];
  for (const auto& [type, count] : destroyed_) d.totals.destroyed[ClassName(*type)] += count;
  d.hasPaths = true;
  d.paths = running_.Paths();
  return d;
}

void GameHarness::HoldPad(int32_t padBits) { pad_.At(frame_ + 1, padBits); }

void GameHarness::SetSetting(const std::string& key, int32_t value) {
  const SettingPlace place = FindSetting(key);
  ::SetSetting(value, place.section, place.index);
}

int32_t GameHarness::MappedButton(const std::string& action) {
  const int i = KeyIndex(kKeyMappingKeys, kKeyMappingCount, action);
  if (i < 0) throw std::invalid_argument("no key mapping \"" + action + "\"");
  return PadButton(GetSetting("KEY_MAPPING", i));
}

CEnemyPlayer* ShipInPlay(float x, float z, int32_t invincibility) {
  CEnemyPlayer* ship = GetPlayerShip();
  if (ship == nullptr) throw std::logic_error("no ship: the harness started no game");
  // The respawn set-up has to run first, or the next frame would undo this.
  if (ship->state == kPlayerRespawn) ship->SetUpRespawn();
  ship->BeginPlay();
  ship->modelBlock.scale = 1.0f;  // as the entry flight leaves it
  ship->modelBlock.x = x;
  ship->modelBlock.z = z;
  ship->velocityX = ship->velocityY = ship->velocityZ = 0.0f;
  ship->invincibility = invincibility;
  return ship;
}

void GameHarness::SetGameRandom(uint32_t state) { gGameRandom = LcgRandom(state); }
void GameHarness::SetCosmeticRandom(uint32_t state) { gCosmeticRandom = LcgRandom(state); }

int GameHarness::DrawCount(DrawKind kind) const {
  return static_cast<int>(
      std::count_if(draws_.begin(), draws_.end(), [&](const DrawRecord& d) { return d.kind == kind; }));
}

int GameHarness::SoundCount(int32_t slot) const {
  return static_cast<int>(
      std::count_if(sounds_.begin(), sounds_.end(), [&](const SoundRecord& s) { return s.slot == slot; }));
}

}  // namespace harness
