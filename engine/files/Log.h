#pragma once
// "zetlog.txt" beside the program, or in the data folder when the program's
// folder cannot be written: the game's only diagnostic output. Truncated
// once per run by the first StartLog, then one line per WriteLog, each line
// also sent to the debugger output (silent unless switched on). A log that
// can be written nowhere is said once on standard error.
#include <string_view>

namespace zet {

extern int gLogStarted;

// Longest line the log keeps; a longer one is cut (never inside a UTF-8
// character).
constexpr size_t kLogLineMax = 1022;

void StartLog();
void WriteLog(std::string_view text);
void WriteLogF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A failure that ends the program, said in one plain line (after the name
// of the game) in the log and on standard error, where a player who started
// the game from a terminal sees it; the first one also says where the log is.
void ReportFailure(std::string_view text);

// Tests only: forget that the log was started, so the next StartLog
// truncates again.
void ResetLogForTest();

}  // namespace zet
