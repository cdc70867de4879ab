#include "tests/harness/StateDigest.h"

#include <cxxabi.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "game/objects/EnemyGlobal.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/ObjectQueries.h"

namespace harness {

namespace {

// The ship's gauge; 0 with no ship.
int32_t ReadGauge() {
  const CEnemyPlayer* ship = GetPlayerShip();
  return ship != nullptr ? ship->gauge : 0;
}

// 64-bit FNV-1a, fed byte by byte.
class Fnv1a {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  void Add(float value) { Add(&value, sizeof value); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A class's name hashed once, found again by the address of its type
// information (one per class in the program): the running hash meets every
// object every frame.
uint64_t ClassHash(const CEnemyGlobal& object) {
  static std::unordered_map<const std::type_info*, uint64_t> known;
  const std::type_info* type = &typeid(object);
  const auto [at, added] = known.try_emplace(type, 0);
  if (added) {
    Fnv1a name;
    const std::string text = ClassName(object);
    name.Add(text.c_str(), text.size());
    at->second = name.Value();
  }
  return at->second;
}

// 64-bit words folded a word at a time.
class WordFold {
 public:
  explicit WordFold(uint64_t start) : hash_(start) {}
  void Add(uint64_t word) {
    hash_ = (hash_ ^ word) * 0x100000001b3ull;
    hash_ ^= hash_ >> 31;
  }
  void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
  void Add(float value) { Add(Bits(value)); }

  static uint64_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_;
};

// An object's record as 32-bit words: every frame of a long run meets every
// object, so its words are summed Fletcher's way (a running sum and the sum
// of the running sums: a change in any word, or two words swapped, changes
// the pair) and only the pair is folded. The record ends with the object's
// own typed state (AddOwnState), none for most.
constexpr size_t kRecordWords = 8 + 1 + 6 + 32 + 32 + OwnStateWords::kCapacity;

uint64_t RecordSum(const uint32_t* words, size_t count) {
  uint64_t sum = 0, sumOfSums = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += words[i];
    sumOfSums += sum;
  }
  return sum ^ (sumOfSums << 32 | sumOfSums >> 32);
}

// One object's share of a frame's state; `own` takes its own typed state.
void FoldObject(WordFold& h, const CEnemyGlobal& o, RunningHash::Fields fields, OwnStateWords& own) {
  uint32_t words[kRecordWords];
  size_t n = 0;
  const plat::Vector3 p = o.GetPosition();
  for (const float v : {p.x, p.y, p.z, o.velocityX, o.velocityY, o.velocityZ, o.velocity2DX, o.velocity2DY})
    words[n++] = static_cast<uint32_t>(WordFold::Bits(v));
  words[n++] = static_cast<uint32_t>(o.life);
  if (fields == RunningHash::Fields::kAll) {
    for (const float v :
         {o.angularVelocityX, o.angularVelocityY, o.angularVelocityZ, o.yawVelocity, o.pitchVelocity, o.rollVelocity})
      words[n++] = static_cast<uint32_t>(WordFold::Bits(v));
    std::memcpy(words + n, o.workInt, sizeof o.workInt);
    n += 32;
    std::memcpy(words + n, o.workFloat, sizeof o.workFloat);
    n += 32;
    own.Clear();
    o.AddOwnState(own);
    if (own.Count() > OwnStateWords::kCapacity)
      throw std::logic_error(ClassName(o) + " adds " + std::to_string(own.Count()) + " words of its own state, more than " +
                             std::to_string(OwnStateWords::kCapacity));
    std::memcpy(words + n, own.Words(), sizeof(uint32_t) * static_cast<size_t>(own.Count()));
    n += static_cast<size_t>(own.Count());
  }
  h.Add(ClassHash(o));
  h.Add(RecordSum(words, n));
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string ClassName(const CEnemyGlobal& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

std::string StateDigest::Line() const {
  char head[160];
  std::snprintf(head, sizeof head, "frame %" PRId64 " score %d ships %d gauge %d random 0x%08x player ", frame,
                static_cast<int>(score), static_cast<int>(ships), static_cast<int>(gauge),
                static_cast<unsigned>(gameRandom));
  std::string line = head;
  line += hasPlayer ? Number(playerX) + " " + Number(playerY) + " " + Number(playerZ) : "none";
  char hash[64];
  std::snprintf(hash, sizeof hash, " motion 0x%016" PRIx64 " run 0x%016" PRIx64, motion, running);
  line += hash;
  line += " |";
  const char* separator = " ";
  for (const auto& [name, count] : objects) {
    line += separator + name + " " + std::to_string(count);
    separator = ", ";
  }
  return line;
}

uint64_t MotionHash(const std::vector<CEnemyGlobal*>& objects) {
  Fnv1a motion;
  for (CEnemyGlobal* o : objects) {
    const std::string name = ClassName(*o);
    motion.Add(name.c_str(), name.size() + 1);
    const plat::Vector3 p = o->GetPosition();
    for (const float v : {p.x, p.y, p.z, o->velocityX, o->velocityY, o->velocityZ, o->velocity2DX, o->velocity2DY})
      motion.Add(v);
  }
  return motion.Value();
}

void RunningHash::Fold(int64_t frame) {
  WordFold h(value_);
  h.Add(static_cast<uint64_t>(frame));
  if (gGameState != nullptr) {
    h.Add(gGameState->score);
    h.Add(gGameState->ships);
  }
  h.Add(ReadGauge());
  h.Add(static_cast<uint64_t>(gGameRandom.State()));
  if (gPlayer != nullptr) {
    const plat::Vector3 p = gPlayer->GetPosition();
    for (const float v : {p.x, p.y, p.z}) h.Add(v);
  }
  OwnStateWords own;
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (const CEnemyGlobal* o : *list) {
      if (o != nullptr && !o->IsDead() && (!counts_ || counts_(*o))) FoldObject(h, *o, fields_, own);
    }
  }
  value_ = h.Value();
}

StateDigest TakeStateDigest(int64_t frame) {
  StateDigest d;
  d.frame = frame;
  if (gGameState != nullptr) {
    d.score = gGameState->score;
    d.ships = gGameState->ships;
  }
  d.gauge = ReadGauge();
  d.gameRandom = gGameRandom.State();
  if (gPlayer != nullptr) {
    d.hasPlayer = true;
    const plat::Vector3 p = gPlayer->GetPosition();
    d.playerX = p.x;
    d.playerY = p.y;
    d.playerZ = p.z;
  }
  const std::vector<CEnemyGlobal*> objects = FindObjects();
  for (CEnemyGlobal* o : objects) ++d.objects[ClassName(*o)];
  d.motion = MotionHash(objects);
  return d;
}

}  // namespace harness
