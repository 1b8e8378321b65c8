#pragma once
// What the houses did to each other over a soak run: the player's questions answered by the policy
// (決定 and 中止 in turn), the relation news read off the message line, the ties compared season by
// season and the corps lent; the relation checks after every season.

#include <cstdint>
#include <string>
#include <vector>

#include "model/world_tables.h"
#include "support/question_policy.h"

class DiplomacyTally {
 public:
  // Takes the ties of the loaded game as the first season's start.
  void Start() { TakeTies(ties_); }
  // Answers a computer house's question to the player; false for any other modal run.
  bool Take(ModalRun& run) { return policy_.Take(run); }
  // Reads the message line; call as often as the play lets (each news shows for a while).
  void Watch();
  // After the politics phase: the corps lent in it.
  void AfterPolitics();
  // After a season: the ties that changed since the last, and what the relation checks find.
  std::vector<std::string> AfterSeason();
  // Whether any tie between houses changed over the run.
  bool RelationsChanged() const { return changedTies_ > 0; }
  std::string Summary() const;

 private:
  struct Ties {
    uint8_t related[HouseCount][RelatedHouseSlots];
    uint8_t kind[HouseCount][RelatedHouseSlots];
    uint8_t overlord[HouseCount];
  };
  void TakeTies(Ties& ties) const;

  QuestionPolicy policy_{QuestionPolicy::Answer::InTurn};
  std::string lastMessage_;
  Ties ties_{};
  int alliancesMade_ = 0, alliancesBroken_ = 0, subordinations_ = 0, absorptions_ = 0, corpsLent_ = 0;
  int changedTies_ = 0;
};
