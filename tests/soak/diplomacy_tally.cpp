/*
 * Counts what the houses did to one another over a soak run. Watch reads the message line and
 * raises a counter for each known news text in a new message, and AfterPolitics adds the corps
 * lent in that phase. AfterSeason compares every house's ties with the copy taken at Start or at
 * the previous season, then runs the relation checks. Summary joins these counts with the question
 * policy's answers by kind. Start must come before the first AfterSeason, or the first comparison
 * is against zero-filled ties.
 */
#include "soak/diplomacy_tally.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/world_invariants.h"

// Each row of Ties is RelatedHouseSlots bytes, so one memcpy fills a house's slots and another its
// kinds.
void DiplomacyTally::TakeTies(Ties& ties) const {
  for (std::size_t h = 0; h < HouseCount; ++h) {
    std::memcpy(ties.related[h], Houses[h].relatedHouses, RelatedHouseSlots);
    std::memcpy(ties.kind[h], Houses[h].relationKind, RelatedHouseSlots);
    ties.overlord[h] = Houses[h].overlord;
  }
}

void DiplomacyTally::Watch() {
  // A text is counted once however many calls see it while it stays shown, so the same news twice
  // in a row also counts once.
  if (lastMessage_ == LastMessage.text) return;
  lastMessage_ = LastMessage.text;
  static const std::pair<const char*, int DiplomacyTally::*> news[] = {
      {"同盟を締結しました", &DiplomacyTally::alliancesMade_},
      {"との同盟を破棄しました", &DiplomacyTally::alliancesBroken_},
      {"を従属させました", &DiplomacyTally::subordinations_},
      {"を臣従させました", &DiplomacyTally::absorptions_}};
  // A message that holds several of the texts raises each of their counters.
  for (const auto& [text, count] : news)
    if (lastMessage_.find(text) != std::string::npos) ++(this->*count);
}

void DiplomacyTally::AfterPolitics() {
  // The bool adds 0 or 1; a corps still lent at the next politics phase is counted again.
  for (const CorpsRecord& corps : Corps) corpsLent_ += corps.members[0] != NoGeneral && corps.lenderHouse != NoHouse;
}

std::vector<std::string> DiplomacyTally::AfterSeason() {
  Ties now{};
  TakeTies(now);
  for (std::size_t h = 0; h < HouseCount; ++h) {
    // Each changed overlord and each slot whose house or kind differs adds one; a slot where both
    // changed adds only one.
    changedTies_ += now.overlord[h] != ties_.overlord[h];
    for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
      changedTies_ += now.related[h][i] != ties_.related[h][i] || now.kind[h][i] != ties_.kind[h][i];
  }
  // This season's ties become the base for the next comparison.
  ties_ = now;
  std::vector<std::string> out;
  // One line per problem, as "house 3: " and the check's text.
  for (const HouseProblem& p : HouseRelationProblems()) out.push_back("house " + std::to_string(p.house) + ": " + p.text);
  return out;
}

std::string DiplomacyTally::Summary() const {
  const auto asked = policy_.CountsByKind();
  const auto count = [&](QuestionKind kind) {
    const auto it = asked.find(kind);
    return std::to_string(it == asked.end() ? 0 : it->second);
  };
  return std::to_string(alliancesMade_) + " alliances made, " + std::to_string(alliancesBroken_) + " broken, " +
         std::to_string(subordinations_) + " subordinations, " + std::to_string(absorptions_) + " absorptions, " +
         std::to_string(corpsLent_) + " corps lent, " + std::to_string(changedTies_) +
         " relation slots changed; the player asked " + count(QuestionKind::Alliance) + " alliances, " +
         count(QuestionKind::Subordination) + " subordinations, " + count(QuestionKind::Reinforcement) +
         " reinforcements";
}
