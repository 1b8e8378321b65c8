#pragma once
// A small world for one battle at castle 6 (province 1) of house 2, attacked by house 1 from its
// castle 0 (province 0). Castle 6 links to castle 7, a second castle of house 2, and castle 0 to
// castle 1, a second castle of house 1. Corps are added by hand, and SetUpBattle fills BattleWork
// as the battle's set-up leaves it, every general's troops in his unit.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/world_tables.h"

struct TestGeneral {
  uint16_t id;
  uint16_t soldiers = 10;
  uint16_t guns = 0;
  uint8_t status = 0;
  uint8_t loyalty = 80;
  uint8_t military = 60;
  uint8_t intellect = 60;
  uint8_t politics = 60;
};

struct SiegeTables {
  static constexpr uint8_t Attacker = 1;
  static constexpr uint8_t Defender = 2;
  static constexpr uint16_t BattleCastleId = 6;
  static constexpr uint16_t Refuge = 7;
  static constexpr uint16_t Home = 0;
  static constexpr uint16_t HomeNeighbour = 1;
  static constexpr uint16_t AttackerHead = 100;
  static constexpr uint16_t DefenderHead = 200;

  // Builds the world afresh and restarts the generator.
  static void BuildSiegeWorld();

  // A corps of the house standing in the castle's garrison, its generals in order; the first leads.
  static void AddCorps(uint8_t house, uint16_t corps, uint16_t castle, const std::vector<TestGeneral>& generals,
                       uint8_t morale = 100, uint8_t fatigue = 0);
  // Moves the corps from its garrison into the battle castle's attacker slots; it keeps its home.
  static void March(uint16_t corps);
  // BattleWork as the set-up leaves it: house 1 attacks as side 0, house 2 defends as side 1 (the
  // sides swap when the player's castle is attacked), every unit at full spirit, the result 1.
  static void SetUpBattle(int16_t viewMode = 0);
  // Restarts the run-time generator.
  static void Seed(unsigned seed);
};

class SiegeWorld : public testing::Test, public SiegeTables {
 protected:
  void SetUp() override { BuildSiegeWorld(); }
};
