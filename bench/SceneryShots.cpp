// Pictures of an area's scenery as a game started from the area select shows
// it, one every few seconds or every few frames, for looking over what a
// player sees (seams, edges, pinched poles, a blink, a ship out of sight)
// before and after a change to the generated art:
//
//   KORVANTH_BENCH_DUMP=FOLDER KORVANTH_BENCH_RENDER_SCALE=100
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/scenery_shots AREA [SECONDS] [EVERY]
//     [--from FROM | --windows A-B[,C-D...]] [--hunt | --park X,Z]
//
// writes FOLDER/areaN_SSSs.ppm every EVERY seconds (5 by default) up to
// SECONDS into the area (180 by default). EVERY given as "6f" counts game
// frames instead (60 a second), and the pictures are then named by the
// frame, FOLDER/areaN_FFFFFf.ppm. With --from the first FROM seconds (or
// "11700f", frames) run as in play but are drawn once a second, which costs
// a fraction of drawing them all; the pictures start there. --windows
// writes them only within the stretches given ("8900f-9100f,12000f-12200f",
// both ends written), each drawn in full from a few frames before it, the
// rest drawn once a second, and the run stops after the last. The game's
// frames are the same either way (the same keys at the same frames), so the
// scenery and the fight are the ones a player meets.
//
// The map's enemies come as in play; the ship is held where it starts and
// cannot be hit, so the run goes on whatever comes. With
// KORVANTH_SHOTS_FIRE=1 the ship fires all the while (the shot key pressed
// and let go every few frames), so that what the stage waits for falls (or
// ends at its time-out) and the run goes on through the area to its end.
// With --hunt the tool's hand flies the ship after the bosses instead
// (Hunter, below), so that most of them fall; with --park X,Z it flies the
// ship from FROM on to that place of the field and holds it there (Parker),
// the game up to FROM being the held ship's. The run stops once the area
// has gone. The window is 800 x 600 unless KORVANTH_BENCH_SIZE says another
// size. Not a benchmark: nothing is timed.
//
// Each frame written is scanned (bench/FrameScan.h) and its line printed:
//
//   scan area4_11778f flat 34.1% rgb(0,0,0) edge 800px 100% (0,395)-(799,395) 0deg FLAGGED
//     across 100% at 395 0deg ship HIDDEN by scenery 100% at (569,76), camera sequence
//
// the largest flat region's share of the play view and its colour, the
// longest straight hard edge bounding it (length, share of the view's
// width, its ends, its direction), FLAGGED or ok, the straight edge across
// the view (its share of the width, its height, its direction), TRANSIENT
// when the flat region came and went within a second, WIPE when the edge
// across swept up or down the view from the frame before or to the frame
// after, and whether the ship can be seen (LookForShip);
// `grep -E 'FLAGGED|TRANSIENT|WIPE|HIDDEN'` lists the frames to look at.
// The bosses' life gauges get lines of their own (GaugeWatch), and so do
// the stage's phases and its scenery coming and going (StageWatch).
// `scenery_shots --scan FILE.ppm...` prints the scan's lines for frames
// written before, without a display.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "bench/FrameScan.h"
#include "bench/GameSession.h"
#include "engine/base/Globals.h"
#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/StageController.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/PlayArea.h"
#include "game/objects/ShipFace.h"
#include "game/player/Player.h"
#include "game/save/SettingValues.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"

namespace {

constexpr int kFramesASecond = 60;
// An hour of game frames: more than any area lasts.
constexpr int kMostFrames = 3600 * kFramesASecond;
// Frames drawn in full before the first picture after a run drawn once a
// second: the afterimage of a frame keeps about a third of the one before,
// so that after these the picture owes nothing to the undrawn frames.
constexpr int kSettleFrames = 8;

// A time on the command line in game frames: "6f" six frames, a plain number
// seconds (a fraction allowed); -1 when it is neither or out of range.
int ParseFrames(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || !(value >= 0.0)) return -1;
  const bool inFrames = end[0] == 'f' && end[1] == '\0';
  if (!inFrames && end[0] != '\0') return -1;
  const double frames = inFrames ? value : value * kFramesASecond;
  if (frames > kMostFrames || (inFrames && value != std::floor(value))) return -1;
  return static_cast<int>(std::lround(frames));
}

// "area4_030s" for a picture every whole number of seconds, else
// "area4_11776f": the frame, padded so that the names sort in time.
std::string FrameName(int area, int frame, bool inSeconds) {
  char name[32];
  if (inSeconds) {
    std::snprintf(name, sizeof name, "area%d_%03ds", area, frame / kFramesASecond);
  } else {
    std::snprintf(name, sizeof name, "area%d_%05df", area, frame);
  }
  return name;
}

// How far the ship's body reaches around its centre, in world units.
constexpr float kShipReach = 1.5f;
// The ship is under the screen layer when it covers this share of the
// ship's disc, and hidden by the scenery when the scenery covers this share
// of what the screen layer leaves.
constexpr double kCoveredShare = 0.75;

// What the scan line says of the ship, and whether that is worth a look.
struct ShipLook {
  std::string text;
  bool hidden = false;
};

// The depth the scene left, of the frame's drawn area: 0 near to 1 far,
// top row first.
bool ReadDepth(zet::CzetCanvas& canvas, std::vector<float>& depths, int& width, int& height) {
  const plat::SurfacePtr& surface =
      canvas.tripleBuffer != 0 && canvas.frameDepthSurface ? canvas.frameDepthSurface : canvas.depthSurface;
  std::vector<float> whole;
  uint32_t w = 0, h = 0;
  if (!surface || !plat::ReadSurfaceDepth(surface, whole, w, h)) return false;
  // A frame drawn smaller fills the top-left of its surfaces.
  width = static_cast<int>(std::min<uint32_t>(w, canvas.frameWidth));
  height = static_cast<int>(std::min<uint32_t>(h, canvas.frameHeight));
  depths.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(&whole[static_cast<size_t>(y) * w], width, &depths[static_cast<size_t>(y) * width]);
  }
  return true;
}

// Whether the ship can be seen on the frame just drawn: where the camera
// shows it, and what of the scene drawn nearer than the ship covers it
// there. The game's own reasons for a ship out of sight (none yet, one
// going down or waiting to come back, a camera sequence looking elsewhere,
// the screen layer's bars and captions over it) are said and not flagged.
ShipLook LookForShip(zet::CzetCanvas& canvas) {
  switch (GetPlayerState()) {
    case kPlayerNone:
      return {"no ship"};
    case kPlayerRespawn:
      return {"ship waiting to come back"};
    case kPlayerDeath:
      return {"ship going down"};
    case kPlayerReset:
      return {"ship stopped for the caption"};
    default:
      break;
  }
  const bool sequence = zet::gCameraScriptRunning != 0;
  // Flying in, or in a camera sequence, the ship may well be shown elsewhere.
  const bool inPlay = GetPlayerState() == kPlayerPlay && !sequence;
  const std::string during = sequence ? ", camera sequence" : (inPlay ? "" : ", flying in");
  plat::Vector3 at{0.0f, 0.0f, 0.0f};
  GetPlayerPosition(at);
  const zet::ScreenProjection projection = zet::CurrentScreenProjection();
  plat::Vector3 seen;
  plat::Vec3TransformCoord(&seen, &at, &projection.view);
  int x = 0, y = 0;
  zet::ProjectToScreen(at, projection, &x, &y);
  char where[48];
  std::snprintf(where, sizeof where, " at (%d,%d)", x, y);
  std::vector<float> depths;
  int width = 0, height = 0;
  if (!ReadDepth(canvas, depths, width, height)) return {"ship not looked for: the depth could not be read"};
  // Back-buffer pixels to the drawn area's.
  const double scaleX = static_cast<double>(width) / projection.viewportWidth;
  const double scaleY = static_cast<double>(height) / projection.viewportHeight;
  bench::ShipOnScreen ship;
  ship.x = (x + 0.5) * scaleX;
  ship.y = (y + 0.5) * scaleY;
  ship.radius = kShipReach * projection.pixelScaleX / seen.z * scaleX;
  // The depth picture's value at the ship's nearest point (a left-handed
  // projection: depth = m33 + m43 / z).
  const plat::D3DMATRIX& p = canvas.projection;
  ship.frontDepth = p.m[2][2] + p.m[3][2] / (seen.z - kShipReach);
  const bench::ShipCover cover =
      seen.z > kShipReach ? bench::CoverOfShip(depths.data(), width, height, ship) : bench::ShipCover{};
  if (cover.clear + cover.screenLayer + cover.scenery == 0.0) {
    return {(inPlay ? "ship HIDDEN off screen" : "ship off screen") + std::string(where) + during, inPlay};
  }
  char text[128];
  if (cover.screenLayer >= kCoveredShare) {
    std::snprintf(text, sizeof text, "ship under the screen layer %.0f%%%s%s", cover.screenLayer * 100.0, where,
                  during.c_str());
    return {text};
  }
  const double scenery = cover.scenery / (1.0 - cover.screenLayer);
  const bool hidden = scenery >= kCoveredShare;
  std::snprintf(text, sizeof text, "ship %s %.0f%%%s%s", hidden ? "HIDDEN by scenery" : "seen",
                (hidden ? scenery : 1.0 - scenery) * 100.0, where, during.c_str());
  return {text, hidden};
}

// The scan lines of a sweep, each printed once the frames after it tell
// whether its flat region came and went within a second (TRANSIENT) and
// whether its edge across the view swept by (WIPE), then a count of the
// flags.
class SweepLines {
 public:
  // Frames without a known game frame (pictures scanned again under other
  // names) are not looked at across frames.
  void Add(int frame, const std::string& name, const bench::FrameScan& scan, int frameHeight, const ShipLook& ship) {
    knowsFrames_ = knowsFrames_ && frame >= 0;
    shares_.push_back({frame, scan.flatShare});
    across_.push_back(bench::AcrossEdgeOf(frame, scan, frameHeight));
    lines_.push_back({bench::ScanLine(name, scan), ship.text, scan.flagged, ship.hidden});
    const bench::TransientLimits limits;
    while (printed_ < lines_.size() &&
           (!knowsFrames_ || frame - shares_[printed_].frame > limits.withinFrames + limits.gapFrames)) {
      PrintNext();
    }
  }

  // The lines left and the count.
  void Finish() {
    while (printed_ < lines_.size()) PrintNext();
    std::printf("sweep %zu frames: %d FLAGGED, %d TRANSIENT, %d WIPE, %d with the ship HIDDEN\n", lines_.size(),
                flagged_, transient_, wipe_, hidden_);
    std::fflush(stdout);
  }

 private:
  struct Line {
    std::string scan, ship;
    bool flagged, hidden;
  };

  void PrintNext() {
    const Line& line = lines_[printed_];
    const bool transient = knowsFrames_ && bench::IsTransient(shares_, printed_);
    const bool wipe = knowsFrames_ && bench::IsWipe(across_, printed_);
    std::printf("%s%s%s%s%s\n", line.scan.c_str(), transient ? " TRANSIENT" : "", wipe ? " WIPE" : "",
                line.ship.empty() ? "" : " ", line.ship.c_str());
    std::fflush(stdout);
    flagged_ += line.flagged ? 1 : 0;
    transient_ += transient ? 1 : 0;
    wipe_ += wipe ? 1 : 0;
    hidden_ += line.hidden ? 1 : 0;
    ++printed_;
  }

  std::vector<bench::FlatShareAt> shares_;
  std::vector<bench::AcrossEdgeAt> across_;
  std::vector<Line> lines_;
  size_t printed_ = 0;
  bool knowsFrames_ = true;
  int flagged_ = 0, transient_ = 0, wipe_ = 0, hidden_ = 0;
};

// The game frame a picture's name carries (area4_11776f, area4_196s), or -1.
int FrameOfName(const std::string& name) {
  const size_t at = name.find_last_of('_');
  if (at == std::string::npos || name.size() < at + 3) return -1;
  const char unit = name.back();
  const std::string digits = name.substr(at + 1, name.size() - at - 2);
  if ((unit != 'f' && unit != 's') || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int number = std::atoi(digits.c_str());
  return unit == 'f' ? number : number * kFramesASecond;
}

// The class of a game object, for a line of the tool's.
std::string ClassName(const CEnemyGlobal& object) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name != nullptr ? name : typeid(object).name();
  std::free(name);
  return text;
}

// The bosses' and mid-bosses' life gauges over a run: when each shows, and
// how its target ends. The object pass moves the target before its gauge
// (the gauge is made after it) and applies the frame's hits before both:
// a target whose life runs out goes with its gauge in the same frame (or
// stays, its life at 0, for its end to play), while a target that leaves
// with life to spare (flown off) goes a frame before its gauge. A life run
// out under the ship's weapons scores the target's points that frame; a
// fight that ends itself at its time-out (some set their parts' life to 0
// then) scores nothing.
class GaugeWatch {
 public:
  // After a frame: the lines for gauges come and gone.
  void AfterFrame(int area, int frame) {
    const bool shipGone = hadShip_ && GetShipFace() == nullptr;
    hadShip_ = GetShipFace() != nullptr;
    const int32_t score = gGameState != nullptr ? gGameState->score : 0;
    const int32_t scored = score - score_;
    score_ = score;
    for (Watched& w : watched_) {
      if (w.ended) continue;
      CEnemyGlobal* target = w.target.Get();
      if (w.gauge.Live() != nullptr) {
        if (target != nullptr) {
          w.life = target->life;
        } else if (!w.targetGone) {
          w.targetGone = true;
        }
        continue;
      }
      w.ended = true;
      char text[160];
      if (shipGone) {
        std::snprintf(text, sizeof text, "cleared with the area, %d of %d life left", w.life, w.full);
      } else if (target != nullptr ? target->life <= 0 : !w.targetGone) {
        if (w.points > 0 && scored >= w.points) {
          std::snprintf(text, sizeof text, "DOWN: shot down (%d points)", scored);
        } else {
          std::snprintf(text, sizeof text, "ended: its life set to 0 with %d of %d left, nothing scored (its time up)",
                        w.life, w.full);
        }
      } else {
        std::snprintf(text, sizeof text, "gone with %d of %d life left (flown off or its time up)",
                      target != nullptr ? target->life : w.life, w.full);
      }
      Print(area, frame, w, text);
    }
    for (CEnemyGlobal* o : gObjectListA) Consider(area, frame, o);
    for (CEnemyGlobal* o : gObjectListB) Consider(area, frame, o);
  }

  // The gauges' targets still fighting: what the hunting hand goes for.
  std::vector<CEnemyGlobal*> Targets() const {
    std::vector<CEnemyGlobal*> targets;
    for (const Watched& w : watched_) {
      CEnemyGlobal* target = w.target.Live();
      if (!w.ended && target != nullptr && target->life > 0) targets.push_back(target);
    }
    return targets;
  }

 private:
  struct Watched {
    ObjectRef<CEnemyLifeGauge> gauge;
    ObjectRef<CEnemyGlobal> target;
    std::string what;
    int32_t full = 0, life = 0, points = 0;
    int32_t row = 0;
    bool targetGone = false, ended = false;
  };

  void Consider(int area, int frame, CEnemyGlobal* o) {
    auto* gauge = o != nullptr && !o->IsDead() ? dynamic_cast<CEnemyLifeGauge*>(o) : nullptr;
    if (gauge == nullptr || (gauge->kind != kGaugeFrame && gauge->kind != kGaugeFrameAlt)) return;
    for (const Watched& w : watched_) {
      if (w.gauge.Get() == gauge) return;
    }
    CEnemyGlobal* target = GetParent(gauge);
    if (target == nullptr) return;
    Watched& w = watched_.emplace_back();
    w.gauge = gauge;
    w.target = target;
    w.what = ClassName(*target);
    w.full = w.life = target->life;
    w.points = target->points;
    w.row = gauge->row;
    char text[64];
    std::snprintf(text, sizeof text, "shows its life gauge (%d)", w.full);
    Print(area, frame, w, text);
  }

  static void Print(int area, int frame, const Watched& w, const char* text) {
    std::printf("boss %s %s (gauge row %d) %s\n", FrameName(area, frame, false).c_str(), w.what.c_str(), w.row, text);
    std::fflush(stdout);
  }

  std::vector<Watched> watched_;
  bool hadShip_ = false;
  int32_t score_ = 0;
};

// The stage's side of a run, for finding the moments its scenery changes:
// a line whenever the stage's phase or sub-state moves on, whenever a piece
// of scenery of a model none showed before comes in or the last of a model
// goes (counted by the scenery's class and model slot), and whenever a
// holder, a piece other scenery hangs on, comes, goes or changes its state
// (its work int 1):
//
//   stage area3_09839f phase 5 sub-state 1
//   scenery area3_09839f in CBG003_BgObject model 214 (3)
//   holder area3_09839f CBG003_BgObject #4 state 2
class StageWatch {
 public:
  void AfterFrame(int area, int frame) {
    const CStageController* stage = RunningStage();
    if (stage != nullptr && (gStagePhase != phase_ || stage->SubState() != subState_)) {
      phase_ = gStagePhase;
      subState_ = stage->SubState();
      std::printf("stage %s phase %d sub-state %d\n", Name(area, frame).c_str(), phase_, subState_);
    }
    std::map<std::pair<std::string, int>, int> models;
    std::vector<const CEnemyGlobal*> holders;
    for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
      for (CEnemyGlobal* o : *list) {
        if (o == nullptr || o->IsDead() || !IsScenery(*o)) continue;
        if (const auto* drawn = dynamic_cast<const CEnemyRender3D*>(o); drawn != nullptr && drawn->model != nullptr) {
          ++models[{CachedClassName(*o), SlotOf(drawn->model)}];
        }
        const CEnemyGlobal* parent = GetParent(o);
        if (parent != nullptr && parent != stage && !parent->IsDead() && IsScenery(*parent)) holders.push_back(parent);
      }
    }
    for (const auto& [key, count] : models) {
      if (models_.count(key) == 0) {
        std::printf("scenery %s in %s model %d (%d)\n", Name(area, frame).c_str(), key.first.c_str(), key.second,
                    count);
      }
    }
    for (const auto& [key, count] : models_) {
      if (models.count(key) == 0) {
        std::printf("scenery %s out %s model %d\n", Name(area, frame).c_str(), key.first.c_str(), key.second);
      }
    }
    models_ = std::move(models);
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    WatchHolders(area, frame, holders);
    std::fflush(stdout);
  }

 private:
  struct Holder {
    ObjectRef<CEnemyGlobal> object;
    std::string what;
    int number = 0;
    int32_t state = 0;
    bool gone = false;
    bool moved = false;
    plat::Vector3 at{0.0f, 0.0f, 0.0f}, step{0.0f, 0.0f, 0.0f};
  };
  // Units a holder's step a frame may change by before it counts as a jump.
  static constexpr float kJump = 10.0f;

  // The areas' scenery classes (CBG001_BgObject, CBG004_BgObjMst, ...) and
  // area 1's fleet, which hangs on its scenery holders.
  static bool IsScenery(const CEnemyGlobal& o) {
    const std::string& name = CachedClassName(o);
    return name.rfind("CBG0", 0) == 0 ? name.find("_BgObj") != std::string::npos : name == "CEnemyFleetObjec";
  }

  static int SlotOf(const zet::CzetRender3DObject* model) {
    static std::map<const zet::CzetRender3DObject*, int> slots;
    if (slots.empty()) {
      for (int slot = 0; slot < 1024; ++slot) slots.emplace(zet::GetDrawSink().ModelSlot(slot), slot);
    }
    const auto at = slots.find(model);
    return at != slots.end() ? at->second : -1;
  }

  static const std::string& CachedClassName(const CEnemyGlobal& o) {
    static std::map<std::type_index, std::string> names;
    const auto [at, added] = names.try_emplace(std::type_index(typeid(o)));
    if (added) at->second = ClassName(o);
    return at->second;
  }

  static std::string Name(int area, int frame) { return FrameName(area, frame, false); }

  void WatchHolders(int area, int frame, const std::vector<const CEnemyGlobal*>& seen) {
    for (const CEnemyGlobal* o : seen) {
      const bool known = std::any_of(holders_.begin(), holders_.end(),
                                     [o](const Holder& h) { return !h.gone && h.object.Get() == o; });
      if (known) continue;
      Holder& h = holders_.emplace_back();
      h.object = const_cast<CEnemyGlobal*>(o);
      h.what = ClassName(*o);
      h.number = static_cast<int>(holders_.size());
      h.state = o->workInt[1];
      h.at = o->GetPosition();
      std::printf("holder %s %s #%d comes, state %d\n", Name(area, frame).c_str(), h.what.c_str(), h.number, h.state);
    }
    for (Holder& h : holders_) {
      if (h.gone) continue;
      const CEnemyGlobal* o = h.object.Live();
      if (o == nullptr || o->IsDead()) {
        h.gone = true;
        std::printf("holder %s %s #%d goes\n", Name(area, frame).c_str(), h.what.c_str(), h.number);
      } else {
        if (o->workInt[1] != h.state) {
          h.state = o->workInt[1];
          std::printf("holder %s %s #%d state %d\n", Name(area, frame).c_str(), h.what.c_str(), h.number, h.state);
        }
        // A step far from the last one's: the holder wrapped back (or was
        // put elsewhere), taking its scenery with it.
        const plat::Vector3 at = o->GetPosition();
        const plat::Vector3 step{at.x - h.at.x, at.y - h.at.y, at.z - h.at.z};
        const float jump = std::hypot(step.x - h.step.x, step.y - h.step.y, step.z - h.step.z);
        if (h.moved && jump > kJump) {
          std::printf("holder %s %s #%d jumps by (%.1f, %.1f, %.1f)\n", Name(area, frame).c_str(), h.what.c_str(),
                      h.number, step.x - h.step.x, step.y - h.step.y, step.z - h.step.z);
        }
        if (!h.moved || jump <= kJump) h.step = step;
        h.moved = true;
        h.at = at;
      }
    }
  }

  int32_t phase_ = -1, subState_ = -1;
  std::map<std::pair<std::string, int>, int> models_;
  std::vector<Holder> holders_;
};

// The arrow keys a tool's hand holds, one across the field and one along
// it: a change lets go of the key held before and presses the new one.
class ArrowKeys {
 public:
  enum Way { kNone, kLeft, kRight, kUp, kDown };

  void Hold(Way across, Way along) {
    Change(across_, across);
    Change(along_, along);
  }

 private:
  static void Change(Way& held, Way wanted) {
    static const char* const kKeys[] = {"", "Left", "Right", "Up", "Down"};
    if (held == wanted) return;
    if (held != kNone) plat::InjectKeyEvent(kKeys[held], false);
    if (wanted != kNone) plat::InjectKeyEvent(kKeys[wanted], true);
    held = wanted;
  }

  Way across_ = kNone, along_ = kNone;
};

// The hand of --hunt: the ship holds the shot key down (a volley every
// fourth frame, twice what KORVANTH_SHOTS_FIRE's pressing and letting go
// fires), keeps to the bottom of the field (standing nearer its target did
// worse: the fights move over the ship) and goes across it to stand under
// its target (a piece of a boss with a life gauge that its shots can reach,
// else the nearest enemy they can), and holds its special attack while the
// gauge is above what the shots' top power needs, so that the bosses and
// mid-bosses fall rather than wait out their time. A tool's hand only:
// nothing of the game reaches it.
class Hunter {
 public:
  void BeforeFrame(const GaugeWatch& gauges) {
    Press("Z", true, shot_);
    CEnemyGlobal* ship = gPlayer;
    if (ship == nullptr || GetPlayerState() != kPlayerPlay) {
      keys_.Hold(ArrowKeys::kNone, ArrowKeys::kNone);
      Press("C", false, special_);
      return;
    }
    const plat::Vector3 at = ship->GetPosition();
    const CEnemyGlobal* target = Choose(gauges, at);
    ArrowKeys::Way across = ArrowKeys::kNone;
    if (target != nullptr) {
      const float dx = target->GetPosition().x - at.x;
      if (dx > kAlignedWithin) across = ArrowKeys::kRight;
      if (dx < -kAlignedWithin) across = ArrowKeys::kLeft;
    }
    keys_.Hold(across, at.z > kBottomZ ? ArrowKeys::kDown : ArrowKeys::kNone);
    const ShipFace* face = GetShipFace();
    Press("C", face != nullptr && face->gauge >= kSpareGauge, special_);
  }

 private:
  // Close enough across for the shots' spread.
  static constexpr float kAlignedWithin = 0.3f;
  // A little above the bottom of the field.
  static constexpr float kBottomZ = -kPlayerFieldZ + 0.5f;
  // The gauge the specials may spend from: the top power level's and a
  // little more (the shots' power is the gauge in tens of thousands).
  static constexpr int32_t kSpareGauge = 4 * kGaugePerPowerLevel + 5000;

  static void Press(const char* key, bool down, bool& held) {
    if (down != held) plat::InjectKeyEvent(key, down);
    held = down;
  }

  // A piece the ship's shots can hit and whose owner they wear down (the
  // hits go to the owner at the top of its chain), in the field's plane.
  static const CEnemyGlobal* Owner(CEnemyGlobal* o) {
    if (o == nullptr || o == gPlayer || o->IsDead() || (o->hitFlags.shotHit & (kHitTakesDamage | kHitBlocks)) == 0) {
      return nullptr;
    }
    const CEnemyGlobal* root = GetRootOwner(o);
    if (root == nullptr || root->IsDead() || root->life <= 0 || root->hitFlags.shotHit == kHitBlocks) return nullptr;
    return IsInPlayArea(o) ? root : nullptr;
  }

  // Whether a piece of another owner stands between the ship and `piece`,
  // within the shots' spread across: the shots would wear that one down
  // instead (area 3's flying unit's outer pieces stand right behind its
  // side bodies' inner ones, and a ship under them hit the side bodies).
  static bool Screened(const CEnemyGlobal* piece, const CEnemyGlobal* owner, const plat::Vector3& ship) {
    const plat::Vector3 at = piece->GetPosition();
    for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
      for (CEnemyGlobal* o : *list) {
        const CEnemyGlobal* other = Owner(o);
        if (other == nullptr || other == owner) continue;
        const plat::Vector3 p = o->GetPosition();
        if (p.z > ship.z && p.z < at.z && std::abs(p.x - at.x) < o->halfExtentX + kAlignedWithin) return true;
      }
    }
    return false;
  }

  // A piece of a gauge's target, the one with the least life; else the
  // piece ahead of the ship nearest across.
  static const CEnemyGlobal* Choose(const GaugeWatch& gauges, const plat::Vector3& ship) {
    const std::vector<CEnemyGlobal*> fought = gauges.Targets();
    const CEnemyGlobal* best = nullptr;
    const CEnemyGlobal* bestOwner = nullptr;
    float nearest = 0.0f;
    for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
      for (CEnemyGlobal* o : *list) {
        const CEnemyGlobal* owner = Owner(o);
        if (owner == nullptr || Screened(o, owner, ship)) continue;
        const bool boss = std::find(fought.begin(), fought.end(), owner) != fought.end();
        const bool bestBoss =
            bestOwner != nullptr && std::find(fought.begin(), fought.end(), bestOwner) != fought.end();
        const float d = std::abs(o->GetPosition().x - ship.x);
        if (boss) {
          if (!bestBoss || owner->life < bestOwner->life || (owner == bestOwner && d < nearest)) {
            best = o;
            bestOwner = owner;
            nearest = d;
          }
        } else if (!bestBoss && o->GetPosition().z >= ship.z && (best == nullptr || d < nearest)) {
          best = o;
          bestOwner = owner;
          nearest = d;
        }
      }
    }
    return best;
  }

  ArrowKeys keys_;
  bool shot_ = false, special_ = false;
};

// The hand of --park X,Z, from FROM on: the ship flies to (X, Z) of the
// field (x -9.5 to 9.5 across, z -6.5 to 6.5 up it) and stays there, for a
// look at what passes over a place other than where it starts (a corner,
// the bottom edge). It only steers: the shot key is KORVANTH_SHOTS_FIRE's
// as before.
class Parker {
 public:
  explicit Parker(float x, float z) : x_(x), z_(z) {}

  void BeforeFrame() {
    CEnemyGlobal* ship = gPlayer;
    if (ship == nullptr || GetPlayerState() != kPlayerPlay) {
      keys_.Hold(ArrowKeys::kNone, ArrowKeys::kNone);
      return;
    }
    const plat::Vector3 at = ship->GetPosition();
    keys_.Hold(Way(x_ - at.x, ArrowKeys::kRight, ArrowKeys::kLeft), Way(z_ - at.z, ArrowKeys::kUp, ArrowKeys::kDown));
  }

 private:
  // Half the fighter's step a frame and a little more, so that it settles
  // rather than steps to and fro across the place (at a field's edge the
  // edge stops it).
  static constexpr float kWithin = 0.09f;

  static ArrowKeys::Way Way(float d, ArrowKeys::Way more, ArrowKeys::Way less) {
    return d > kWithin ? more : (d < -kWithin ? less : ArrowKeys::kNone);
  }

  float x_ = 0.0f, z_ = 0.0f;
  ArrowKeys keys_;
};

// The stretches of a run to write pictures in, in game frames, both ends
// written.
struct Window {
  int from = 0, to = 0;
};

// "8900f-9100f,12000f-12200f" (or seconds, "150-155"): the windows in the
// order of the game, none overlapping the one before; false on anything else.
bool ParseWindows(const char* text, std::vector<Window>& windows) {
  std::string rest = text;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string one = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    const size_t dash = one.find('-');
    if (dash == std::string::npos) return false;
    const Window w{ParseFrames(one.substr(0, dash).c_str()), ParseFrames(one.substr(dash + 1).c_str())};
    if (w.from <= 0 || w.to < w.from || (!windows.empty() && w.from <= windows.back().to)) return false;
    windows.push_back(w);
  }
  return !windows.empty();
}

// A binary PPM as the tool writes it (P6, 255 levels); false on anything else.
bool ReadPpm(const char* path, std::vector<unsigned char>& rgb, int& width, int& height) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  int levels = 0;
  const bool header = std::fscanf(f, "P6 %d %d %d", &width, &height, &levels) == 3 && std::fgetc(f) != EOF;
  bool ok = header && levels == 255 && width > 0 && height > 0 && width <= 16384 && height <= 16384;
  if (ok) {
    rgb.resize(static_cast<size_t>(width) * height * 3);
    ok = std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
  }
  std::fclose(f);
  return ok;
}

int ScanFiles(int count, char** paths) {
  int failed = 0;
  SweepLines lines;
  for (int i = 0; i < count; ++i) {
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    if (!ReadPpm(paths[i], rgb, width, height)) {
      std::fprintf(stderr, "%s: not read: missing, not a binary PPM of 255 levels, or cut short\n", paths[i]);
      ++failed;
      continue;
    }
    std::string name = paths[i];
    name = name.substr(name.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppm") == 0) name.resize(name.size() - 4);
    lines.Add(FrameOfName(name), name, bench::ScanFrame(rgb.data(), width, height), height, {});
  }
  lines.Finish();
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--scan") == 0) return ScanFiles(argc - 2, argv + 2);
  std::vector<const char*> positional;
  int from = 0;
  std::vector<Window> windows;
  bool hunt = false;
  bool park = false;
  float parkX = 0.0f, parkZ = 0.0f;
  bool good = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc) {
      from = ParseFrames(argv[++i]);
      good = good && from >= 0;
    } else if (std::strcmp(argv[i], "--windows") == 0 && i + 1 < argc) {
      good = good && ParseWindows(argv[++i], windows);
    } else if (std::strcmp(argv[i], "--hunt") == 0) {
      hunt = true;
    } else if (std::strcmp(argv[i], "--park") == 0 && i + 1 < argc) {
      char tail = 0;
      park = std::sscanf(argv[++i], "%f,%f%c", &parkX, &parkZ, &tail) == 2 && std::abs(parkX) <= kPlayerFieldX &&
             std::abs(parkZ) <= kPlayerFieldZ;
      good = good && park;
    } else {
      positional.push_back(argv[i]);
    }
  }
  const int number = positional.size() > 0 ? std::atoi(positional[0]) : 3;
  const int until = positional.size() > 1 ? ParseFrames(positional[1]) : 180 * kFramesASecond;
  const int every = positional.size() > 2 ? ParseFrames(positional[2]) : 5 * kFramesASecond;
  const AreaDescriptor* area = FindArea(number);
  if (!good || (hunt && park) || (from > 0 && !windows.empty()) || positional.size() > 3 || area == nullptr || until <= 0 || every <= 0 ||
      *bench::DumpFolder() == '\0') {
    std::fprintf(stderr,
                 "usage: KORVANTH_BENCH_DUMP=FOLDER %s AREA [SECONDS] [EVERY] [--from FROM | --windows A-B[,C-D...]]\n"
                 "       [--hunt | --park X,Z]   (times in seconds, or in game frames as 6f)\n"
                 "       %s --scan FILE.ppm...\n",
                 argv[0], argv[0]);
    return 2;
  }
  const bench::Size size = bench::FrameSize(800, 600);
  bench::Game game(size.width, size.height);
  if (!game.ready() || !game.StartGameAt(*area, 0)) {
    std::fprintf(stderr, "area %d did not come\n", number);
    return 1;
  }
  constexpr int kShotKeyFrames = 4;  // frames the shot key stays down, then up
  const char* fireText = std::getenv("KORVANTH_SHOTS_FIRE");
  const bool fire = fireText != nullptr && std::atoi(fireText) != 0;
  const bool inSeconds = every % kFramesASecond == 0;
  // The pictures' windows: from FROM (the first multiple of EVERY at or
  // after it) to SECONDS, else those given. Outside a window and its
  // settling frames the game draws once a second ("AUTO_FREAM_SKIP" at its
  // most), which changes nothing the game does.
  if (windows.empty()) windows.push_back({std::max(every, (from + every - 1) / every * every), until});
  const int last = std::min(until, windows.back().to);
  bool skipping = false;
  SweepLines lines;
  GaugeWatch gauges;
  StageWatch stage;
  Hunter hunter;
  Parker parker(parkX, parkZ);
  for (int frame = 1; frame <= last; ++frame) {
    if (gCurrentScene != area->Scene()) break;
    const bool skip = std::none_of(windows.begin(), windows.end(), [frame](const Window& w) {
      return frame >= w.from - kSettleFrames && frame <= w.to;
    });
    if (skip != skipping) SetSetting(skip ? zet::kMaxAutoFrameSkip : 0, SystemSetting::kAutoFrameSkip);
    skipping = skip;
    if (park && frame >= from) parker.BeforeFrame();
    if (hunt) {
      hunter.BeforeFrame(gauges);
    } else if (fire && frame % kShotKeyFrames == 0) {
      plat::InjectKeyEvent("Z", frame % (2 * kShotKeyFrames) == 0);
    }
    SetPlayerSequenceHold(1);
    bench::HoldShip();
    game.Frame();
    gauges.AfterFrame(number, frame);
    stage.AfterFrame(number, frame);
    const bool inWindow = std::any_of(windows.begin(), windows.end(),
                                      [frame](const Window& w) { return frame >= w.from && frame <= w.to; });
    if (!inWindow || frame % every != 0) continue;
    const std::string name = FrameName(number, frame, inSeconds);
    std::vector<unsigned char> rgb;
    uint32_t width = 0, height = 0;
    if (!bench::ReadFrame(game.canvas(), rgb, width, height)) {
      std::printf("%s: the frame could not be read\n", name.c_str());
      continue;
    }
    bench::DumpPixels(rgb, width, height, name);
    const bench::FrameScan scan = bench::ScanFrame(rgb.data(), static_cast<int>(width), static_cast<int>(height));
    lines.Add(frame, name, scan, static_cast<int>(height), LookForShip(game.canvas()));
  }
  lines.Finish();
  return 0;
}
