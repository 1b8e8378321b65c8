// The battle's dispatchers' rows against the battle table: every row the battle walks reaches a
// handler at each level of dispatch, and every handler's code is a row of the table. A step added to
// the table but not to its dispatcher would otherwise run nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "war/battle/battle_step_table.h"
#include "war/battle/battle_steps.h"

namespace {

// The codes of a dispatcher's rows that run something.
template <class Owner>
std::vector<uint32_t> BattleHandlerCodes(const StepHandlersOf<Owner>& handlers) {
  std::vector<uint32_t> codes;
  for (const StepHandlerOf<Owner>& row : handlers)
    if (row.run != nullptr) codes.push_back(row.code);
  return codes;
}

// One dispatcher: the table rows it is called for (those whose code masked by `scopeMask` is
// `scope`) and the part of the code it picks its row by.
struct BattleStepDispatcher {
  const char* name;
  std::vector<uint32_t> (*handlerCodes)();
  uint32_t scopeMask;
  uint32_t scope;
  uint32_t pickMask;
};

const BattleStepDispatcher BattleStepDispatchers[] = {
    {"battle", [] { return BattleHandlerCodes(BattleStepHandlers); }, 0, 0, PhaseMask},
    {"field", [] { return BattleHandlerCodes(FieldStepHandlers); }, PhaseMask, BattleStep::FieldBattle, WholeCodeMask},
    {"siege", [] { return BattleHandlerCodes(SiegeStepHandlers); }, PhaseMask, BattleStep::Siege, WholeCodeMask},
};

void PrintTo(const BattleStepDispatcher& d, std::ostream* os) { *os << d.name; }

// The table's rows this dispatcher runs, as it picks them.
std::vector<uint32_t> BattleScriptCodes(const BattleStepDispatcher& d) {
  std::vector<uint32_t> codes;
  for (std::size_t row = 0; row + 1 < BattleStepRows; ++row) {
    const uint32_t code = BattleStepTable[row].code;
    if ((code & d.scopeMask) == d.scope) codes.push_back(code & d.pickMask);
  }
  return codes;
}

class BattleStepRows : public testing::TestWithParam<BattleStepDispatcher> {};

TEST_P(BattleStepRows, EveryTableRowHasExactlyOneHandler) {
  const std::vector<uint32_t> handlers = GetParam().handlerCodes();
  for (uint32_t code : BattleScriptCodes(GetParam()))
    EXPECT_EQ(std::count(handlers.begin(), handlers.end(), code), 1) << std::hex << "code 0x" << code;
}

TEST_P(BattleStepRows, EveryHandlerRunsARowOfTheTable) {
  const std::vector<uint32_t> codes = BattleScriptCodes(GetParam());
  const std::vector<uint32_t> handlers = GetParam().handlerCodes();
  ASSERT_FALSE(handlers.empty());
  for (uint32_t code : handlers)
    EXPECT_TRUE(std::find(codes.begin(), codes.end(), code) != codes.end()) << std::hex << "code 0x" << code;
}

INSTANTIATE_TEST_SUITE_P(EachDispatcher, BattleStepRows, testing::ValuesIn(BattleStepDispatchers),
                         [](const testing::TestParamInfo<BattleStepDispatcher>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
