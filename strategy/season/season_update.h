#pragma once
// The season update, the first phase of every season, and the rules its steps run. The steps that
// show the player something (the palettes, the map, a question, the news queue) or walk the script
// take the game object; the others read and write the world tables only.

#include <cstdint>

class TGxMDIClient;

namespace season {

// ---- season_phase.cpp: the season update, the first phase of every season
// The handler of every step of phase 0x04; one step per call.
void SeasonPhase(TGxMDIClient& game);
// The map plain, the palettes fresh, the player's house acting.
void BeginSeasonPhase(TGxMDIClient& game);
// The next season, and the era when its change point is reached; the date is news.
void AdvanceSeason(TGxMDIClient& game);
// The soldiers a general may lead, and the gun market of every province.
void UpdateSoldierCapAndGunLevels();
void ClearHouseSeasonFlags();
// Fatigue, attack targets and acted marks of every corps cleared.
void ResetCorpsSeasonState();

// ---- season_growth.cpp: the land grows
// Koku, mines, towns and residents grow toward their caps.
void GrowProvincesAndTowns(TGxMDIClient& game);
// After the autumn income: a full harvest expected again, and every province's owner recomputed.
void ResetHarvestAndOwners();
// The koku caps of the four northernmost provinces rise by one, up to 999.
void RaiseKokuCapsOfFirstProvinces();

// ---- season_houses.cpp: the houses' standing and purse
// Total koku recomputed and ranks raised or lowered; a change is news and rewards the retainers.
void UpdateHouseRanks(TGxMDIClient& game);
// Towns, mines and (in autumn) the harvest into every house's money.
void CollectIncome(TGxMDIClient& game);
// In autumn, the cost of land, retainers, soldiers and castles out of every house's money.
void PayUpkeep(TGxMDIClient& game);
void GrantCommandPoints(TGxMDIClient& game);
// Every house's attitudes move toward the middle by the stage of the age.
void DriftRelations();
// A new turn order for the houses and the independents; an overlord always before its vassals.
void ShuffleTurnOrder();

// ---- season_generals.cpp: followers, training and settled vassals
// The temple followers of four provinces rise once a strong house stands there.
void WakeIkkoFollowers(TGxMDIClient& game);
// The garrisons of provinces no house holds train their abilities.
void TrainIndependentGarrisons();
// Generals who have appeared but serve nobody train their abilities.
void TrainRonin();
// Newly submitted corps may become ordinary retainers; the player hears of his own.
void NaturaliseVassalCorps(TGxMDIClient& game);

// ---- general_lives.cpp: the generals age, die, take new names; castles are rebuilt
// Steps 0x0408xxxx: one rule by the whole step code; 0x04080000 itself does nothing.
void GeneralLifeStep(TGxMDIClient& game);
// In spring every general in play grows a year older; one out of service at 100 leaves play.
void AgeGenerals();
// Serving generals may die of illness; a son takes the record, or the corps loses him.
void ApplyGeneralDeaths(TGxMDIClient& game);
void RenameGenerals(TGxMDIClient& game);
void RebuildCastles(TGxMDIClient& game);
// Ordinary serving generals' loyalty drifts by chance.
void DriftGeneralLoyalty();

// ---- new_generals.cpp
// Generals waiting to enter play may come in as retainers or heirs; the player is asked.
void IntroduceNewGenerals(TGxMDIClient& game);

// ---- succession.cpp
// Every house whose head is gone or displaced gets a new head, or is destroyed.
void ResolveSuccessions(TGxMDIClient& game);

// ---- goal_provinces.cpp
// Mixes goal entries 1-3 of a house's aim; its home, entry 0, stays.
void ShuffleGoalProvinces(uint8_t house);

}  // namespace season
