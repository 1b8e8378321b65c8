/*
 * Lists what a player can act on, walking the game's window tree from the main frame and then
 * adding the shown top-level windows that walk missed, sorted so their order does not rest on
 * addresses. The `seen` list shared by Collect and CollectOwnerless keeps a window from being
 * listed twice. SurveyScreen then goes over the areas, taking close boxes from captioned floating
 * frames, and buttons and tabs only from areas that are their own top window. Shown and TakesInput
 * both reach the game's window behind a widget through LoopControl::WindowOf.
 */
#include "soak/screen_survey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <tuple>

#include "platform/application.h"
#include "platform/qt/loop_control.h"
#include "platform/qt/window_host.h"
#include "platform/sjis_text.h"
#include "platform/window.h"

namespace {

// A widget the player sees: the toolkit shows it, and the game shows its window and every window
// it lies in (a closed event picture stays in place, drawing nothing and letting clicks through).
bool Shown(QWidget* widget) {
  if (!widget || !widget->isVisible()) return false;
  TWindow* window = LoopControl::WindowOf(widget);
  // A widget with no game window behind it skips this loop and counts as shown on the toolkit's
  // word alone.
  for (TWindow* w = window; w; w = w->Parent()) {
    if (!w->IsWindowVisible()) return false;
    // The walk stops at the widget's top window, so windows above it are never asked.
    if (w == window->TopWindow()) break;
  }
  return true;
}

QString TitleOf(const TWindow& window) { return QString::fromStdString(SjisToUtf8(window.Title())); }

// The program's windows in the order their owners made them: the main frame's tree first, then
// the shown top-level windows nobody owns, in the order of their captions and places.
void Collect(TWindow& window, ScreenSurvey& survey, std::vector<QWidget*>& seen) {
  QWidget* outer = window.Host() ? window.Host()->Outer() : nullptr;
  // Palettes and MDI children are listed though not top-level; their clicks go through the main
  // window, taken as their top below.
  const bool inMainFrame = dynamic_cast<TFloatingFrame*>(&window) || qobject_cast<QMdiSubWindow*>(outer);
  if (Shown(outer) && (outer->isWindow() || inMainFrame)) {
    QWidget* top = outer->isWindow() ? outer : survey.mainWindow;
    survey.areas.push_back({outer, top, TitleOf(window), window.IsModal()});
    seen.push_back(outer);
  }
  // Children are walked even when this window was not listed, parents always before their
  // children.
  for (TWindow* child : window.Children()) Collect(*child, survey, seen);
}

void CollectOwnerless(ScreenSurvey& survey, std::vector<QWidget*>& seen) {
  std::vector<QWidget*> rest;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (Shown(top) && std::find(seen.begin(), seen.end(), top) == seen.end() && LoopControl::WindowOf(top))
      rest.push_back(top);
  const auto key = [](const QWidget* w) {
    // Tuples compare in order, so two windows both titled "A" fall back to x, then y, then size:
    // one at (10,0) sorts before one at (20,0).
    return std::make_tuple(w->windowTitle(), w->x(), w->y(), w->width(), w->height());
  };
  std::sort(rest.begin(), rest.end(), [&](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
  for (QWidget* top : rest) {
    TWindow* window = LoopControl::WindowOf(top);
    survey.areas.push_back({top, top, TitleOf(*window), window->IsModal()});
  }
}

}  // namespace

bool TakesInput(QWidget* widget) {
  TWindow* window = LoopControl::WindowOf(widget);
  TWindow* top = window ? window->TopWindow() : nullptr;
  return top && !LoopControl::IsDisabled(*top);
}

ScreenSurvey SurveyScreen() {
  ScreenSurvey survey;
  TApplication* app = TApplication::Current();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  // With no main frame or host, the survey comes back empty and mainWindow stays null.
  if (!main || !main->Host()) return survey;
  survey.mainWindow = main->Host()->Outer();
  std::vector<QWidget*> seen;
  Collect(*main, survey, seen);
  CollectOwnerless(survey, seen);
  for (const ScreenSurvey::Area& area : survey.areas) {
    auto* frame = dynamic_cast<TFloatingFrame*>(LoopControl::WindowOf(area.widget));
    if (frame && frame->HasCaption() && TakesInput(area.widget)) survey.closeBoxes.push_back(area.widget);
    if (area.widget != area.top) continue;  // a palette's controls are found through its top window
    // The main frame still gives its buttons and tabs but is never offered for closing.
    if (area.widget != survey.mainWindow) survey.otherWindows.push_back(area.widget);
    for (QPushButton* button : area.widget->findChildren<QPushButton*>())
      if (Shown(button) && button->isEnabled() && TakesInput(button)) survey.buttons.push_back(button);
    for (QTabBar* bar : area.widget->findChildren<QTabBar*>()) {
      if (!Shown(bar) || !bar->isEnabled() || !TakesInput(bar)) continue;
      for (int i = 0; i < bar->count(); ++i)
        if (i != bar->currentIndex() && bar->isTabEnabled(i)) survey.tabs.push_back({bar, i});
    }
  }
  return survey;
}

QString Describe(QWidget* widget) {
  // A button's own text wins; otherwise the nearest titled window up the parent chain, and only
  // then the widget's class name.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return "[" + button->text() + "]";
  TWindow* window = LoopControl::WindowOf(widget);
  for (TWindow* w = window; w; w = w->Parent())
    if (!w->Title().empty()) return "'" + TitleOf(*w) + "'";
  return widget->metaObject()->className();
}
