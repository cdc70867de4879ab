/*
 * Makes an enemy from its map id by searching the area's rows in order.
 */
#include "game/areas/common/FactoryTable.h"

const FactoryRow* FindFactoryRow(std::span<const FactoryRow> rows, int32_t id, bool extraWave) {
  for (const FactoryRow& row : rows) {
    // A held-back row is skipped, so a later row with the same id can still match.
    if (row.id == id && (extraWave || !row.extraWaveOnly)) return &row;
  }
  return nullptr;
}

CEnemyGlobal* CTableFactory::CreateEnemy(int32_t typeId, int32_t column) {
  // Any other value of the flag counts as off.
  const FactoryRow* row = FindFactoryRow(rows_, typeId, gExtraWave == 1);
  return row != nullptr && row->make != nullptr ? row->make(row->variant, column) : nullptr;
}
