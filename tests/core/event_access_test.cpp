// The display-event queue: events play one tick at a time, in order, and hold the script on the
// event step until the queue is empty.

#include "core/event_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/events.h"
#include "core/main_step_table.h"
#include "model/game_state.h"
#include "support/game_app.h"
#include "support/script_rows.h"

namespace {

std::vector<std::pair<char, int>> played;

// Plays for a given number of ticks and notes each one.
class NotedEvent : public Event {
 public:
  NotedEvent(char name, int ticks) : name_(name), ticks_(ticks) {}
  int Run(TGxMDIClient&, int32_t tick) override {
    played.emplace_back(name_, tick);
    return tick + 1 < ticks_;
  }

 private:
  char name_;
  int ticks_;
};

class EventQueue : public GameAppTest {
 protected:
  void SetUp() override {
    played.clear();
    Build();
    // Stand on the first event step of the season.
    Client().Sequencer().JumpTo(StepPlayEvents);
    Client().Sequencer().Next();
  }
  // The step of the row `n` rows after the first event step.
  static uint32_t AfterEvents(std::size_t n) { return MainStepTable[RowOf(MainStepTable, StepPlayEvents) + n].code; }
  // One tick of the event step; returns the step the script goes to next.
  uint32_t Tick() {
    Client().Events().Tick();
    Client().Sequencer().Next();
    return CurrentStep();
  }
};

TEST_F(EventQueue, EventsPlayInOrderEachFromItsOwnTickZero) {
  Client().Events().Post(new NotedEvent('a', 2));
  Client().Events().Post(new NotedEvent('b', 1));
  Client().Events().Post(new NotedEvent('c', 3));
  std::vector<uint32_t> steps;
  for (int i = 0; i < 7; ++i) steps.push_back(Tick());
  EXPECT_EQ(played, (std::vector<std::pair<char, int>>{{'a', 0}, {'a', 1}, {'b', 0}, {'c', 0}, {'c', 1}, {'c', 2}}));
  // Held on the event step for the six ticks, then on to the row after it.
  EXPECT_EQ(steps, (std::vector<uint32_t>{StepPlayEvents, StepPlayEvents, StepPlayEvents, StepPlayEvents,
                                          StepPlayEvents, AfterEvents(1), AfterEvents(2)}));
  EXPECT_EQ(Client().Events().IsPending(), 0);
}

TEST_F(EventQueue, AnEmptyQueueCostsOneTickAndHoldsNothing) {
  EXPECT_EQ(Tick(), AfterEvents(1));
  EXPECT_FALSE(Client().Sequencer().IsState(4));
}

TEST_F(EventQueue, WaitsAndMessagesLastTheirTicks) {
  struct Case {
    Event* event;
    int ticks;
  };
  for (const Case& c : {Case{new WaitEvent(0), 1}, Case{new WaitEvent(5), 6}, Case{new MsgEvent("吉報", -1), 21},
                        Case{new KuniEvent3(3, "落城", -1), 21}, Case{new DispMsgEvent("凶報"), 1}}) {
    Client().Events().Post(c.event);
    int ticks = 0;
    while (Client().Events().IsPending() && ticks < 100) {
      Client().Events().Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    Client().Sequencer().Release();
  }
}

TEST_F(EventQueue, AMessageEventShowsItsTextThenClearsTheLine) {
  std::strcpy(Game.cmdTitle, "［更新］");
  Client().Events().Post(new MsgEvent("織田家が尾張を統一しました", -1));
  Client().Events().Tick();
  EXPECT_EQ(std::string(LastMessage.text), "織田家が尾張を統一しました");
  EXPECT_EQ(std::string(LastMessage.speaker), "［更新］");
  for (int i = 0; i < 19; ++i) Client().Events().Tick();
  EXPECT_EQ(std::string(LastMessage.text), "織田家が尾張を統一しました") << "still shown on tick 19";
  Client().Events().Tick();
  EXPECT_EQ(std::string(LastMessage.text), "") << "cleared on tick 20";
}

TEST_F(EventQueue, TextsAreCutTo99Bytes) {
  const std::string text(120, 'x');
  MsgEvent event(text.c_str(), -1);
  EXPECT_EQ(std::string(event.text), std::string(99, 'x'));
}

}  // namespace
