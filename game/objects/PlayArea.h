#pragma once
// The pass's tests of where an object is, for the objects themselves:
// without the object lists (ObjectPass.h).

class CEnemyGlobal;

// Strict on every axis: boxes that only touch do not overlap.
bool CheckObjectsOverlap(const CEnemyGlobal* a, const CEnemyGlobal* b);
bool CheckBoxOverlap(const float minA[3], const float maxB[3], const float maxA[3], const float minB[3]);
bool IsInPlayArea(const CEnemyGlobal* object);
