/*
 * Next walks table_ through index_ and keeps the code it reads in current_. Pause and Hold each
 * save current_, and Resume and Release put it back, so a step interrupted by either comes back
 * unchanged.
 */
#include "core/gx_command.h"

#include "core/main_step_table.h"

GxCommand::GxCommand(const StepRow* table) : table_(table) { Reset(); }

uint32_t GxCommand::Next() {
  if (paused_) {
    current_ = NoStep;
  } else if (held_) {
    current_ = heldCode_;
  } else {
    // Reading the end row restarts the walk in the same call. With three rows, index 3 yields row
    // 0's code and sets index to 1.
    current_ = table_[index_++].code;
    if (current_ == NoStep) {
      current_ = table_[0].code;
      index_ = 1;
    }
  }
  return current_ & PhaseMask;
}

uint32_t GxCommand::StepCode() const { return current_ & StepMask; }

uint32_t GxCommand::MaskedCode(uint32_t mask) const { return current_ & mask; }

void GxCommand::Pause() {
  paused_ = 1;
  pauseSaved_ = current_;
}

void GxCommand::Resume() {
  paused_ = 0;
  current_ = pauseSaved_;
  pauseSaved_ = NoStep;
}

void GxCommand::Hold() {
  held_ = 1;
  heldCode_ = current_;
  holdSaved_ = current_;
}

void GxCommand::Release() {
  held_ = 0;
  current_ = holdSaved_;
  holdSaved_ = NoStep;
}

void GxCommand::JumpTo(uint32_t code) {
  // The end row is never a match: it only sends the search back to row 0.
  auto wrap = [this](uint32_t row) { return table_[row].code == NoStep ? 0u : row; };
  const uint32_t start = wrap(index_);
  uint32_t row = start;
  do {
    if (table_[row].code == code) {
      index_ = row;
      return;
    }
    row = wrap(row + 1);
  } while (row != start);
}

void GxCommand::SetDeferredJump(uint32_t code) { deferredCode_ = code; }

void GxCommand::ApplyDeferredJump() {
  JumpTo(deferredCode_);
  deferredCode_ = NoStep;
}

bool GxCommand::IsState(uint32_t mask) const {
  uint32_t state = 0;
  // Each pair of bits adds only its matching bit when asked, so a mask with both 0x1 and 0x2 set
  // can never match.
  if (mask & 0x3) state |= paused_ ? 0x1 : 0x2;
  if (mask & 0xC) state |= held_ ? 0x4 : 0x8;
  return state == mask;
}

void GxCommand::Reset() {
  current_ = heldCode_ = deferredCode_ = pauseSaved_ = holdSaved_ = NoStep;
  index_ = 0;
  paused_ = 0;
  held_ = 0;
}

MainCommand::MainCommand() : GxCommand(MainStepTable) {}
