#pragma once
// What the field battles of a soak did: the battle code's trace counted over the run, printed by
// result, events and orders, and the run's faults: no field battle, an order never given, or a rule
// of the battle work broken after a half-round (checked in the debug build).

#include <ostream>
#include <string>
#include <vector>

#include "war/field/field_check.h"
#include "war/field/field_trace.h"

class FieldSoak {
 public:
  FieldSoak() { FieldTrace = &counts; }
  ~FieldSoak() { FieldTrace = nullptr; }
  FieldSoak(const FieldSoak&) = delete;
  FieldSoak& operator=(const FieldSoak&) = delete;

  int64_t Battles() const {
    int64_t n = 0;
    for (int64_t r : counts.results) n += r;
    return n;
  }

  void Print(std::ostream& out) const {
    static const char* const results[] = {"", "", "attackers withdrew", "defenders withdrew", "attackers routed",
                                          "defenders routed"};
    static const char* const orders[] = {"attack", "charge", "guns", "forward", "back", "swap", "rest"};
    out << "  field battles: " << Battles();
    for (std::size_t r = 2; r < counts.results.size(); ++r) out << ", " << results[r] << " " << counts.results[r];
    out << "; " << counts.breakthroughs << " breakthroughs, " << counts.routs << " routs, " << counts.splits
        << " splits, " << counts.detachedCharges << " detached charges; orders:";
    for (std::size_t o = 0; o < counts.orders.size(); ++o) out << " " << orders[o] << " " << counts.orders[o];
    out << "\n";
  }

  std::vector<std::string> Problems() const {
    static const char* const orders[] = {"attack", "charge", "guns", "forward", "back", "swap", "rest"};
    std::vector<std::string> out;
    if (Battles() == 0) out.push_back("no field battle was fought");
    for (std::size_t o = 0; o < counts.orders.size(); ++o)
      if (counts.orders[o] == 0) out.push_back(std::string("no unit was ever ordered to ") + orders[o]);
    std::vector<std::string> broken = TakeFieldWorkProblems();
    if (broken.size() > 5) broken.resize(5);
    out.insert(out.end(), broken.begin(), broken.end());
    return out;
  }

 private:
  FieldTraceCounts counts;
};
