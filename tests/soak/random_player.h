#pragma once
// A seeded random player. On its own timer, at moments drawn from its seed on the virtual clock, it
// acts on whatever the program shows, as a player trying everything would: a left or right click at
// a random point of a shown window (the battle window included), a random enabled button or tab, a
// palette's close box, the window manager's close of a window, Esc, a palette dragged aside, and the
// command palette's 終了 often enough that the turns move on. Every action is posted input, so it
// goes through the window system's own dispatch: a window that takes no input takes none of it.
// Where chance alone would take too long it aims, as a player would: a share of its clicks in the
// deployment fall on the units still in reserve, and a window on top with a close box gets a fair
// share of the close boxes and of Esc.
//
// It watches for a stall: the main script's step, the battle's step, the shown windows, the depth
// of the loops or the deployment's column or pick must change within a generous time while it plays. When nothing has changed for a
// while it turns to the actions that close windows and end turns.
//
// A failure (a stall, or any the test finds) is kept with the log's report, ends the acting and is
// thrown as RandomPlayFailure. The game's own error path catches what its steps throw and shows its
// error box before the program closes; the test closes that box and reads the failure kept here.

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window.h"
#include "soak/play_log.h"
#include "soak/screen_survey.h"

class PostBPalette;
class TGxMDIClient;

class RandomPlayFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RandomPlayer : public TWindow {
 public:
  RandomPlayer(uint32_t seed, TGxMDIClient& client);

  // Acting starts and stops; the log and the stall watch go on only while it acts.
  void Start();
  void Stop();
  // A draw from the player's generator below n (0 for n 0), for the test's own choices.
  uint32_t Below(uint32_t n);
  // Logs what the test saw (a modal window opened, a season begun), with the moment and the step.
  void Note(const std::string& what);
  // Keeps the first failure with the report, stops acting and throws RandomPlayFailure.
  [[noreturn]] void Fail(const std::string& why);
  // The first failure with the report then; empty while none.
  const std::string& Failure() const { return failure_; }
  const PlayLog& Log() const { return log_; }
  int Actions() const { return actions_; }
  // Those taken while a battle ran.
  int BattleActions() const { return battleActions_; }
  // The longest time nothing changed, in milliseconds of the virtual clock, and the moment it began.
  uint64_t LongestStillness() const { return longestStill_; }
  const std::string& LongestStillnessFrom() const { return longestStillFrom_; }

  void EvTimer(unsigned timerId) override;

 private:
  // What the stall watch compares.
  struct Look {
    uint32_t step = 0;
    uint32_t battleStep = 0;
    int depth = 0;
    std::vector<QWidget*> windows;
    // The deployment's column to fill and its picked cell: each unit placed is progress.
    int deployColumn = -1;
    int deployPick = -1;
    bool operator==(const Look& o) const {
      return step == o.step && battleStep == o.battleStep && depth == o.depth && windows == o.windows &&
             deployColumn == o.deployColumn && deployPick == o.deployPick;
    }
  };
  Look LookNow(const ScreenSurvey& survey) const;
  void WatchForStall(const ScreenSurvey& survey);
  void Act(const ScreenSurvey& survey);
  unsigned NextInterval();
  std::string Moment() const;

  void ClickInArea(const ScreenSurvey& survey, bool right);
  // A point of a cell of a unit still in the deployment's reserve, in the palette's coordinates;
  // none once every unit is placed.
  std::optional<QPoint> ReserveCellPoint(const PostBPalette& deployment);
  void PressCloseBox(const ScreenSurvey& survey);
  void PressEscape(const ScreenSurvey& survey);
  void PressButton(QWidget* button);
  void DragPalette(QWidget* palette);
  QWidget* EndTurnButton(const ScreenSurvey& survey) const;
  // Posts a mouse move, press and release of the button at a point of the widget.
  void PostClick(QWidget* widget, QPoint at, bool right);

  TGxMDIClient& client_;
  uint64_t state_;
  PlayLog log_;
  bool acting_ = false;
  std::string failure_;
  int actions_ = 0;
  int battleActions_ = 0;
  Look last_;
  uint64_t lastChange_ = 0;
  uint64_t longestStill_ = 0;
  std::string lastChangeAt_;
  std::string longestStillFrom_;
};
