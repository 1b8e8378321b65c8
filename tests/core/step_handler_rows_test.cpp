// The dispatchers' rows against the main script: every row the script walks reaches a handler at
// each level of dispatch, and every handler's code is a row of the script. A step added to the
// table but not to its dispatcher would otherwise run nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/main_step_table.h"
#include "core/main_steps.h"

namespace {

// One dispatcher: the script rows it is called for (those whose code masked by `scopeMask` is
// `scope`) and the part of the code it picks its row by.
struct StepDispatcher {
  const char* name;
  const StepHandlers& handlers;
  uint32_t scopeMask;
  uint32_t scope;
  uint32_t pickMask;
};

const StepDispatcher StepDispatchers[] = {
    {"main", MainStepHandlers, 0, 0, PhaseMask},
    {"season", SeasonStepHandlers, PhaseMask, MainStep::Season, StepMask},
    {"general lives", GeneralLifeStepHandlers, StepMask, MainStep::GeneralLives, WholeCodeMask},
    {"military", MilitaryStepHandlers, PhaseMask, MainStep::Military, StepMask},
    {"politics", PoliticsStepHandlers, PhaseMask, MainStep::Politics, StepMask},
    {"operations", OperationsStepHandlers, PhaseMask, MainStep::Operations, StepMask},
    {"military player turn", MilitaryTurnHandlers, StepMask, MainStep::Military | MainStep::WalkTurn, WholeCodeMask},
    {"politics player turn", PoliticsTurnHandlers, StepMask, MainStep::Politics | MainStep::WalkTurn, WholeCodeMask},
    {"operations player turn", OperationsTurnHandlers, StepMask, MainStep::Operations | MainStep::WalkTurn,
     WholeCodeMask},
    {"independents", IndependentsStepHandlers, PhaseMask, MainStep::Independents, StepMask},
};

void PrintTo(const StepDispatcher& d, std::ostream* os) { *os << d.name; }

class StepHandlerRows : public testing::TestWithParam<StepDispatcher> {
 protected:
  // The script's rows this dispatcher runs, as it picks them.
  static std::vector<uint32_t> ScriptCodes(const StepDispatcher& d) {
    std::vector<uint32_t> codes;
    for (std::size_t row = 0; row + 1 < MainStepRows; ++row) {
      const uint32_t code = MainStepTable[row].code;
      if ((code & d.scopeMask) == d.scope) codes.push_back(code & d.pickMask);
    }
    return codes;
  }
};

TEST_P(StepHandlerRows, EveryScriptRowHasExactlyOneHandler) {
  const StepDispatcher& d = GetParam();
  for (uint32_t code : ScriptCodes(d)) {
    const auto rows =
        std::count_if(d.handlers.begin(), d.handlers.end(), [&](const StepHandler& h) { return h.code == code; });
    EXPECT_EQ(rows, 1) << std::hex << "code 0x" << code;
  }
}

TEST_P(StepHandlerRows, EveryHandlerRunsARowOfTheScript) {
  const StepDispatcher& d = GetParam();
  const std::vector<uint32_t> codes = ScriptCodes(d);
  ASSERT_GT(d.handlers.count, 0u);
  for (const StepHandler& h : d.handlers) {
    EXPECT_NE(std::find(codes.begin(), codes.end(), h.code), codes.end()) << std::hex << "code 0x" << h.code;
    EXPECT_NE(h.run, nullptr) << std::hex << "code 0x" << h.code;
  }
}

INSTANTIATE_TEST_SUITE_P(EachDispatcher, StepHandlerRows, testing::ValuesIn(StepDispatchers),
                         [](const testing::TestParamInfo<StepDispatcher>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
