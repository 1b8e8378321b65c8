#pragma once
// Scenario folders and save slots: where they are and the header every folder starts with.

#include <cstddef>
#include <cstdint>

constexpr int SlotCount = 5;      // folders 0-4, ".\D0\" to ".\D4\"
constexpr int FirstScenario = 5;  // folders 5-7, ".\DA\" to ".\DC\"
constexpr int FolderCount = 8;
constexpr uint16_t EmptySlotYear = 0xFFFF;

// ".\D0\" ... ".\D4\", ".\DA\" ... ".\DC\".
const char* FolderPath(int folder);

#pragma pack(push, 1)
// SYSTEM.BIN: what the slot buttons show of a folder.
struct SlotHeader {
  uint16_t year;  // EmptySlotYear for an empty slot
  uint8_t season;
  uint8_t phase;      // as it was when saved (not moved back)
  char houseName[7];  // family name of the head, 6 bytes and a NUL
  uint8_t rank;
  uint16_t koku;  // units of 10,000 koku
  uint8_t reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(SlotHeader) == 16);
static_assert(offsetof(SlotHeader, houseName) == 4 && offsetof(SlotHeader, rank) == 11);
static_assert(offsetof(SlotHeader, koku) == 12);

// The headers of all eight folders, read when the dialogs are filled.
extern SlotHeader SlotHeaders[FolderCount];

// The seven table files, in the order a folder is loaded and saved.
extern const char* const TableLoadOrder[7];
