// How the computer weighs the two sides on the field: at 1.5 to 1, at equality, and with strengths
// beyond 32 bits.
#include <gtest/gtest.h>

#include "support/field_world.h"
#include "war/field/field_battle.h"
#include "war/siege/siege_groups.h"

namespace {

class SideStrengthTest : public FieldWorld {
 protected:
  // Side 0 of `a` units and side 1 of `b` units, every unit worth `each` (military 10, spirit 1,
  // no guns) or, when `big`, 20 x 60,000 x 200 = 240,000,000.
  void Sides(int a, int b, uint16_t eachA, uint16_t eachB, bool big) {
    Armies(Many(100, a, 10), Many(200, b, 10));
    for (uint8_t side : {uint8_t{0}, uint8_t{1}}) {
      for (int i = 0; i < BattleUnitsPerSide; ++i) {
        BattleUnit& u = U(side, i);
        if (u.general < 0) continue;
        GeneralOf(u).military = big ? 200 : 10;
        u.soldiers = big ? 60000 : side == 0 ? eachA : eachB;
        u.guns = 0;
        u.spirit = big ? 200 : 1;
      }
    }
  }
};

struct StrengthCase {
  const char* what;
  int unitsA, unitsB;
  uint16_t eachA, eachB;
  bool big;  // every unit worth 240,000,000 instead
  int compare, plain;
};

TEST_F(SideStrengthTest, TheSidesCompareAtOneAndAHalfAndAtEquality) {
  const StrengthCase cases[] = {
      {"A exactly 1.5 B: stronger", 1, 1, 300, 200, false, 0, 0},
      {"A just under 1.5 B: neither", 1, 1, 299, 200, false, 1, 0},
      {"equal: neither", 1, 1, 200, 200, false, 1, 1},
      {"B just under 1.5 A: neither", 1, 1, 200, 299, false, 1, 2},
      {"B exactly 1.5 A: outnumbered", 1, 1, 200, 300, false, 2, 2},
      {"no strength on either side: 0 is 1.5 times 0", 1, 1, 0, 0, false, 0, 1},
      {"12 units against 8 beyond 32 bits: exactly 1.5", 12, 8, 0, 0, true, 0, 0},
      {"8 units against 12 beyond 32 bits: outnumbered", 8, 12, 0, 0, true, 2, 2},
      {"12 units against 9 beyond 32 bits: neither", 12, 9, 0, 0, true, 1, 0},
  };
  for (const StrengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Sides(c.unitsA, c.unitsB, c.eachA, c.eachB, c.big);
    EXPECT_EQ(CompareSides(0, 1), c.compare);
    EXPECT_EQ(CompareSidesPlain(0, 1), c.plain);
  }
}

}  // namespace
