#pragma once
// Where the player commands his side of a field battle: through the field's player, which the
// battle window sets while it is open (its formation palette and his orders there).

#include <cstdint>

class FieldPlayer {
 public:
  // The formation palette for the side, then the field with every unit placed.
  virtual void AskFormation(uint8_t side) = 0;
  // The player's half-round: his orders open and the battle waits on its orders row.
  virtual void BeginPlayerOrders(uint8_t side) = 0;

 protected:
  ~FieldPlayer() = default;
};

// The window's field player while it is open, null when it goes.
void SetFieldPlayer(FieldPlayer* player);

// The player's formation and placement for his side.
void AskPlayerFormation(uint8_t side);
// The player's half-round for his side.
void PlayerSideActs(uint8_t side);
