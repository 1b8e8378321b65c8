#pragma once
// What a player sees of the program and may act on: the windows shown, the buttons and tabs that
// take a click, the palettes with a close box. Gathered afresh before every action, in an order that
// does not hang on where the windows lie in memory, so a seed plays the same way on every run.

#include <QString>
#include <vector>

class QPushButton;
class QTabBar;
class QWidget;

struct ScreenSurvey {
  // A shown window a click may land in: a top-level window (the main frame, a dialog, a message
  // box, the battle window), or a palette or the map child in the main frame's client area, which
  // is reached through the main frame, so a palette lying over it takes the click.
  struct Area {
    QWidget* widget;
    QWidget* top;  // the top-level window the click is delivered through
    QString title;
    bool modal;  // its window's modal run is under way
  };
  struct Tab {
    QTabBar* bar;
    int index;
  };

  QWidget* mainWindow = nullptr;
  std::vector<Area> areas;
  std::vector<QPushButton*> buttons;   // shown and enabled, in a window that takes input
  std::vector<Tab> tabs;               // enabled tabs not selected, in a window that takes input
  std::vector<QWidget*> closeBoxes;    // palettes with a caption, in a window that takes input
  std::vector<QWidget*> otherWindows;  // top-level windows but the main frame, for the window manager's close
};

ScreenSurvey SurveyScreen();

// Whether the window behind a widget takes input now: no modal run has disabled its top window.
bool TakesInput(QWidget* widget);

// A short name of a widget for the play's log: its window's caption, else its text, else its kind.
QString Describe(QWidget* widget);
