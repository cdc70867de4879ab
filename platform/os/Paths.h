#pragma once
// Where the program's files live on this machine.
//
// The game names its files the way it always has, with backslashes
// ("texture\common\font.png", "ORBAL VENTE\KORVANTH Second\"). Those names are
// turned into native paths here and nowhere else, and keep their exact case.
#include <string>
#include <string_view>

namespace plat {

// Folder of the running executable, with a trailing '/'.
const std::string& ProgramFolder();

// Tests run the engine against a private program folder; an empty string
// returns to the executable's own folder.
void OverrideProgramFolder(const std::string& folder);

// The user's application-data folder ($XDG_DATA_HOME, else ~/.local/share),
// without a trailing separator. False when neither variable gives one.
bool AppDataFolder(std::string& folder);

// A game-relative name with backslashes, as a native relative path.
std::string NativeName(std::string_view gameName);

// Appends a game-relative name to a native folder.
std::string JoinNative(std::string_view nativeFolder, std::string_view gameName);

// Creates one folder level; an existing folder is not an error.
bool CreateFolder(const std::string& nativePath);

bool FileExists(const std::string& nativePath);

}  // namespace plat
