#pragma once
// How the houses stand to each other and the deals that change it: attitudes, alliances,
// subordination, absorbing a vassal and lending a corps. One copy for the player's commands and the
// computer's thinking, for any pair of houses. Rules given the independents (0xFF) or a number past
// the table change nothing.

#include <cstdint>

namespace RelationKind {
constexpr uint8_t Alliance = 0;
constexpr uint8_t Subordinate = 1;  // the slot's house serves the holder
}  // namespace RelationKind

// Attitudes stay within 1..100.
constexpr int MinAttitude = 1, MaxAttitude = 100;

// The level 1-5 of an attitude byte, (attitude - 1) / 20 + 1, that the house lists show as a word; a
// byte outside 1-100 takes the nearer end, so the words are never read past their table.
uint8_t AttitudeLevel(int attitude);

// Both houses' attitude toward the other := a's attitude toward b + delta, kept within 1..100.
void ChangeAttitudeBothWays(uint8_t a, uint8_t b, int delta);
// Both bytes := value, kept within 1..100.
void SetAttitudeBothWays(uint8_t a, uint8_t b, int value);

// The first free relation slot of the house (house and kind 0xFF), 0xFFFF when all eight are used.
uint16_t FreeRelationSlot(uint8_t house);
// Takes other out of house's relation slots, if it is there.
void ClearRelation(uint8_t house, uint8_t other);
// Every tie of the house undone: its vassals go free, its allies drop it, it leaves its overlord
// and its slots are emptied. A vassal whose own record names another overlord keeps that one.
void DissolveHouseRelations(uint8_t house);

// Each house enters the other in its first free slot as an ally; when either is another house's
// vassal it leaves that overlord first. False, with nothing changed, when either has no free slot.
bool MakeAlliance(uint8_t a, uint8_t b);
// Each house is taken out of the other's list, and an overlord link between them is undone either
// way; the castles' marks are written again for the player.
void BreakHouseRelation(uint8_t a, uint8_t b);

// 5 when the largest living house holds at most 1000 (or no house lives), 4 up to 3000, 3 up to
// 5000, 2 up to 10000, else 1.
uint8_t LargestHouseFactor();

// The house serves the overlord: its own ties are dissolved first, then it takes the overlord's
// first free slot as a vassal; the castles' marks are written again for the player. False, with
// nothing changed, when the overlord neither lists the house nor has a free slot.
bool MakeHouseSubordinate(uint8_t overlord, uint8_t house);
// Whether every corps of the vassal can pass to the overlord: enough free corps-list entries, and a
// free corps record in the overlord's band for each move (a record already in that band frees
// itself, so one free record does for all of those).
bool CanAbsorbVassalHouse(uint8_t overlord, uint8_t vassal);
// The vassal house ends and everything it had passes to the overlord: its corps (acted, newly
// submitted, the family made retainers with a stipend), its castles; its ties dissolved, its
// attitudes 1 both ways. False, with nothing changed, when CanAbsorbVassalHouse does not hold.
bool AbsorbVassalHouse(uint8_t overlord, uint8_t vassal);

// The corps the lender would send: the most soldiers among its corps led by an ordinary retainer
// (status 0), the first on a tie; 0xFFFF when none.
uint16_t PickLendableCorps(uint8_t lender);
// Where a lent corps would join the borrower: the castle of its head's corps, when the borrower has
// a free corps-list entry, a free corps record and that castle a free third garrison entry; else
// 0xFFFF.
uint16_t BorrowingCastle(uint8_t borrower);
// The lender's corps joins the borrower in BorrowingCastle, not acted, marked with its lender. The
// new corps id, or 0xFFFF with nothing changed when either has nothing to give or take.
uint16_t LendCorps(uint8_t lender, uint8_t borrower, uint16_t corps);
