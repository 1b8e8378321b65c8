#pragma once
// A field with nobody on it, set piece by piece: side 0 attacks, side 1 defends, the weather is
// clear, it is the first half of round 0, and no house fights (the generals are bare records).

#include <gtest/gtest.h>

#include <cstdint>

#include "model/battle_work.h"

struct FieldPiece {
  uint16_t spirit = 60;
  uint16_t soldiers = 50;
  uint16_t guns = 0;
  uint8_t military = 60;
  uint8_t status = 0;  // 1: the head or an heir
  uint8_t recovery = 20;
  uint16_t maxSpirit = 200;

  FieldPiece Spirit(uint16_t v) const { return With(&FieldPiece::spirit, v); }
  FieldPiece Soldiers(uint16_t v) const { return With(&FieldPiece::soldiers, v); }
  FieldPiece Guns(uint16_t v) const { return With(&FieldPiece::guns, v); }
  FieldPiece Head() const { return With(&FieldPiece::status, uint8_t{1}); }

 private:
  template <typename Field, typename Value>
  FieldPiece With(Field FieldPiece::*field, Value v) const {
    FieldPiece p = *this;
    p.*field = static_cast<Field>(v);
    return p;
  }
};

class FieldOrdersTest : public testing::Test {
 protected:
  void SetUp() override;

  // A unit of the side in formation column 0-4 (lane column + 1) on the row; its unit index.
  uint8_t Place(uint8_t side, uint8_t column, uint8_t row, FieldPiece piece = {});
  // A unit of the side in the reserve.
  uint8_t Reserve(uint8_t side, FieldPiece piece = {});
  // The side's detached unit on the row of its lane.
  uint8_t Detach(uint8_t side, uint8_t row, FieldPiece piece = {});
  // The side defends from now on, the other attacks.
  static void Defends(uint8_t side);

  static BattleUnit& UnitOf(uint8_t side, uint8_t unit) { return BattleWork.units[side][unit]; }
  static const BattleColumn& ColumnOf(uint8_t side, uint8_t column) { return BattleWork.columns[side][column]; }
  static uint8_t Cell(int lane, int row) { return BattleWork.grid[lane][row]; }

 private:
  uint8_t Add(uint8_t side, const FieldPiece& piece);
};
