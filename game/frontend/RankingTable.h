#pragma once
// The top ten of every ranking, as the name entry fills it and the ranking
// view shows it: inserting a new score, and the texts of a row. The table
// itself lives in the save data (SaveData.h); every field read from it is
// bounded here before it reaches a text.
#include <cstdint>
#include <string>

inline constexpr int32_t kRankingPlaces = 10;
// What InsertRankingEntry returns when the score does not reach the top ten.
inline constexpr int32_t kNotRanked = 10;

// Puts the score into the top ten of its table (ranking slot = category + 6 x
// return shot, start area 0 for a whole game or 1-5) and returns its place
// 0-9, or kNotRanked. Scores are compared unsigned, and a new score ranks
// below an equal one. The places below move down one, the last drops out.
// The new entry gets the score, today's date, a blank name and the area
// reached. Whatever the place, the replay log takes today's date and a blank
// name.
int32_t InsertRankingEntry(uint32_t score, int32_t rankingSlot, int32_t startArea, int32_t areaReached);

// Today's local date as the ranking writes it: "2010/08/14".
std::string RankingDateToday();

// " Top ", " 2nd ", ... "10th " for places 0-9.
const char* PlaceName(int32_t place);

// The area column: " ALL" for a whole game (area 0, or 6 after the ending),
// "  1 " to "  5 "; blanks for anything else a damaged file may hold. The
// name entry's own row writes "ALL " instead.
const char* RankingAreaText(int32_t area);
const char* NameEntryAreaText(int32_t area);

// A saved name as the name entry starts from: at most 16 characters up to
// its first zero, right-aligned in 16 as "%16s" pads it, and a zero.
void CopySavedName(char (&out)[17], const char* saved, size_t savedSize);

// Writes the save file now, as the end of the program would (atomically,
// keeping the backup), so that a ranking earned outlives a crash or a power
// cut. Goes through the engine's hook, so a program that never writes the
// save file (the combat bench) does not write it here either. False when
// nothing was written (the log says why).
bool SaveProgressNow();
