#pragma once
// What the game does with its own files in the user's folder: the save file
// is replaced whole or not at all, a broken one is moved aside without
// overwriting anything, and the settings are an INI profile. The engine
// hands the game the platform's file code unchanged.
#include "platform/os/AtomicFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Profile.h"

namespace zet {

using plat::FileExists;
using plat::GetPrivateProfileString;
using plat::LinkWithoutReplacing;
using plat::ProfileEntry;
using plat::RenameWithoutReplacing;
using plat::ReplaceFileAtomically;
using plat::WritePrivateProfileString;
using plat::WritePrivateProfileStrings;

}  // namespace zet
