// The game's own entries in the history log: a snapshot of the player's provinces every season and
// a record of every notable battle, appended through the sequencer's file operations.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/history_log.h"

void TGxMDIClient::AppendSeasonSnapshot() {
  uint8_t snapshot[SeasonSnapshotSize];
  BuildSeasonSnapshot(Game.playerHouse, snapshot);
  sequencer.AppendFile(HistoryLogFile, snapshot, sizeof snapshot);
}

// A battle is written only when it was notable: its record then carries the tag.
void TGxMDIClient::AppendBattleRecord(const HistoryRecord& record) {
  if (std::memcmp(record.tag, HistoryTag, sizeof HistoryTag) != 0) return;
  sequencer.AppendFile(HistoryLogFile, &record, sizeof record);
}
