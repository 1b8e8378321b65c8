// Which dispatcher a run on the virtual clock passes its loop on: the in-process one only under the
// offscreen window system whose passes it repeats, only on the Qt it was built against, and not where
// the tests ask for Qt's own.

#include "support/virtual_clock_dispatcher.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <ostream>
#include <string>
#include <vector>

// Google Test prints values through a PrintTo it can find for the type, so a failed comparison
// shows these words instead of the enumerator's number. A value outside the switch prints nothing.
static void PrintTo(DispatcherChoice choice, std::ostream* out) {
  switch (choice) {
    case DispatcherChoice::InProcess: *out << "in process"; return;
    case DispatcherChoice::QtsOwnAsAsked: *out << "Qt's own, as asked"; return;
    case DispatcherChoice::QtsOwnUnderThisWindowSystem: *out << "Qt's own, under this window system"; return;
    case DispatcherChoice::QtsOwnForAnotherQt: *out << "Qt's own, for another Qt"; return;
    case DispatcherChoice::QtsOwnWithoutPrivateHeaders: *out << "Qt's own, without private headers"; return;
  }
}

namespace {

// A null platform or switch stands for an unset variable; the arguments follow a program name the
// test adds itself.
struct DispatcherCase {
  const char* name;
  const char* qpaPlatform;
  const char* qtsOwnSwitch;
  const char* runningQt;
  std::vector<std::string> arguments;
  DispatcherChoice expected;
};

TEST(VirtualClockDispatcher, IsChosenByTheWindowSystemTheRunningQtAndTheTestsSwitch) {
  // Even the most favourable inputs give this answer when private headers are absent, so every
  // case below would fail; skipping keeps the table meaningful.
  if (ChooseVirtualClockDispatcher("offscreen", nullptr, QT_VERSION_STR, 0, nullptr) ==
      DispatcherChoice::QtsOwnWithoutPrivateHeaders)
    GTEST_SKIP() << "built without Qt's private headers";
  // The next minor release of the build's major version: built against 6.5.x, this is "6.6.0".
  const std::string anotherQt = std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR + 1) + ".0";
  // A switch of "0" does not count as asking, a null platform counts as another window system, and
  // "-platform xcb" on the command line outranks the offscreen variable. The patch-release string
  // begins with the build's version yet differs, so only an exact match counts.
  const DispatcherCase cases[] = {
      {"offscreen, the Qt of the build", "offscreen", nullptr, QT_VERSION_STR, {}, DispatcherChoice::InProcess},
      {"offscreen, Qt's own asked for", "offscreen", "1", QT_VERSION_STR, {}, DispatcherChoice::QtsOwnAsAsked},
      {"offscreen, Qt's own not asked for", "offscreen", "0", QT_VERSION_STR, {}, DispatcherChoice::InProcess},
      {"offscreen, another Qt", "offscreen", nullptr, anotherQt.c_str(), {}, DispatcherChoice::QtsOwnForAnotherQt},
      {"offscreen, a patch release", "offscreen", nullptr, QT_VERSION_STR ".1", {}, DispatcherChoice::QtsOwnForAnotherQt},
      {"X11", "xcb", nullptr, QT_VERSION_STR, {}, DispatcherChoice::QtsOwnUnderThisWindowSystem},
      {"no window system named", nullptr, nullptr, QT_VERSION_STR, {}, DispatcherChoice::QtsOwnUnderThisWindowSystem},
      {"another one on the command line",
       "offscreen",
       nullptr,
       QT_VERSION_STR,
       {"-platform", "xcb"},
       DispatcherChoice::QtsOwnUnderThisWindowSystem},
  };
  for (const DispatcherCase& c : cases) {
    // "test" fills argv[0], so the case's arguments start at index 1.
    std::vector<std::string> words = {"test"};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    // The pointers point into the strings in words, which must outlive argv until the call
    // returns.
    for (std::string& word : words) argv.push_back(word.data());
    EXPECT_EQ(ChooseVirtualClockDispatcher(c.qpaPlatform, c.qtsOwnSwitch, c.runningQt, static_cast<int>(argv.size()),
                                           argv.data()),
              c.expected)
        << c.name;
  }
}

}  // namespace
