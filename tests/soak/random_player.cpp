#include "soak/random_player.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "platform/qt/loop_control.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"
#include "windows/cmd_palette.h"

namespace {

constexpr unsigned ActTimer = 1;
// Nothing changed for this long: the player turns to closing windows and ending turns.
constexpr uint64_t PatienceMs = 30'000;
// Nothing changed for this long while the player kept acting: the program is stuck. A modal run
// outside a battle may last ten minutes (tests/support/modal_limits.h).
constexpr uint64_t StallMs = 400'000;

enum class Action { Click, RightClick, Button, Tab, CloseBox, CloseWindow, Escape, Drag, EndTurn };
struct Weighted {
  Action action;
  unsigned normal;
  unsigned impatient;
};
constexpr Weighted ActionWeights[] = {
    {Action::Click, 30, 20}, {Action::RightClick, 6, 6}, {Action::Button, 30, 20},
    {Action::Tab, 6, 3},     {Action::CloseBox, 4, 10},  {Action::CloseWindow, 2, 8},
    {Action::Escape, 3, 8},  {Action::Drag, 2, 1},       {Action::EndTurn, 8, 25},
};

std::string Text(const QString& s) { return s.toStdString(); }

std::string Hex(uint32_t code) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", code);
  return text;
}

// The menu bar takes the player's clicks only under a window manager (scripts/check-under-wm), where
// a menu left open meets the boxes that open meanwhile; offscreen the seeds play the games they did.
bool MenuBarClicked() { return QGuiApplication::platformName() == "xcb"; }

bool IsFrameDecoration(QWidget* widget, QWidget* top) {
  if (qobject_cast<QMdiSubWindow*>(widget)) return true;  // the map child's caption and border
  for (QWidget* w = widget; w && w != top; w = w->parentWidget())
    if (qobject_cast<QMenuBar*>(w)) return !MenuBarClicked();
  return false;
}

// The deployment palette, when one is shown and takes input.
PostBPalette* ShownDeployment(const ScreenSurvey& survey) {
  for (const ScreenSurvey::Area& area : survey.areas)
    if (auto* deployment = dynamic_cast<PostBPalette*>(LoopControl::WindowOf(area.widget)))
      if (TakesInput(area.widget)) return deployment;
  return nullptr;
}

// The area of the innermost modal run, the window the player is to answer; null when none runs.
const ScreenSurvey::Area* ModalOnTop(const ScreenSurvey& survey) {
  const ScreenSurvey::Area* top = nullptr;
  for (const ScreenSurvey::Area& area : survey.areas)
    if (area.modal) top = &area;
  return top;
}

}  // namespace

RandomPlayer::RandomPlayer(uint32_t seed, TGxMDIClient& client)
    : TWindow(nullptr), client_(client), state_(seed * 0x9E3779B97F4A7C15ull + 1), log_(seed) {}

uint32_t RandomPlayer::Below(uint32_t n) {
  // xorshift64*: the same numbers on every machine, unlike the library's distributions.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint32_t value = static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
  return n ? value % n : 0;
}

void RandomPlayer::Start() {
  acting_ = true;
  lastChange_ = NowMs();
  lastChangeAt_ = Moment();
  last_ = LookNow(SurveyScreen());
  SetTimer(ActTimer, NextInterval());
}

void RandomPlayer::Stop() {
  acting_ = false;
  KillTimer(ActTimer);
}

std::string RandomPlayer::Moment() const {
  const uint64_t now = NowMs();
  std::string out = std::to_string(now / 1000) + "." + std::to_string(now / 100 % 10) + " s " +
                    Hex(client_.Sequencer().MaskedCode(WholeCodeMask));
  if (BattleClient* battle = BattleClient::Active())
    out += " battle " + Hex(battle->Command().MaskedCode(WholeCodeMask));
  return out;
}

void RandomPlayer::Note(const std::string& what) { log_.Add(Moment() + ": " + what); }

void RandomPlayer::Fail(const std::string& why) {
  if (failure_.empty()) failure_ = why + "\n" + log_.Report();
  Stop();
  throw RandomPlayFailure(why);
}

// Mostly a tenth of a second to a second apart, now and then a quick burst, now and then a pause.
unsigned RandomPlayer::NextInterval() {
  const uint32_t kind = Below(10);
  if (kind < 2) return 10 + Below(60);
  if (kind < 9) return 100 + Below(900);
  return 1000 + Below(4000);
}

RandomPlayer::Look RandomPlayer::LookNow(const ScreenSurvey& survey) const {
  Look look;
  look.step = client_.Sequencer().MaskedCode(WholeCodeMask);
  if (BattleClient* battle = BattleClient::Active()) look.battleStep = battle->Command().MaskedCode(WholeCodeMask);
  look.depth = LoopControl::Depth();
  for (const ScreenSurvey::Area& area : survey.areas) look.windows.push_back(area.widget);
  if (const PostBPalette* deployment = ShownDeployment(survey)) {
    look.deployColumn = deployment->Client().CurrentColumn();
    look.deployPick = deployment->Client().SelectedCell();
  }
  return look;
}

void RandomPlayer::WatchForStall(const ScreenSurvey& survey) {
  Look look = LookNow(survey);
  const uint64_t now = NowMs();
  if (look == last_) {
    if (now - lastChange_ > longestStill_) {
      longestStill_ = now - lastChange_;
      longestStillFrom_ = lastChangeAt_;
    }
    if (now - lastChange_ > StallMs)
      Fail("a stall: the step and the shown windows stayed as they were for " +
           std::to_string((now - lastChange_) / 1000) + " s while the player kept acting");
    return;
  }
  if (look.windows != last_.windows) {
    std::string shown;
    for (const ScreenSurvey::Area& area : survey.areas)
      if (area.widget != survey.mainWindow) shown += (shown.empty() ? "'" : ", '") + Text(area.title) + "'";
    Note("shown: " + (shown.empty() ? std::string("the main frame alone") : shown));
  }
  last_ = std::move(look);
  lastChange_ = now;
  lastChangeAt_ = Moment();
}

void RandomPlayer::EvTimer(unsigned) {
  if (!acting_) return;
  const ScreenSurvey survey = SurveyScreen();
  WatchForStall(survey);
  Act(survey);
  ++actions_;
  if (BattleClient::Active()) ++battleActions_;
  SetTimer(ActTimer, NextInterval());
}

void RandomPlayer::Act(const ScreenSurvey& survey) {
  const bool impatient = NowMs() - lastChange_ > PatienceMs;
  QWidget* endTurn = EndTurnButton(survey);
  const auto available = [&](Action action) {
    switch (action) {
      case Action::Click:
      case Action::RightClick: return !survey.areas.empty();
      case Action::Button: return !survey.buttons.empty();
      case Action::Tab: return !survey.tabs.empty();
      case Action::CloseBox:
      case Action::Drag: return !survey.closeBoxes.empty();
      case Action::CloseWindow: return !survey.otherWindows.empty();
      case Action::Escape: return survey.mainWindow != nullptr;
      case Action::EndTurn: return endTurn != nullptr;
    }
    return false;
  };
  const auto weight = [&](const Weighted& w) {
    return available(w.action) ? (impatient ? w.impatient : w.normal) : 0u;
  };
  unsigned total = 0;
  for (const Weighted& w : ActionWeights) total += weight(w);
  uint32_t pick = Below(total);
  Action action = Action::Escape;
  for (const Weighted& w : ActionWeights) {
    if (pick < weight(w)) {
      action = w.action;
      break;
    }
    pick -= weight(w);
  }
  switch (action) {
    case Action::Click:
    case Action::RightClick: return ClickInArea(survey, action == Action::RightClick);
    case Action::Button: return PressButton(survey.buttons[Below(survey.buttons.size())]);
    case Action::Tab: {
      const ScreenSurvey::Tab& tab = survey.tabs[Below(survey.tabs.size())];
      Note("tab " + Text(tab.bar->tabText(tab.index)) + " of " + Text(Describe(tab.bar)));
      return PostClick(tab.bar, tab.bar->tabRect(tab.index).center(), false);
    }
    case Action::CloseBox: return PressCloseBox(survey);
    case Action::CloseWindow: {
      QWidget* window = survey.otherWindows[Below(survey.otherWindows.size())];
      Note("the window manager closes " + Text(Describe(window)));
      QCoreApplication::postEvent(window, new QCloseEvent);
      return;
    }
    case Action::Escape: return PressEscape(survey);
    case Action::Drag: return DragPalette(survey.closeBoxes[Below(survey.closeBoxes.size())]);
    case Action::EndTurn: return PressButton(endTurn);
  }
}

// A window is picked, the modal ones more often and the last modal one (the innermost run, as its
// owner comes before it) most, then a point in it; the click goes to whatever lies there on the
// screen, as the top window's own child at that point.
void RandomPlayer::ClickInArea(const ScreenSurvey& survey, bool right) {
  const ScreenSurvey::Area* innermost = ModalOnTop(survey);
  std::vector<unsigned> weights;
  unsigned total = 0;
  for (const ScreenSurvey::Area& area : survey.areas) {
    weights.push_back(&area == innermost ? 8 : area.modal ? 3 : TakesInput(area.widget) ? 2 : 1);
    total += weights.back();
  }
  uint32_t pick = Below(total);
  std::size_t i = 0;
  while (pick >= weights[i]) pick -= weights[i++];
  const ScreenSurvey::Area& area = survey.areas[i];
  QPoint inArea(static_cast<int>(Below(std::max(area.widget->width(), 1))),
                static_cast<int>(Below(std::max(area.widget->height(), 1))));
  // Twelve cells take one unit in two clicks: by chance alone the last unit in reserve may wait for
  // minutes.
  if (const auto* deployment = dynamic_cast<const PostBPalette*>(LoopControl::WindowOf(area.widget));
      deployment && !right && Below(2) == 0)
    inArea = ReserveCellPoint(*deployment).value_or(inArea);
  const QPoint inTop = area.widget == area.top ? inArea : area.widget->mapTo(area.top, inArea);
  QWidget* target = area.top->childAt(inTop);
  if (!target) target = area.top;
  const std::string what = std::string(right ? "right click" : "click") + " at (" + std::to_string(inArea.x()) + "," +
                           std::to_string(inArea.y()) + ") of " + Text(area.title) + " on " + Text(Describe(target));
  if (IsFrameDecoration(target, area.top)) return Note(what + ", left alone");
  Note(what);
  PostClick(target, target == area.top ? inTop : target->mapFrom(area.top, inTop), right);
}

std::optional<QPoint> RandomPlayer::ReserveCellPoint(const PostBPalette& deployment) {
  std::vector<int> reserve;
  for (int cell = 0; cell < BattleUnitsPerSide; ++cell) {
    const BattleUnit& unit = BattleWork.units[0][cell];
    if (unit.general >= 0 && unit.column == UnitColumnReserve) reserve.push_back(cell);
  }
  if (reserve.empty()) return std::nullopt;
  const TRect r = PostBClient::CellRect(reserve[Below(reserve.size())]);
  const QPoint inClient(r.left + static_cast<int>(Below(r.Width())), r.top + static_cast<int>(Below(r.Height())));
  return deployment.Client().Host()->Surface()->mapTo(deployment.Host()->Outer(), inClient);
}

// The window on top is answered by its close box half the time: among the close boxes of every
// palette it would be closed only now and then, and a list on top, whose rows open more windows,
// could stay open past any patience.
void RandomPlayer::PressCloseBox(const ScreenSurvey& survey) {
  const ScreenSurvey::Area* top = ModalOnTop(survey);
  const bool onTop = top && std::find(survey.closeBoxes.begin(), survey.closeBoxes.end(), top->widget) !=
                                survey.closeBoxes.end();
  QWidget* palette = onTop && Below(2) == 0 ? top->widget : survey.closeBoxes[Below(survey.closeBoxes.size())];
  Note("close box of " + Text(Describe(palette)));
  const int b = TFloatingFrame::BorderWidth;
  const int h = TFloatingFrame::TinyCaptionHeight;
  PostClick(palette, QPoint(palette->width() - b - h / 2 - 1, b + h / 2), false);
}

// The key goes where the keyboard's focus is, the active window's focused control, or half the time
// to the window on top, where a player who means to close it presses it.
void RandomPlayer::PressEscape(const ScreenSurvey& survey) {
  const ScreenSurvey::Area* top = ModalOnTop(survey);
  QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : survey.mainWindow;
  if (top && Below(2) == 0) active = top->widget;
  QWidget* window = active->focusWidget() ? active->focusWidget() : active;
  Note("Esc to " + Text(Describe(window)));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

void RandomPlayer::PressButton(QWidget* button) {
  Note("button " + Text(Describe(button)) + " of " + Text(Describe(button->parentWidget())));
  const QRect r = button->rect();
  PostClick(button,
            QPoint(r.left() + 1 + static_cast<int>(Below(std::max(r.width() - 2, 1))),
                   r.top() + 1 + static_cast<int>(Below(std::max(r.height() - 2, 1)))),
            false);
}

void RandomPlayer::DragPalette(QWidget* palette) {
  const QPoint from(palette->width() / 3, TFloatingFrame::BorderWidth + TFloatingFrame::TinyCaptionHeight / 2);
  const QPoint to = from + QPoint(static_cast<int>(Below(301)) - 150, static_cast<int>(Below(301)) - 150);
  Note("drag " + Text(Describe(palette)) + " by (" + std::to_string(to.x() - from.x()) + "," +
       std::to_string(to.y() - from.y()) + ")");
  const auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QCoreApplication::postEvent(palette,
                                new QMouseEvent(type, at, palette->mapToGlobal(at), button, held, Qt::NoModifier));
  };
  post(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  post(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  post(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QWidget* RandomPlayer::EndTurnButton(const ScreenSurvey& survey) const {
  if (!Ui.openFlags[OpenFlag::Command] || !client_.cmdPalette) return nullptr;
  for (QPushButton* button : survey.buttons) {
    TWindow* window = LoopControl::WindowOf(button);
    if (window && window->TopWindow() == client_.cmdPalette && button->text() == QStringLiteral("終了")) return button;
  }
  return nullptr;
}

void RandomPlayer::PostClick(QWidget* widget, QPoint at, bool right) {
  const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QCoreApplication::postEvent(widget,
                              new QMouseEvent(QEvent::MouseMove, local, global, Qt::NoButton, {}, Qt::NoModifier));
  QCoreApplication::postEvent(widget,
                              new QMouseEvent(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier));
  QCoreApplication::postEvent(widget,
                              new QMouseEvent(QEvent::MouseButtonRelease, local, global, button, {}, Qt::NoModifier));
}
