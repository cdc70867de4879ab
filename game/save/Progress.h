#pragma once
// The one place where the game's progress is written into the save data
// (SaveData.h): what starting a full game, getting through an area,
// clearing the game, a feat and the end of a full game leave for the runs
// after. Screens, areas and weapons call these and never write the save
// header themselves. Slots are the save's counter slots (kSaveSlotCount);
// one outside them counts nothing.
#include <cstdint>

#include "game/save/SaveData.h"

// A full game starts in the slot: its play count, and the flag that a full
// game was ever started.
void RecordFullGameStarted(int32_t slot);

// Raises the highest area the save records (as the area select reads it)
// to this one; never lowers it.
void RecordHighestArea(int32_t area);

// The game was cleared in the slot on the difficulty (0 easy, 1 normal, 2
// hard): the cleared flag, the slot's clear count and, with no continue
// taken, its one-credit clear; normal and hard open their unlocks.
void RecordGameCleared(int32_t slot, int32_t difficulty, bool oneCredit);

// A feat the game rewards: the saber kill, the long chain, ...
void RecordUnlock(SaveUnlockFlag flag);

// The name just entered (its first 16 characters, right-aligned as the
// ranking shows them) and the entry's cursor position, which the next name
// entry offers again.
void RecordLastName(const char* name, int32_t length);

// A full game has ended: one more credit, up to kMostSavedCredits; a count
// found above it starts again from 0.
void AddFullGameCredit();
