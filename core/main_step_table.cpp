#include "core/main_step_table.h"

namespace {
constexpr StepRow S(uint32_t code) { return {code, 0}; }
constexpr StepRow Events = S(StepPlayEvents);
constexpr StepRow DataCheck = S(0x03000000);
}  // namespace

// Each phase head (step 00) that does not run jumps to the next 03 row, the data check in
// front of the following phase; keep one there.
constexpr StepRow MainStepTable[MainStepRows] = {
    // Start-up: title, start dialog, scenario check, new or load, palettes, flow gates.
    S(0x0D000000),
    S(0x0F000000),
    S(0x12000000),
    S(0x01000000),
    S(0x02000000),
    S(0x11000000),
    S(0x13000000),
    S(0x14000000),
    S(0x15000000),
    S(0x16000000),
    DataCheck,  // row 10: each season starts here
    // Season update.
    S(0x04000000),
    S(0x04010000),
    S(0x04020000),
    Events,
    S(0x04030000),
    S(0x04040000),
    S(0x04050000),
    S(0x04060000),
    S(0x04070000),
    Events,
    S(0x04080000),
    S(0x04080001),
    S(0x04080002),
    Events,
    S(0x04080003),
    Events,
    S(0x04080004),
    Events,
    S(0x04080005),
    Events,
    S(0x04090000),
    Events,
    S(0x040A0000),
    S(0x040B0000),
    Events,
    S(0x040C0000),
    S(0x040D0000),
    S(0x040E0000),
    S(0x040F0000),
    S(0x04100000),
    S(0x04110000),
    Events,
    S(0x04120000),
    S(0x04130000),
    S(0x04140000),
    S(0x04150000),
    Events,
    S(0x04160000),
    S(0x04170000),
    DataCheck,
    // Military phase: xx02 is one house's turn, .0001 and .0002 the player's input.
    S(0x05000000),
    S(0x05010000),
    S(0x05020000),
    S(0x05020001),
    S(0x05020002),
    S(0x05030000),
    DataCheck,
    // Politics phase.
    S(0x06000000),
    S(0x06010000),
    S(0x06020000),
    S(0x06020001),
    S(0x06020002),
    Events,
    S(0x06030000),
    DataCheck,
    // Operations phase.
    S(0x07000000),
    S(0x07010000),
    S(0x07020000),
    S(0x07020001),
    S(0x07020002),
    Events,
    S(0x07030000),
    DataCheck,
    // Independent forces.
    S(0x08000000),
    S(0x08010000),
    Events,
    S(0x08020000),
    Events,
    S(0x08030000),
    DataCheck,
    // Battles.
    S(0x09000000),
    Events,
    DataCheck,
    S(0x0B000000),  // end-of-game checks
    S(0x0C000000),  // back to the gate before row 10: next season
    S(0x0E000000),  // quit
    S(NoStep),
};

// A short initializer list would leave zero rows at the end.
static_assert(MainStepTable[MainStepRows - 1].code == NoStep);
