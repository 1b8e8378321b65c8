#include "core/main_step_table.h"

#include "core/main_steps.h"

namespace {
constexpr StepRow S(uint32_t code) { return {code, 0}; }
constexpr StepRow Events = S(MainStep::PlayEvents);
constexpr StepRow DataCheck = S(MainStep::DataCheck);
}  // namespace

// Each phase head (step 00) that does not run jumps to the next 03 row, the data check in
// front of the following phase; keep one there.
constexpr StepRow MainStepTable[MainStepRows] = {
    // Start-up: title, start dialog, scenario check, new or load, palettes, flow gates.
    S(MainStep::Title),
    S(MainStep::TitleGate),
    S(MainStep::StartDialog),
    S(MainStep::ScenarioFolders),
    S(MainStep::NewOrLoad),
    S(MainStep::InfoPalettes),
    S(MainStep::SessionOn),
    S(MainStep::SessionGate),
    S(MainStep::GameOn),
    S(MainStep::GameGate),
    DataCheck,  // row 10: each season starts here
    // Season update.
    S(MainStep::Season),
    S(MainStep::SeasonBegin),
    S(MainStep::SeasonAdvance),
    Events,
    S(MainStep::SoldierCapAndGuns),
    S(MainStep::HouseSeasonFlags),
    S(MainStep::CorpsSeasonState),
    S(MainStep::ProvinceGrowth),
    S(MainStep::HouseRanks),
    Events,
    S(MainStep::GeneralLives),
    S(MainStep::GeneralsAge),
    S(MainStep::GeneralDeaths),
    Events,
    S(MainStep::GeneralNames),
    Events,
    S(MainStep::NewGenerals),
    Events,
    S(MainStep::CastleRebuilding),
    Events,
    S(MainStep::Successions),
    Events,
    S(MainStep::LoyaltyDrift),
    S(MainStep::RandomEvents),
    Events,
    S(MainStep::Income),
    S(MainStep::Upkeep),
    S(MainStep::HarvestAndOwners),
    S(MainStep::CommandPoints),
    S(MainStep::RelationsDrift),
    S(MainStep::IkkoFollowers),
    Events,
    S(MainStep::IndependentGarrisons),
    S(MainStep::Ronin),
    S(MainStep::TurnOrder),
    S(MainStep::VassalCorps),
    Events,
    S(MainStep::FirstProvinceKokuCaps),
    S(MainStep::SeasonSnapshot),
    DataCheck,
    // Military phase: xx02 is one house's turn, .0001 and .0002 the player's input.
    S(MainStep::Military),
    S(MainStep::Military | MainStep::WalkPick),
    S(MainStep::Military | MainStep::WalkTurn),
    S(MainStep::Military | MainStep::WalkHold),
    S(MainStep::Military | MainStep::WalkInputEnd),
    S(MainStep::Military | MainStep::WalkAfterHouse),
    DataCheck,
    // Politics phase.
    S(MainStep::Politics),
    S(MainStep::Politics | MainStep::WalkPick),
    S(MainStep::Politics | MainStep::WalkTurn),
    S(MainStep::Politics | MainStep::WalkHold),
    S(MainStep::Politics | MainStep::WalkInputEnd),
    Events,
    S(MainStep::Politics | MainStep::WalkAfterHouse),
    DataCheck,
    // Operations phase.
    S(MainStep::Operations),
    S(MainStep::Operations | MainStep::WalkPick),
    S(MainStep::Operations | MainStep::WalkTurn),
    S(MainStep::Operations | MainStep::WalkHold),
    S(MainStep::Operations | MainStep::WalkInputEnd),
    Events,
    S(MainStep::Operations | MainStep::WalkAfterHouse),
    DataCheck,
    // Independent forces.
    S(MainStep::Independents),
    S(MainStep::IndependentsGrowth),
    Events,
    S(MainStep::IndependentsJoint),
    Events,
    S(MainStep::IndependentsEnd),
    DataCheck,
    // Battles.
    S(MainStep::Battles),
    Events,
    DataCheck,
    S(MainStep::EndChecks),
    S(MainStep::NextSeason),  // back to the gate before row 10: next season
    S(MainStep::Quit),
    S(NoStep),
};

// A short initializer list would leave zero rows at the end.
static_assert(MainStepTable[MainStepRows - 1].code == NoStep);
