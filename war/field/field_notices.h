#pragma once
// What the player is told of the field battle's course, called by the field's rules at the moment
// it happens. Each does nothing in view mode 0 or without a battle window, draws no random number
// and changes nothing of the battle.

#include <cstdint>

// A text about the side, the format taking the side's name.
void TellAboutSide(uint8_t side, const char* format);

// The weather's backdrop on the field, the frame shown, and the weather told.
void TellWeather();
// After a change of the weather between rounds: the new backdrop with every unit on it, and the
// change told.
void TellWeatherChange();
// A lone unit of the player's side split in two.
void TellSplit(uint8_t side);
// The computer side's formation.
void TellFormation(uint8_t side);
void TellRound();
// Whose orders the half-round takes.
void TellOrdersOf(uint8_t side);
// The end of the field battle by its result: who withdraws or is routed.
void TellFieldEnd();
// The side's whole line routed, or its breakthrough (of the enemy's line from side 0, of its own
// last row from side 1).
void TellLineRouted(uint8_t side);
void TellBreakthrough(uint8_t side);
// The pursuit's toll on a unit of the losing side: its general killed, fled or wounded.
void TellPursuitCasualty(uint8_t side, int unit);
// A strike's outcome for the target unit: thrown into confusion by gun fire, its general wounded or
// killed, the unit routed.
void TellConfusion(uint8_t side, int unit);
void TellStrikeCasualty(uint8_t side, int unit);
void TellUnitRouted(uint8_t side, int unit);
// A computer unit's order from its column: a strike at the enemy's column is told, shown in the
// centre panel while the battle pictures are on, sounded and paused over.
void TellComputerOrder(uint8_t side, uint8_t column, uint8_t order, uint8_t target);
// The computer's detached unit that charged from (lane, row), riding along its lane to its back row.
void ShowRideOff(uint8_t side, uint8_t lane, uint8_t row);
// After an order: the strike panel gone, the ten columns and the field as they stand now.
void ShowFieldAsItStands();
