// What the random player's survey of the screen counts as shown (soak/screen_survey.h): a window the
// game has taken off the screen is no place to click, even where the toolkit keeps its widget.

#include "soak/screen_survey.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "core/events.h"
#include "support/game_app.h"
#include "ui/event_picture.h"

namespace {

class SurveyOfTheScreen : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  void TearDown() override { delete EventPictureWindow; }
  void Play(Event* event) {
    ASSERT_EQ(event->Run(Client(), 0), 0);
    delete event;
  }
  static bool Surveyed(const QWidget* widget) {
    const ScreenSurvey survey = SurveyScreen();
    return std::any_of(survey.areas.begin(), survey.areas.end(),
                       [&](const ScreenSurvey::Area& area) { return area.widget == widget; });
  }
};

// The event picture keeps what it covers: once closed its widget stays in place, drawing nothing.
TEST_F(SurveyOfTheScreen, ListsAnEventPictureOnlyWhileItIsShown) {
  struct Step {
    const char* what;
    Event* (*event)();
    bool listed;
  };
  const Step steps[] = {
      {"shown", []() -> Event* { return new PicEvent1(3, 13); }, true},
      {"closed", []() -> Event* { return new PicEvent2; }, false},
      {"shown again", []() -> Event* { return new PicEvent1(6, 12); }, true},
      {"closed again", []() -> Event* { return new PicEvent2; }, false},
  };
  // The one window kept for every picture.
  QPointer<QWidget> picture;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Play(step.event());
    if (EventPictureWindow) picture = EventPictureWindow->Host()->Outer();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture->isVisible()) << "the toolkit keeps the widget shown";
    EXPECT_EQ(Surveyed(picture), step.listed);
  }
}

}  // namespace
