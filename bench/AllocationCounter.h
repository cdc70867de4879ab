#pragma once
// Counts every allocation the process makes through operator new, so a
// benchmark can show that its steady frame makes none. Linking
// AllocationCounter.cpp replaces the global operator new.

// Allocations so far.
long AllocationCount();
// Adds one, for memory taken past operator new (the class pools' chunks).
void CountAllocation();
