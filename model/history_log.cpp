/*
 * Builds the pieces of the history log and walks a log image. FirstSeasonAfter dates a new log,
 * BuildSeasonSnapshot packs one season's province control, and HistoryReader steps from just past
 * the header, telling a battle record from a snapshot by its leading tag.
 */
#include "model/history_log.h"

#include <cstring>

#include "model/model_rules.h"
#include "model/world_tables.h"

HistoryHeader FirstSeasonAfter(uint16_t year, uint8_t season) {
  // Winter rolls over to spring of the next year: (1560, 3) gives (1561, 0).
  if (season >= 3) return {static_cast<int16_t>(year + 1), 0};
  return {static_cast<int16_t>(year), static_cast<uint8_t>(season + 1)};
}

void BuildSeasonSnapshot(uint8_t house, uint8_t (&snapshot)[SeasonSnapshotSize]) {
  std::memset(snapshot, 0, sizeof snapshot);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const uint8_t control = ProvinceControl(p, house);
    const uint8_t code = control == 0 ? 0 : control < 80 ? 1 : 2;
    // Example: province 5 goes in byte 1 with a shift of 6 - 2 = 4, that is bits 5-4; control of
    // 80 or more is code 2.
    snapshot[p / 4] |= static_cast<uint8_t>(code << (6 - 2 * (p % 4)));
  }
}

HistoryReader::HistoryReader(const uint8_t* data, size_t size) : data_(data), size_(size), at_(HistoryHeaderSize) {}

HistoryHeader HistoryReader::Header() const {
  HistoryHeader header{};
  if (HasHeader()) std::memcpy(&header, data_, sizeof header);
  return header;
}

// A snapshot never starts with the tag: its S would need the code 3, which is never written.
bool HistoryReader::Next(bool* isBattle, uint8_t (&snapshot)[SeasonSnapshotSize], HistoryRecord* record) {
  if (at_ >= size_) return false;
  const size_t left = size_ - at_;
  *isBattle = left >= sizeof HistoryTag && std::memcmp(data_ + at_, HistoryTag, sizeof HistoryTag) == 0;
  const size_t length = *isBattle ? sizeof(HistoryRecord) : SeasonSnapshotSize;
  // A matching tag with fewer than 540 bytes left ends the walk rather than being read as a
  // snapshot.
  if (left < length) return false;
  if (*isBattle)
    std::memcpy(record, data_ + at_, length);
  else
    std::memcpy(snapshot, data_ + at_, length);
  at_ += length;
  return true;
}
