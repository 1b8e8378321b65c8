// The main script's step codes by name, and the rows that give each code its handler. Saves store
// the codes, so a code never changes; the script's order is core/main_step_table.cpp.
#pragma once

#include <cstdint>

#include "core/gx_command.h"
#include "core/step_handlers.h"

class TGxMDIClient;

namespace MainStep {
// Start-up, and the gates the script loops through between titles, sessions and seasons.
constexpr uint32_t ScenarioFolders = 0x01000000;
constexpr uint32_t NewOrLoad = 0x02000000;
constexpr uint32_t DataCheck = 0x03000000;  // in front of every phase; a phase that does not run jumps here
constexpr uint32_t NextSeason = 0x0C000000;
constexpr uint32_t Title = 0x0D000000;
constexpr uint32_t Quit = 0x0E000000;
constexpr uint32_t TitleGate = 0x0F000000;
constexpr uint32_t InfoPalettes = 0x11000000;
constexpr uint32_t StartDialog = 0x12000000;
constexpr uint32_t SessionOn = 0x13000000;
constexpr uint32_t SessionGate = 0x14000000;
constexpr uint32_t GameOn = 0x15000000;
constexpr uint32_t GameGate = 0x16000000;
constexpr uint32_t PlayEvents = StepPlayEvents;

// The season update.
constexpr uint32_t Season = 0x04000000;
constexpr uint32_t SeasonBegin = 0x04010000;
constexpr uint32_t SeasonAdvance = 0x04020000;
constexpr uint32_t SoldierCapAndGuns = 0x04030000;
constexpr uint32_t HouseSeasonFlags = 0x04040000;
constexpr uint32_t CorpsSeasonState = 0x04050000;
constexpr uint32_t ProvinceGrowth = 0x04060000;
constexpr uint32_t HouseRanks = 0x04070000;
constexpr uint32_t GeneralLives = 0x04080000;  // its sub-steps below run by the whole code
constexpr uint32_t GeneralsAge = 0x04080001;
constexpr uint32_t GeneralDeaths = 0x04080002;
constexpr uint32_t GeneralNames = 0x04080003;
constexpr uint32_t NewGenerals = 0x04080004;
constexpr uint32_t CastleRebuilding = 0x04080005;
constexpr uint32_t Successions = 0x04090000;
constexpr uint32_t LoyaltyDrift = 0x040A0000;
constexpr uint32_t RandomEvents = 0x040B0000;
constexpr uint32_t Income = 0x040C0000;
constexpr uint32_t Upkeep = 0x040D0000;
constexpr uint32_t HarvestAndOwners = 0x040E0000;
constexpr uint32_t CommandPoints = 0x040F0000;
constexpr uint32_t RelationsDrift = 0x04100000;
constexpr uint32_t IkkoFollowers = 0x04110000;
constexpr uint32_t IndependentGarrisons = 0x04120000;
constexpr uint32_t Ronin = 0x04130000;
constexpr uint32_t TurnOrder = 0x04140000;
constexpr uint32_t VassalCorps = 0x04150000;
constexpr uint32_t FirstProvinceKokuCaps = 0x04160000;
constexpr uint32_t SeasonSnapshot = 0x04170000;

// The three house walks share one shape: a head, then per house a pick (01), a turn (02, whose
// .0001 holds for the player's commands and .0002 ends them) and the step after it (03).
constexpr uint32_t Military = 0x05000000;
constexpr uint32_t Politics = 0x06000000;
constexpr uint32_t Operations = 0x07000000;
constexpr uint32_t WalkPick = 0x010000;
constexpr uint32_t WalkTurn = 0x020000;
constexpr uint32_t WalkHold = 0x020001;
constexpr uint32_t WalkInputEnd = 0x020002;
constexpr uint32_t WalkAfterHouse = 0x030000;

// The independent forces.
constexpr uint32_t Independents = 0x08000000;
constexpr uint32_t IndependentsGrowth = 0x08010000;
constexpr uint32_t IndependentsJoint = 0x08020000;
constexpr uint32_t IndependentsEnd = 0x08030000;

constexpr uint32_t Battles = 0x09000000;
constexpr uint32_t EndChecks = 0x0B000000;
}  // namespace MainStep

// The main script's and its phases' dispatchers take the game object.
using StepHandler = StepHandlerOf<TGxMDIClient>;
using StepHandlers = StepHandlersOf<TGxMDIClient>;

// The main script's dispatcher, by phase byte (code & PhaseMask), and the phases' dispatchers, by
// phase and step (code & StepMask). A test walks the main table against them.
extern const StepHandlers MainStepHandlers;
extern const StepHandlers SeasonStepHandlers;
extern const StepHandlers GeneralLifeStepHandlers;  // by the whole code
extern const StepHandlers MilitaryStepHandlers;
extern const StepHandlers PoliticsStepHandlers;
extern const StepHandlers OperationsStepHandlers;
// The player's turn in each walk, by the whole code.
extern const StepHandlers MilitaryTurnHandlers;
extern const StepHandlers PoliticsTurnHandlers;
extern const StepHandlers OperationsTurnHandlers;
extern const StepHandlers IndependentsStepHandlers;
