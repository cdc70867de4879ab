#pragma once
// What the combat bench can put on the field: one row per spawn, in menu
// order. A row with a script frame also spawns by itself that many frames
// after the bench starts (and again whenever the script is restarted).
//
// Each piece of the combat and player work adds its rows in its own group
// function below, called from MakeBenchSpawns (BenchSpawns.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BenchSpawn {
  std::string name;
  int32_t scriptFrame = -1;  // -1: from the menu only
  std::function<void()> spawn;
  // The area whose resources the row's models are: the script spawns only
  // the rows of the area the bench plays in.
  int32_t area = 1;
};

// Every row, built once.
const std::vector<BenchSpawn>& GetBenchSpawns();

// The groups.
void AddDummySpawns(std::vector<BenchSpawn>& rows);
void AddTurretSpawns(std::vector<BenchSpawn>& rows);
void AddEmitterOwnerSpawns(std::vector<BenchSpawn>& rows);
void AddEnemyBulletSpawns(std::vector<BenchSpawn>& rows);
void AddHitBoxAndGaugeSpawns(std::vector<BenchSpawn>& rows);
void AddExplosionSpawns(std::vector<BenchSpawn>& rows);
void AddEnemyWeaponSpawns(std::vector<BenchSpawn>& rows);  // BenchWeapons.cpp
void AddWeaponHitSpawns(std::vector<BenchSpawn>& rows);
void AddPlayerWeaponSpawns(std::vector<BenchSpawn>& rows);
void AddArea1EnemySpawns(std::vector<BenchSpawn>& rows);  // BenchArea1.cpp
void AddArea1FleetSpawns(std::vector<BenchSpawn>& rows);  // BenchArea1Fleet.cpp
void AddArea2EnemySpawns(std::vector<BenchSpawn>& rows);  // BenchArea2.cpp
void AddBoss02Spawns(std::vector<BenchSpawn>& rows);      // BenchBoss02.cpp
void AddArea3EnemySpawns(std::vector<BenchSpawn>& rows);  // BenchArea3.cpp
void AddBoss03Spawns(std::vector<BenchSpawn>& rows);      // BenchBoss03.cpp
void AddArea4EnemySpawns(std::vector<BenchSpawn>& rows);  // BenchArea4.cpp
void AddArea5EnemySpawns(std::vector<BenchSpawn>& rows);  // BenchArea5.cpp
void AddBoss05Spawns(std::vector<BenchSpawn>& rows);      // BenchBoss05.cpp
void AddLastBossSpawns(std::vector<BenchSpawn>& rows);    // BenchLastBoss.cpp
void AddBackgroundSpawns(std::vector<BenchSpawn>& rows);
void AddMediumEnemySpawns(std::vector<BenchSpawn>& rows);  // BenchMediumEnemy.cpp
void AddFogSpawns(std::vector<BenchSpawn>& rows);
void AddStatusScreenSpawns(std::vector<BenchSpawn>& rows);
