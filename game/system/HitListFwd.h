#pragma once
// The collision records by name only, for the headers that pass them on
// (the object base, the trail paths); HitList.h holds them whole.
struct HitListEntry;
struct HitList;
