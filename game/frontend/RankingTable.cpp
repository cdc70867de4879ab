/*
 * Keeps the ten best scores of a ranking in order and turns stored values into text of fixed
 * width. InsertRankingEntry changes only the table and the replay log in memory; getting them onto
 * disk is a separate step, SaveProgressNow. The text helpers answer a number out of range with
 * blanks as wide as a real answer, so the columns of a row stay in line.
 */
#include "game/frontend/RankingTable.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/GameHooks.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"

namespace {

constexpr int32_t kRankingSlots = 32;
constexpr int32_t kAreaSlots = 10;
constexpr char kBlankName[] = "                ";  // 16 blanks

// N comes from the array passed in, so a text that is too long is cut to N - 1 characters and
// still ends in a zero.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

}  // namespace

std::string RankingDateToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "0000/00/00";
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

int32_t InsertRankingEntry(uint32_t score, int32_t rankingSlot, int32_t startArea, int32_t areaReached) {
  const std::string date = RankingDateToday();
  PutText(gReplayLog.date, date.c_str());
  PutText(gReplayLog.name, kBlankName);
  // The log is stamped before this check, so a table number out of range still leaves it with
  // today's date and a blank name.
  if (rankingSlot < 0 || rankingSlot >= kRankingSlots || startArea < 0 || startArea >= kAreaSlots) return kNotRanked;
  const auto entry = [&](int32_t at) -> RankingEntry& {
    return gRankingTable[RankingIndex(startArea, rankingSlot, at)];
  };
  // Up from the last place while the stored score is lower; an equal one
  // stays above.
  int32_t place = kNotRanked;
  // With 900, 500, 300 and lower stored, a new 500 climbs past the 300 and stops at the equal 500:
  // place 2.
  for (int32_t p = kRankingPlaces - 1; p >= 0 && entry(p).score < score; --p) place = p;
  if (place == kNotRanked) return kNotRanked;
  // Runs from the bottom up so that an entry is copied before it is overwritten: for place 2, 8
  // goes to 9 first and 2 to 3 last.
  for (int32_t p = kRankingPlaces - 2; p >= place; --p) entry(p + 1) = entry(p);
  RankingEntry& e = entry(place);
  e.score = score;
  PutText(e.date, date.c_str());
  PutText(e.name, kBlankName);
  e.area = areaReached;
  return place;
}

const char* PlaceName(int32_t place) {
  static const char* const kNames[kRankingPlaces] = {" Top ", " 2nd ", " 3rd ", " 4th ", " 5th ",
                                                     " 6th ", " 7th ", " 8th ", " 9th ", "10th "};
  return place >= 0 && place < kRankingPlaces ? kNames[place] : "     ";
}

const char* RankingAreaText(int32_t area) {
  static const char* const kAreas[7] = {" ALL", "  1 ", "  2 ", "  3 ", "  4 ", "  5 ", " ALL"};
  return area >= 0 && area <= 6 ? kAreas[area] : "    ";
}

const char* NameEntryAreaText(int32_t area) {
  static const char* const kAreas[7] = {"ALL ", "  1 ", "  2 ", "  3 ", "  4 ", "  5 ", "ALL "};
  return area >= 0 && area <= 6 ? kAreas[area] : "    ";
}

void CopySavedName(char (&out)[17], const char* saved, size_t savedSize) {
  // Bounded by the field as well as by 16, whatever the file held.
  const size_t limit = savedSize < 16 ? savedSize : 16;
  // The field may hold no zero, so the length is settled first and then limits what snprintf
  // reads.
  const void* zero = std::memchr(saved, '\0', limit);
  const int length = static_cast<int>(zero != nullptr ? static_cast<const char*>(zero) - saved : limit);
  std::snprintf(out, sizeof out, "%16.*s", length, saved);
}

bool SaveProgressNow() {
  const auto write = zet::GetGameHooks().writeSaveData;
  return write != nullptr && write();
}
