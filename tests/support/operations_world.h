#pragma once
// Small fronts for the computer's politics and operations tests and the independents tests, built
// on the tiny world: links, castles and corps put together in a line of code each.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>

#include "model/world_tables.h"

namespace operations_world {

// The front of the computer's politics and operations tests: house 3 thinks, its castle 36 next to
// its rival house 4's castle 37, which the rival's corps 111 defends.
constexpr uint8_t FrontHouse = 3;
constexpr uint8_t FrontRival = 4;
constexpr uint16_t FrontCastle = 36;
constexpr uint16_t FrontTarget = 37;
constexpr uint16_t FrontDefender = 111;

inline void Link(uint16_t a, uint16_t b, uint8_t distance, bool sea = false) {
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    uint16_t* links = Castles[from].links;
    *std::find(links, links + LinkSlots, NoLink) = MakeLinkWord(to, distance, sea);
  }
}

inline void Own(uint8_t house, std::initializer_list<uint16_t> castles) {
  for (uint16_t k : castles) {
    Castles[k].ownerHouse = house;
    Castles[k].indepBand = NoHouse;
  }
}

// A corps of the owner (NoHouse for the independents) at the castle, led by `first` with `count`
// generals of `soldiers` each, abilities 50 and morale 80: its quality is exactly 100.
inline void AddCorps(uint8_t house, uint16_t corps, uint16_t castle, uint16_t first, int count, uint16_t soldiers) {
  CorpsRecord& c = Corps[corps];
  c.castle = castle;
  c.morale = 80;
  for (int i = 0; i < count; ++i) {
    GeneralRecord& g = Generals[first + i];
    c.members[i] = static_cast<uint16_t>(first + i);
    g.corps = corps;
    g.soldiers = soldiers;
    g.military = g.intellect = g.politics = 50;
  }
  uint16_t* garrison = Castles[castle].garrison;
  *std::find(garrison, garrison + GarrisonSlots, NoCorps) = corps;
  if (house < HouseCount) {
    uint16_t* list = Houses[house].corpsList;
    *std::find(list, list + CorpsListSlots, NoCorps) = corps;
  }
}

// Ends the test program when the scope it guards has not returned within the time: for the rules
// whose loops could run forever, so a fault fails at once instead of hanging the suite.
class Watchdog {
 public:
  explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(60))
      : thread_([this, what, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: %s did not return\n", what);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace operations_world
