/*
 * Turns the running game into comparable evidence: one text line per checkpoint, plus a word
 * folded from each frame's state. TakeStateDigest reads the game's globals and the live objects
 * into a StateDigest, Line prints it, ParseDigestLine reads it back, and DigestDifferences names
 * the fields on which two digests part. Line and ParseDigestLine share one grammar of words and "
 * |" sections, so a change to one must be matched in the other, and lines already kept must still
 * parse. RunningHash holds its own state between calls, so its result depends on Fold being called
 * for the same frames in the same order.
 */
#include "tests/harness/StateDigest.h"

#include <cxxabi.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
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
  // The float's bytes are hashed, not its value, so 0.0 and -0.0 count as different although they
  // compare equal.
  void Add(float value) { Add(&value, sizeof value); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A class's name hashed; the running hash keeps it by the address of the
// class's type information (one per class in the program), for it meets
// every object every frame.
uint64_t ClassHash(const CEnemyGlobal& object) {
  // The name is hashed rather than the type information's address, which can change from one run
  // or build to the next. The terminating zero is left out here, unlike in MotionHash, so the two
  // hashes of one name are not interchangeable.
  Fnv1a name;
  const std::string text = ClassName(object);
  name.Add(text.c_str(), text.size());
  return name.Value();
}

// 64-bit words folded a word at a time.
class WordFold {
 public:
  explicit WordFold(uint64_t start) : hash_(start) {}
  void Add(uint64_t word) {
    hash_ = (hash_ ^ word) * 0x100000001b3ull;
    // A multiplication carries a changed bit only upwards, so the shift brings the high bits back
    // down to where the next word can mix with them.
    hash_ ^= hash_ >> 31;
  }
  // Going through uint32_t keeps a negative value from being sign-extended: -1 folds as
  // 0x00000000ffffffff, the same 32-bit pattern RecordSum would take.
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
// the pair) and only the pair is folded. The words are summed where they
// lie. The record ends with the object's own typed state (AddOwnState), none
// for most.
class RecordSum {
 public:
  void Add(uint32_t word) {
    // The order of these two lines matters, as the second sum takes the first with the new word
    // already in it. The words 1, 2 give a sum of 3 and a sum of sums of 1 + 3 = 4; swapped to 2,
    // 1 they give 3 and 2 + 3 = 5.
    sum_ += word;
    sumOfSums_ += sum_;
  }
  void Add(float value) { Add(static_cast<uint32_t>(WordFold::Bits(value))); }
  void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
  template <class Word>
  void Add(const Word* words, size_t count) {
    for (size_t i = 0; i < count; ++i) Add(words[i]);
  }
  // The second sum is rotated by 32 bits so that the low halves of the two, where short records
  // keep their values, do not cancel each other. The words 1, 2 give 0x0000000400000003.
  uint64_t Value() const { return sum_ ^ (sumOfSums_ << 32 | sumOfSums_ >> 32); }

 private:
  uint64_t sum_ = 0, sumOfSums_ = 0;
};

// One object's share of a frame's state; `own` takes its own typed state.
// Returns the sum of its motion words alone (place and velocities), its
// share of its class's path.
uint64_t FoldObject(WordFold& h, uint64_t classHash, const CEnemyGlobal& o, RunningHash::Fields fields,
                    OwnStateWords& own) {
  // The order of the adds is part of the result: moving, adding or dropping one changes the run
  // word, and the kept digests no longer match.
  RecordSum record;
  const plat::Vector3 p = o.GetPosition();
  for (const float v : {p.x, p.y, p.z, o.velocityX, o.velocityY, o.velocityZ, o.velocity2DX, o.velocity2DY})
    record.Add(v);
  // Taken before life and the work fields are added, so the class's path moves only with place and
  // velocities. Value leaves the sums as they are, and the record goes on from here.
  const uint64_t motion = record.Value();
  // Life is added whatever the fields, so it counts in the run word even under kMotion.
  record.Add(static_cast<uint32_t>(o.life));
  if (fields == RunningHash::Fields::kAll) {
    for (const float v :
         {o.angularVelocityX, o.angularVelocityY, o.angularVelocityZ, o.yawVelocity, o.pitchVelocity, o.rollVelocity})
      record.Add(v);
    record.Add(o.workInt, 32);
    record.Add(o.workFloat, 32);
    // The buffer is shared by the objects of a frame, so it is emptied first; otherwise the words
    // of the object before would be summed into this one.
    own.Clear();
    o.AddOwnState(own);
    // A class that adds more words than the buffer's capacity stops the run with its name and
    // count, before any of the words are summed.
    if (own.Count() > OwnStateWords::kCapacity)
      throw std::logic_error(ClassName(o) + " adds " + std::to_string(own.Count()) +
                             " words of its own state, more than " + std::to_string(OwnStateWords::kCapacity));
    record.Add(own.Words(), static_cast<size_t>(own.Count()));
  }
  h.Add(classHash);
  h.Add(record.Value());
  return motion;
}

std::string Number(float value) {
  char text[32];
  // The longest finite result, such as -1.17549435e-38, takes 15 characters, well within the
  // buffer.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

// Taken on a reference to a polymorphic class, typeid gives the object's own class and not the
// base it is passed as.
std::string ClassName(const CEnemyGlobal& object) { return ClassName(typeid(object)); }

std::string ClassName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangler returns memory from malloc, which is why the pointer's deleter is std::free.
  // When it fails, the mangled name is returned, so a class still has a name to be counted under.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

namespace {

// "2:14 6:40", or "none".
std::string NumberedCounts(const std::map<int32_t, int64_t>& counts) {
  // The map is walked in key order, so equal counts give equal text whatever order they were made
  // in.
  if (counts.empty()) return "none";
  std::string text;
  for (const auto& [key, count] : counts) {
    if (!text.empty()) text += ' ';
    text += std::to_string(key) + ':' + std::to_string(count);
  }
  return text;
}

// "CEnemyPlayer 1, CFadeMask 1"; `none` for an empty list.
template <class Count>
std::string NamedCounts(const std::map<std::string, Count>& counts, const char* none) {
  if (counts.empty()) return none;
  std::string text;
  for (const auto& [name, count] : counts) {
    if (!text.empty()) text += ", ";
    text += name + " " + std::to_string(count);
  }
  return text;
}

}  // namespace

// Builds the head with fixed word positions, which ParseDigestLine reads by index, and then
// appends the sections. With the longest numbers the first part takes 106 characters of its 160
// and the hashes 49 of their 64, so neither is cut short.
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
  // The bar is written even with no live objects, so the objects' section is there, if empty, and
  // the later sections keep their places.
  line += " |";
  if (!objects.empty()) line += " " + NamedCounts(objects, "");
  if (hasTotals) {
    line += " | given " + std::to_string(totals.scoreGiven);
    line += " | items " + NumberedCounts(totals.items);
    line += " | sounds " + NumberedCounts(totals.sounds);
    line += " | destroyed " + NamedCounts(totals.destroyed, "none");
  }
  if (hasPaths) {
    line += " | paths";
    if (paths.empty()) line += " none";
    bool first = true;
    for (const auto& [name, path] : paths) {
      char word[16];
      // Written without "0x", because ReadNamedCounts passes the word to ReadDigits, which takes
      // bare digits only.
      std::snprintf(word, sizeof word, " %08x", static_cast<unsigned>(path));
      line += (first ? " " : ", ") + name + word;
      first = false;
    }
  }
  return line;
}

namespace {

// The line's parts between " |": the head, the live objects, then the totals.
std::vector<std::string_view> Sections(std::string_view line) {
  // The views point into the caller's text and must not outlive it; the same holds for Words. A
  // bar at the very end of the line yields a last, empty section, as for a bare digest with no
  // objects.
  std::vector<std::string_view> sections;
  for (size_t at = 0;;) {
    const size_t bar = line.find(" |", at);
    std::string_view part = line.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
    if (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    sections.push_back(part);
    if (bar == std::string_view::npos) return sections;
    at = bar + 2;
  }
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < text.size();) {
    const size_t space = text.find(' ', at);
    const size_t end = space == std::string_view::npos ? text.size() : space;
    // Two spaces in a row give an empty stretch, which is skipped, so word positions do not depend
    // on the spacing.
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The whole of `text` as a number in `base`, digits alone.
template <class Int>
bool ReadDigits(std::string_view text, Int& value, int base) {
  // from_chars skips no spaces, takes no plus sign and reports a number too large for the type as
  // an error. With the check that it stopped at the end of the text, "12x" or a score beyond 32
  // bits is refused rather than read in part.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A number in base 10, or in base 16 after "0x".
template <class Int>
bool ReadInt(std::string_view text, Int& value, int base = 10) {
  if (base == 16) {
    // At least one digit must follow the prefix, which is taken off because from_chars does not
    // accept it.
    if (text.size() < 3 || text.substr(0, 2) != "0x") return false;
    text.remove_prefix(2);
  }
  return ReadDigits(text, value, base);
}

bool ReadFloat(std::string_view text, float& value) {
  // strtof needs a terminated string and a view has no terminator, hence the copy.
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtof(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

// "Name 3, Other 1" (a name may hold spaces: the count is the last word, its
// digits in `base`: the paths' words are "Name 5c1e07a2") or the `none`
// word.
template <class Count>
bool ReadNamedCounts(std::string_view text, std::map<std::string, Count>& counts, std::string_view none,
                     int base = 10) {
  counts.clear();
  if (text.empty() || text == none) return true;
  // The bound includes the end of the text so that a trailing ", " leaves one empty item, which
  // has no space in it and is refused. With a plain less-than, "A 1, " would pass as "A 1".
  for (size_t at = 0; at <= text.size();) {
    const size_t comma = text.find(", ", at);
    const std::string_view item =
        text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    // Searching from the right keeps spaces in the name: "(anonymous namespace)::Foo 3" gives the
    // name "(anonymous namespace)::Foo" and the count 3.
    const size_t space = item.rfind(' ');
    Count count = 0;
    if (space == std::string_view::npos || space == 0 || !ReadDigits(item.substr(space + 1), count, base)) return false;
    counts[std::string(item.substr(0, space))] = count;
    if (comma == std::string_view::npos) break;
    at = comma + 2;
  }
  return true;
}

// "2:14 6:40" or "none".
bool ReadNumberedCounts(std::string_view text, std::map<int32_t, int64_t>& counts) {
  counts.clear();
  if (text == "none") return true;
  for (const std::string_view word : Words(text)) {
    // In "2:14" the colon is at 1, so the key is 2 and the count 14.
    const size_t colon = word.find(':');
    int32_t key = 0;
    int64_t count = 0;
    if (colon == std::string_view::npos || !ReadInt(word.substr(0, colon), key) ||
        !ReadInt(word.substr(colon + 1), count))
      return false;
    counts[key] = count;
  }
  return true;
}

// The section's text after its keyword ("given 1200" -> "1200").
bool AfterKeyword(std::string_view section, std::string_view keyword, std::string_view& rest) {
  if (section == keyword) {
    rest = {};
    return true;
  }
  // The keyword must be followed by a space, so that a longer word starting with the same letters
  // is not taken for it.
  if (section.substr(0, keyword.size()) != keyword || section.size() <= keyword.size() ||
      section[keyword.size()] != ' ')
    return false;
  rest = section.substr(keyword.size() + 1);
  return true;
}

}  // namespace

bool ParseDigestLine(const std::string& line, StateDigest& digest) {
  // Fields of an earlier line are cleared first. On a false return the digest may be partly filled
  // and should not be used.
  digest = StateDigest{};
  const std::vector<std::string_view> sections = Sections(line);
  // The head and the objects make 2 sections, the four totals bring them to 6 and the paths to 7.
  // Paths are therefore read back only from a line that has the totals too.
  if (sections.size() != 2 && sections.size() != 6 && sections.size() != 7) return false;
  const std::vector<std::string_view> w = Words(sections[0]);
  // frame F score S ships N gauge G random 0xR player (X Y Z | none) motion 0xM run 0xR
  const size_t playerWords = w.size() > 11 && w[11] == "none" ? 1 : 3;
  // Eleven words run through "player", then come "none" or three coordinates, then four words for
  // the two hashes: 16 or 18 in all. This check comes before any word is read by index, so the
  // indices below, up to after + 3, stay in range.
  if (w.size() != 15 + playerWords) return false;
  const auto word = [&](size_t i, std::string_view name) { return w[i] == name; };
  if (!word(0, "frame") || !word(2, "score") || !word(4, "ships") || !word(6, "gauge") || !word(8, "random") ||
      !word(10, "player"))
    return false;
  const size_t after = 11 + playerWords;
  if (!word(after, "motion") || !word(after + 2, "run")) return false;
  if (!ReadInt(w[1], digest.frame) || !ReadInt(w[3], digest.score) || !ReadInt(w[5], digest.ships) ||
      !ReadInt(w[7], digest.gauge) || !ReadInt(w[9], digest.gameRandom, 16) ||
      !ReadInt(w[after + 1], digest.motion, 16) || !ReadInt(w[after + 3], digest.running, 16))
    return false;
  digest.hasPlayer = playerWords == 3;
  if (digest.hasPlayer &&
      (!ReadFloat(w[11], digest.playerX) || !ReadFloat(w[12], digest.playerY) || !ReadFloat(w[13], digest.playerZ)))
    return false;
  if (!ReadNamedCounts(sections[1], digest.objects, "")) return false;
  if (sections.size() == 2) return true;
  digest.hasTotals = true;
  std::string_view given, items, sounds, destroyed;
  // The chain must stay in this order: each AfterKeyword sets the view that the reader after it
  // uses, and the first failure stops the rest.
  if (!(AfterKeyword(sections[2], "given", given) && ReadInt(given, digest.totals.scoreGiven) &&
        AfterKeyword(sections[3], "items", items) && ReadNumberedCounts(items, digest.totals.items) &&
        AfterKeyword(sections[4], "sounds", sounds) && ReadNumberedCounts(sounds, digest.totals.sounds) &&
        AfterKeyword(sections[5], "destroyed", destroyed) &&
        ReadNamedCounts(destroyed, digest.totals.destroyed, "none")))
    return false;
  if (sections.size() == 6) return true;
  digest.hasPaths = true;
  std::string_view paths;
  return AfterKeyword(sections[6], "paths", paths) && ReadNamedCounts(paths, digest.paths, "none", 16);
}

namespace {

std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*" PRIx64, digits, value);
  return text;
}

// Notes "what: expected A, actual B" where the two texts differ.
class Differences {
 public:
  void Field(const std::string& what, const std::string& expected, const std::string& actual) {
    // The printed texts are compared, not the values, so a kept digest and a fresh one are judged
    // in the same form; a coordinate that is NaN on both sides then counts as equal.
    if (expected != actual) found.push_back(what + ": expected " + expected + ", actual " + actual);
  }
  // Every key of either map, its count (or word) on each side ("none"
  // where it has none).
  template <class Key, class Count, class Name>
  void Counts(const std::map<Key, Count>& expected, const std::map<Key, Count>& actual, Name name) {
    // An absent key reads "none" and a key counted as zero reads "0", so the two are reported as a
    // difference.
    const auto text = [](const std::map<Key, Count>& counts, const Key& key) {
      const auto at = counts.find(key);
      if (at == counts.end()) return std::string("none");
      // The choice is made at compile time because std::to_string has no form for a string, which
      // is what the paths' words are by now.
      if constexpr (std::is_same_v<Count, std::string>) {
        return at->second;
      } else {
        return std::to_string(at->second);
      }
    };
    // The union of both sides' keys is needed to catch a class that appears on one side alone; the
    // set also sorts them, so the message has a fixed order.
    std::set<Key> keys;
    for (const auto& entry : expected) keys.insert(entry.first);
    for (const auto& entry : actual) keys.insert(entry.first);
    for (const Key& key : keys) Field(name(key), text(expected, key), text(actual, key));
  }
  std::vector<std::string> found;
};

}  // namespace

std::vector<std::string> DigestDifferences(const StateDigest& expected, const StateDigest& actual) {
  Differences d;
  d.Field("frame", std::to_string(expected.frame), std::to_string(actual.frame));
  d.Field("score", std::to_string(expected.score), std::to_string(actual.score));
  d.Field("ships", std::to_string(expected.ships), std::to_string(actual.ships));
  d.Field("gauge", std::to_string(expected.gauge), std::to_string(actual.gauge));
  d.Field("random", Hex(expected.gameRandom, 8), Hex(actual.gameRandom, 8));
  // The axes are compared one by one only when both sides have a player. Otherwise the whole place
  // is set against "none", and two sides without a player match.
  if (expected.hasPlayer && actual.hasPlayer) {
    d.Field("player x", Number(expected.playerX), Number(actual.playerX));
    d.Field("player y", Number(expected.playerY), Number(actual.playerY));
    d.Field("player z", Number(expected.playerZ), Number(actual.playerZ));
  } else {
    const auto place = [](const StateDigest& s) {
      return s.hasPlayer ? Number(s.playerX) + " " + Number(s.playerY) + " " + Number(s.playerZ) : std::string("none");
    };
    d.Field("player", place(expected), place(actual));
  }
  d.Field("motion", Hex(expected.motion, 16), Hex(actual.motion, 16));
  d.Field("run", Hex(expected.running, 16), Hex(actual.running, 16));
  d.Counts(expected.objects, actual.objects, [](const std::string& name) { return "live " + name; });
  if (expected.hasTotals && actual.hasTotals) {
    const RunTotals& e = expected.totals;
    const RunTotals& a = actual.totals;
    d.Field("given", std::to_string(e.scoreGiven), std::to_string(a.scoreGiven));
    d.Counts(e.items, a.items, [](int32_t kind) { return "items of kind " + std::to_string(kind); });
    d.Counts(e.sounds, a.sounds, [](int32_t slot) { return "sounds of slot " + std::to_string(slot); });
    d.Counts(e.destroyed, a.destroyed, [](const std::string& name) { return "destroyed " + name; });
  }
  if (expected.hasPaths && actual.hasPaths) {
    // The words are turned into hex text first, since Counts would print them in decimal, which
    // could not be matched by eye with the line.
    const auto hex = [](const std::map<std::string, uint32_t>& paths) {
      std::map<std::string, std::string> words;
      for (const auto& [name, path] : paths) words[name] = Hex(path, 8);
      return words;
    };
    d.Counts(hex(expected.paths), hex(actual.paths), [](const std::string& name) { return "path of " + name; });
  }
  return d.found;
}

uint64_t MotionHash(const std::vector<CEnemyGlobal*>& objects) {
  Fnv1a motion;
  for (CEnemyGlobal* o : objects) {
    const std::string name = ClassName(*o);
    // The added 1 takes in the terminating zero, which marks where the name ends and the floats
    // begin.
    motion.Add(name.c_str(), name.size() + 1);
    const plat::Vector3 p = o->GetPosition();
    for (const float v : {p.x, p.y, p.z, o->velocityX, o->velocityY, o->velocityZ, o->velocity2DX, o->velocity2DY})
      motion.Add(v);
  }
  return motion.Value();
}

void RunningHash::Fold(int64_t frame) {
  // Starting from the last value chains the frames together, so an early difference carries on
  // into the later values even after the game's state agrees again.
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
      // An object left out here adds nothing to the run word and makes no entry in classes_, so a
      // class that is wholly filtered has no path either.
      if (o == nullptr || o->IsDead() || (counts_ && !counts_(*o))) continue;
      // The name is demangled and hashed only when a class is first met; later objects find the
      // hash by the address of their type information.
      const auto [at, added] = classes_.try_emplace(&typeid(*o), ClassPath{0, 0xcbf29ce484222325ull});
      if (added) at->second.classHash = ClassHash(*o);
      WordFold path(at->second.path);
      // One call serves both words: it folds the full record into h and returns the motion sum,
      // which alone goes into the class's path.
      path.Add(FoldObject(h, at->second.classHash, *o, fields_, own));
      at->second.path = path.Value();
    }
  }
  value_ = h.Value();
}

std::map<std::string, uint32_t> RunningHash::Paths() const {
  std::map<std::string, uint32_t> paths;
  // The high half is folded onto the low one before the cut to 32 bits: 0x1111111122222222 becomes
  // 0x33333333. The unordered map's own order does not show, as the result is sorted by class
  // name.
  for (const auto& [type, known] : classes_)
    paths[ClassName(*type)] = static_cast<uint32_t>(known.path ^ known.path >> 32);
  return paths;
}

// The run word, totals and paths keep their defaults here, since they need a history that one look
// at the game cannot give.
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
    // The flag tells a player standing at 0 0 0 from no player at all.
    d.hasPlayer = true;
    const plat::Vector3 p = gPlayer->GetPosition();
    d.playerX = p.x;
    d.playerY = p.y;
    d.playerZ = p.z;
  }
  // The list is fetched once, so the counts by class and the motion word describe the same
  // objects.
  const std::vector<CEnemyGlobal*> objects = FindObjects();
  for (CEnemyGlobal* o : objects) ++d.objects[ClassName(*o)];
  d.motion = MotionHash(objects);
  return d;
}

}  // namespace harness
