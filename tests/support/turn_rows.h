#pragma once
// Rows of the main script that tests wait for or step to.

#include <cstdint>

#include "core/main_steps.h"

// The military phase's first row, and the player's turn waiting for his commands.
constexpr uint32_t MilitaryHead = MainStep::Military;
constexpr uint32_t MilitaryHold = MainStep::Military | MainStep::WalkHold;
constexpr uint32_t PoliticsHead = MainStep::Politics;
constexpr uint32_t PoliticsHold = MainStep::Politics | MainStep::WalkHold;
constexpr uint32_t OperationsHead = MainStep::Operations;
constexpr uint32_t OperationsHold = MainStep::Operations | MainStep::WalkHold;
constexpr uint32_t IndependentsHead = MainStep::Independents;
// The independents' last step, before the battles.
constexpr uint32_t LastIndependentsStep = MainStep::IndependentsEnd;
constexpr uint32_t BattleHead = MainStep::Battles;
constexpr uint8_t EndChecksPhase = MainStep::EndChecks >> 24;
