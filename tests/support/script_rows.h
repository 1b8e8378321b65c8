#pragma once
// The rows of a script table found by their codes, so that a test names the steps it means and a
// row added elsewhere in the script moves nothing it checks.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <sstream>
#include <vector>

#include "core/gx_command.h"

// The first row from `from` on that holds `code`; N when none does.
template <std::size_t N>
std::size_t RowOf(const StepRow (&table)[N], uint32_t code, std::size_t from = 0) {
  while (from < N && table[from].code != code) ++from;
  return from;
}

// The codes of the rows first to last, both included.
template <std::size_t N>
std::vector<uint32_t> CodesOfRows(const StepRow (&table)[N], std::size_t first, std::size_t last) {
  std::vector<uint32_t> codes;
  for (std::size_t row = first; row <= last && row < N; ++row) codes.push_back(table[row].code);
  return codes;
}

// A row a test expects of a script: its code, and whether it stands right after the row expected
// before it (else anywhere after it).
struct ExpectedRow {
  uint32_t code;
  bool next = false;
};

// Whether the table holds the expected rows in their order, the first of them in row 0.
template <std::size_t N>
testing::AssertionResult HoldsInOrder(const StepRow (&table)[N], const std::vector<ExpectedRow>& expected) {
  std::size_t row = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedRow& e = expected[i];
    const std::size_t found = i == 0 || e.next ? row : RowOf(table, e.code, row);
    if (found >= N || table[found].code != e.code) {
      std::ostringstream why;
      why << "expected row " << i << " (code " << std::hex << e.code << ") "
          << (i == 0 ? "first" : e.next ? "right after the one before" : "after the one before");
      if (found < N) why << ", found " << table[found].code;
      return testing::AssertionFailure() << why.str();
    }
    row = found + 1;
  }
  return testing::AssertionSuccess();
}
