#pragma once
// The player's choices in his siege, each asked through the siege's player: in the program, the
// battle's dialogs over the battle window with the battle's steps held meanwhile, which app/ sets
// as it builds the game object.

#include <cstdint>

class SiegePlayer {
 public:
  // The defending player marks which corps retreat, at most room of them (BattleWork.holdOrRetreat).
  virtual void AskHoldOrRetreat(int room) = 0;
  // The besieging player's method for this round; SiegeNoMethod when he closed the dialog.
  virtual uint8_t AskSiegeMethod() = 0;
  // The starved defenders offer to open the castle: true when the besieging player accepts.
  virtual bool AcceptsTalks() = 0;
  // The defending player of a starved castle: true when he offers to open it.
  virtual bool OffersTalks() = 0;
  // A defending corps led by the general surrenders to the besieging player: true when he takes it
  // in, false when he banishes it (追放する, or the dialog closed).
  virtual bool TakesSurrender(uint16_t leader) = 0;

 protected:
  ~SiegePlayer() = default;
};

void SetSiegePlayer(SiegePlayer* player);

// The siege's player's choices, as the siege's rules ask them.
void PlayerHoldOrRetreat(int room);
uint8_t PlayerSiegeMethod();
bool PlayerAcceptsTalks();
bool PlayerOffersTalks();
bool PlayerTakesSurrender(uint16_t leader);
