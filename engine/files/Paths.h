#pragma once
// Where the game's files are: assets and the log beside the program, the
// settings, save file and replays under the user's application-data folder.
// Names are the game's own, with backslashes; results are native paths.
#include <string>

namespace zet {

// Program folder followed by the name. Returns 1.
int MakeProgramPath(std::string& result, const std::string& fileName);

// Application-data folder, the sub-folder (given with its trailing backslash)
// and the file name. Returns 0 and leaves the result untouched when there is
// no application-data folder.
int MakeAppDataPath(const std::string& fileName, std::string& result, const std::string& subFolder);

// Creates one level below the application-data folder.
void CreateAppDataFolder(const std::string& subFolder);

// Whether the last extension is ".sec", in any case: such a file is a
// container to open through the ".sec" reader.
bool HasSecExtension(const std::string& name);

// The name of the ".sec" container that may stand in for an asset: the last
// extension replaced by ".sec". Without an extension the result is left as the
// caller prepared it.
std::string& MakeSecPath(const std::string& fileName, std::string& result);

// The non-negative value right-aligned in width - 1 characters with a comma
// between groups of three digits. A value too wide for the field shows the
// largest value that fits; a negative value shows as 0.
std::string FormatNumber(long long value, int width);

}  // namespace zet
