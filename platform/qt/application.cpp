/*
 * Runs the application around one main window. A file-level pointer holds the instance that
 * Current returns. Run and RunUntil build the main window once, then step the Qt loop until the
 * window closes. RunUntil also stops when its predicate holds or its time runs out.
 */
#include "platform/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "platform/event_loop.h"
#include "platform/mdi.h"
#include "platform/qt/loop_control.h"

namespace {
TApplication* current = nullptr;
}

// The last TApplication constructed becomes the current one.
TApplication::TApplication(const char* sjisName) : name_(sjisName) { current = this; }

TApplication::~TApplication() {
  mainWindow_.reset();
  // The windows deleted with the main window leave their widgets for the loop, which runs no more.
  LoopControl::FlushCondemned();
  // Current is cleared only if no later instance took its place.
  if (current == this) current = nullptr;
}

TApplication* TApplication::Current() { return current; }

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TFrameWindow* frame) { mainWindow_.reset(frame); }

void TApplication::BuildMainWindow() {
  // built_ makes calls after the first skip InitMainWindow and Create.
  if (built_) return;
  built_ = true;
  InitMainWindow();
  if (mainWindow_) mainWindow_->Create();
}

int TApplication::Run() {
  BuildMainWindow();
  while (mainWindow_ && !mainClosed_) LoopControl::Step(true);
  LoopControl::FlushCondemned();
  return 0;
}

bool TApplication::RunUntil(const std::function<bool()>& done, uint64_t maxMs) {
  BuildMainWindow();
  // For example, maxMs 5000 at NowMs 1000 stops stepping at 6000.
  const uint64_t end = NowMs() + maxMs;
  while (!done() && mainWindow_ && !mainClosed_ && NowMs() < end) LoopControl::Step(true);
  // done is asked again, so the result reflects the state even after a timeout or a closed window.
  return done();
}

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

bool TApplication::ProcessAppMsg(const TAppMessage&) { return false; }
void TApplication::EvActivateApp(bool) {}
bool TApplication::EvCommand(int) { return false; }
void TApplication::EvCommandEnable(TCommandEnabler&) {}

void TApplication::PostReturnToMenu() {
  // Posts a Return press and release to the open popup menu, choosing its highlighted item. With
  // no menu open, nothing is sent.
  QWidget* popup = QApplication::activePopupWidget();
  if (auto* menu = qobject_cast<QMenu*>(popup)) {
    QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  }
}
