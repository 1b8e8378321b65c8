#pragma once
// What becomes of single corps when a battle is decided: going home, surrendering, or scattering.

#include <cstdint>

// The independents' corps records start here; a castle's independent band is its holder's id less
// this.
constexpr uint16_t IndependentCorpsFirst = 320;

// An attacking corps of the house (NoHouse: the independents) goes home: into a free garrison entry
// of its home castle, else the first linked castle it may fall back into, else any castle of its
// owner with room. With nowhere to go it scatters as the rest of a fallen castle.
void SendCorpsHome(uint16_t corps, uint8_t house);
// The corps leaves its house and stands nowhere; each general dies or flees as a masterless man.
void DisbandAsTheRest(uint16_t corps, uint8_t house);
// The defenders of a fallen castle give themselves up, one corps after another, while the
// attacker has room for them.
void TakeSurrenders();
