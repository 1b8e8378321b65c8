#pragma once
// What the information commands' lists share with their windows: the general list's sort keys and
// the entry a row shows.

#include <cstdint>

namespace GeneralSort {
constexpr uint8_t Age = 0, Loyalty = 1, Military = 2, Intellect = 3, Politics = 4, Soldiers = 5, Guns = 6, Stipend = 7,
                  Province = 8, Castle = 9, Name = 11, LeadersFirst = 12, Standing = 13;
constexpr uint8_t None = 0xFF;      // the number column sorts nothing
constexpr uint8_t KeyMask = 0x0F;   // generalListSort: the key in use
constexpr uint8_t Reversed = 0x80;  // generalListSort: the list shown from its end
}  // namespace GeneralSort

// Orders the first count entries of GameState.listRows (generals, the member slot in ListRow.tag)
// by a sort key, keeping the order of equal entries.
void SortGeneralRows(uint8_t key, int count);
// The entry a visible row shows from the list's top, counted from the end when reversed; -1 when
// the row lies past either end.
int GeneralRowEntry(int row, int count, bool reversed);

class TGxMDIClient;

namespace information {

// GameState.cmdTitle := the format ("［%4s：…］") with the current phase's name.
void SetPhaseTitle(const char* format);
// The fee the player's rank pays for a look at another house or a foreign province.
uint16_t EspionageFee();
// Whether the player can pay for espionage; when not, the system message says what is missing.
bool CanPayEspionage(TGxMDIClient& game);
// 1 CP and the fee taken.
void PayEspionage();

}  // namespace information
