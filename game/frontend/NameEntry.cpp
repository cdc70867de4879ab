#include "game/frontend/NameEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/sound/Music.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/frontend/RankingTable.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/save/Progress.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

using Glyph = CNameEntry2DGraphics;

// The two text rows at the top: a glyph every 22 units from x = 20.
constexpr float kRowX = 20.0f;
constexpr float kRowStep = 22.0f;
constexpr float kRowY[2] = {60.0f, 128.0f};
// The name: its letters stand on a row of underlines.
constexpr float kNameY = 236.0f;
constexpr float kUnderlineY = 241.0f;
constexpr float kUnderlineScaleX = 0.9f;
constexpr float kFlashNameY = 240.0f;

constexpr const char kEnterYourName[] = "     E N T E R  Y O U R  N A M E      ";

zet::CzetMusic* Track() { return zet::gMusic[0]; }

}  // namespace

CNameEntryCtrl::CNameEntryCtrl(CEnemyGlobal* afterGame) : CMenuPageCtrl(afterGame) {
  // The last name entered, bounded whatever the save file held.
  CopySavedName(gEntryName, gSaveHeader.lastName, sizeof gSaveHeader.lastName);
  position = std::clamp(gSaveHeader.lastNameLength, 0, kNameLength);
  if (position != 0) {
    column = kEndColumn;
    row = kLastRow;
  }
  if (zet::CzetMusic* track = Track()) track->Play();
}

char CNameEntryCtrl::CellCharacter(int32_t cellColumn, int32_t cellRow) {
  if (cellRow == 4 && cellColumn == 0) return '\'';
  return static_cast<char>(32 + 16 * cellRow + cellColumn);
}

void CNameEntryCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      State() = kInsert;
      break;
    case kInsert:
      Insert();
      break;
    case kWriteRows:
      WriteRows();
      State() = kShow;
      break;
    case kShow:
      Show();
      State() = kChoosing;
      break;
    case kChoosing:
      Choose();
      break;
    case kFadeStart:
      workFloat[kVolume] = 1.0f;
      Frame() = 0;
      State() = kFading;
      break;
    case kFading:
      workFloat[kVolume] = std::max(workFloat[kVolume] - 0.01f, 0.0f);
      if (zet::CzetMusic* track = Track()) track->SetVolume(workFloat[kVolume]);
      if (++Frame() > kFadeFrames) State() = kDone;
      break;
    case kDone:
      if (zet::CzetMusic* track = Track()) track->Stop();
      ReportToOpener();
      KillObject(this);
      return;
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  column = WrapCursor(column, kColumns);
  row = WrapCursor(row, kRows);
  workInt[kColumnCopy] = column;
  workInt[kRowCopy] = row;
  workInt[kPositionCopy] = position;
}

void CNameEntryCtrl::Insert() {
  GameState& game = *gGameState;
  category = game.rankingCategory;
  startArea = game.startArea;
  // A continued game is ranked as it stood at its first continue.
  if (game.continued != 0) {
    game.score = game.scoreAtFirstContinue;
    game.currentArea = game.areaAtFirstContinue;
  }
  rankingSlot = category + (game.returnShot != 0 ? 6 : 0);
  place = InsertRankingEntry(static_cast<uint32_t>(game.score), rankingSlot, startArea, game.currentArea);
  if (place == kNotRanked) {
    zet::WriteLogF("Name entry\tNot ranked;\tscore %u", static_cast<uint32_t>(game.score));
    State() = kDone;
    return;
  }
  if (CEnemyGlobal* afterGame = Opener()) afterGame->workInt[kParentPlace] = place;
  zet::WriteLogF("Name entry\tRanked;\tplace %d, score %u", place + 1, static_cast<uint32_t>(game.score));
  State() = kWriteRows;
}

void CNameEntryCtrl::WriteRows() {
  const RankingEntry& e = gRankingTable[RankingIndex(startArea, rankingSlot, place)];
  std::snprintf(rows[0], sizeof rows[0], "%s", kEnterYourName);
  std::snprintf(rows[1], sizeof rows[1], "%5s %13s %4s%10.10s", PlaceName(place),
                zet::FormatNumber(e.score, 14).c_str(), NameEntryAreaText(e.area), e.date);
}

void CNameEntryCtrl::Show() {
  for (int i = 0; i < 2; ++i) MakeGlyphLine(this, rows[i], kRowX, kRowY[i], kRowStep, 1.0f, Glyph::kKeep);
  for (int i = 0; i < kNameLength; ++i) {
    auto* underline = new Glyph(this, Glyph::kGlyph, NameLetterX(i), kUnderlineY, '_');
    underline->workInt[Glyph::kMode] = Glyph::kPlain;
    underline->workFloat[Glyph::kScaleX] = kUnderlineScaleX;
    auto* letter = new Glyph(this, Glyph::kGlyph, NameLetterX(i), kNameY, ' ');
    letter->workInt[Glyph::kMode] = Glyph::kNameLetter;
    letter->workInt[Glyph::kNameIndex] = i;
  }
  for (int32_t r = 0; r < kRows; ++r) {
    for (int32_t c = 0; c < kColumns; ++c) {
      auto* cell = new Glyph(this, Glyph::kGlyph, GridCellX(c), GridCellY(r), static_cast<char>(32 + 16 * r + c));
      cell->workInt[Glyph::kMode] = Glyph::kGridLetter;
      cell->workInt[Glyph::kGridColumn] = c;
      cell->workInt[Glyph::kGridRow] = r;
    }
  }
  new Glyph(this, Glyph::kGridCursor, 0.0f, 0.0f, ' ');
  new Glyph(this, Glyph::kNameCursor, 0.0f, 0.0f, ' ');
}

void CNameEntryCtrl::Step(int32_t pad) {
  const bool full = position >= kNameLength;
  switch (pad) {
    case kPadRight:
      column = full ? (column == kEndColumn ? kBackSpaceColumn : kEndColumn) : column + 1;
      break;
    case kPadLeft:
      column = full ? (column == kBackSpaceColumn ? kEndColumn : kBackSpaceColumn) : column - 1;
      break;
    case kPadDown:
      row = full ? kLastRow : row + 1;
      break;
    case kPadUp:
      row = full ? kLastRow : row - 1;
      break;
    default:
      return;
  }
  PlayCursorSound();
}

void CNameEntryCtrl::Choose() {
  Step(keys.Step());
  if (keys.FighterPressed()) {
    new Glyph(this, Glyph::kFlash, NameLetterX(position), kFlashNameY, ' ');
    new Glyph(this, Glyph::kFlash, GridCellX(column), GridCellY(row), ' ');
    if (row == kLastRow && column == kBackSpaceColumn) {
      BackSpace();
    } else if (row == kLastRow && column == kEndColumn) {
      Finish();
    } else if (position < kNameLength) {
      PlayDecideSound();
      gEntryName[position] = CellCharacter(column, row);
      zet::WriteLogF("Name entry\tLetter;\t'%c' at %d", gEntryName[position], position);
      if (++position == kNameLength) {
        column = kEndColumn;
        row = kLastRow;
      }
    }
  } else if (keys.Cancel()) {
    BackSpace();
  }
}

void CNameEntryCtrl::BackSpace() {
  position = std::max(position - 1, 0);
  gEntryName[position] = ' ';
  PlayDecideSound();
  zet::WriteLogF("Name entry\tBack-space;\tposition %d", position);
}

void CNameEntryCtrl::Finish() {
  State() = kFadeStart;
  RankingEntry& e = gRankingTable[RankingIndex(startArea, rankingSlot, place)];
  std::snprintf(e.name, sizeof e.name, "%16.16s", gEntryName);
  e.area = gGameState->currentArea;
  std::snprintf(gReplayLog.name, sizeof gReplayLog.name, "%16.16s", gEntryName);
  RecordLastName(gEntryName, position);
  PlaySoundEffect(kSeExtend, 0);
  const bool saved = SaveProgressNow();
  zet::WriteLogF("Name entry\tName;\t\"%s\", place %d%s", e.name, place + 1, saved ? ", saved" : "");
}
