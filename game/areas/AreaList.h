#pragma once
// The areas of the game, by their descriptors (common/AreaDescriptor.h):
// AreaList.cpp names each area's once, and whatever needs every area (the
// scene makers, the tests that play them, the benchmarks, the combat bench)
// walks this list. Adding an area is its folder and its line there.
#include <cstdint>
#include <span>

struct AreaDescriptor;

// Area 1 first; every area once.
std::span<const AreaDescriptor* const> AllAreas();

// Area `number` (1 to 5), or null.
const AreaDescriptor* FindArea(int32_t number);
