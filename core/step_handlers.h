// A dispatcher's rows: each step code it knows, with what that code runs on the dispatcher's owner
// (the game object for the main script, the battle's view for a battle). A test walks each step
// table against its dispatchers' rows, so a code without a row fails there and not in play.
#pragma once

#include <cstddef>
#include <cstdint>

template <class Owner>
struct StepHandlerOf {
  uint32_t code;
  void (*run)(Owner& owner);
};

template <class Owner>
struct StepHandlersOf {
  const StepHandlerOf<Owner>* first;
  std::size_t count;

  const StepHandlerOf<Owner>* begin() const { return first; }
  const StepHandlerOf<Owner>* end() const { return first + count; }
  // A code without a row (a paused sequencer's) runs nothing.
  void Run(uint32_t code, Owner& owner) const {
    for (const StepHandlerOf<Owner>& row : *this)
      if (row.code == code) return row.run(owner);
  }
};

template <class Owner, std::size_t N>
constexpr StepHandlersOf<Owner> HandlersOf(const StepHandlerOf<Owner> (&rows)[N]) {
  return {rows, N};
}
