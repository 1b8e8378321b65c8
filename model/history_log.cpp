#include "model/history_log.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

HistoryHeader FirstSeasonAfter(uint16_t year, uint8_t season) {
  if (season >= 3) return {static_cast<int16_t>(year + 1), 0};
  return {static_cast<int16_t>(year), static_cast<uint8_t>(season + 1)};
}

void BuildSeasonSnapshot(uint8_t house, uint8_t (&snapshot)[SeasonSnapshotSize]) {
  std::memset(snapshot, 0, sizeof snapshot);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const uint8_t control = ProvinceControl(p, house);
    const uint8_t code = control == 0 ? 0 : control < 80 ? 1 : 2;
    snapshot[p / 4] |= static_cast<uint8_t>(code << (6 - 2 * (p % 4)));
  }
}

void TGxMDIClient::AppendSeasonSnapshot() {
  uint8_t snapshot[SeasonSnapshotSize];
  BuildSeasonSnapshot(Game.playerHouse, snapshot);
  sequencer.AppendFile(HistoryLogFile, snapshot, sizeof snapshot);
}
