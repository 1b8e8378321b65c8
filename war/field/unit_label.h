#pragma once
// How a unit of the field battle is named to the player, in its notices and on its panels.

// True when the side is the independents'.
bool IsIndependentSide(int side);
// text := the unit's display name: the general's name with its family in display form, or for a
// split-off half of an ordinary general his name cut to 8 bytes and 一門衆 (the independents) or
// 寄騎衆. text holds 16 bytes.
void UnitLabel(int side, int unit, char* text);
