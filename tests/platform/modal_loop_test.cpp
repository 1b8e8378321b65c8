// Modal runs: nesting, what they disable, how their windows are shown, and when closed windows are
// deleted.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "support/modal_limits.h"
#include "support/modal_script.h"
#include "support/scrolled_list.h"

namespace {

std::vector<std::string> journal;

// A palette-like frame whose client notes clicks and whose destructor notes its deletion.
class NoteClient : public TWindow {
 public:
  explicit NoteClient(std::string name) : TWindow(nullptr), name_(std::move(name)) {}
  ~NoteClient() override { journal.push_back(name_ + " client deleted"); }
  void EvLButtonUp(unsigned, const TPoint&) override { journal.push_back(name_ + " clicked"); }

 private:
  std::string name_;
};

class NoteFrame : public TFrameWindow {
 public:
  NoteFrame(TWindow* parent, const std::string& name)
      : TFrameWindow(parent, name.c_str(), new NoteClient(name)), name_(name) {
    SetClientSize({40, 30});
  }
  ~NoteFrame() override { journal.push_back(name_ + " deleted"); }

 private:
  std::string name_;
};

// A frame that runs a script on its first timer tick, then closes itself modally (unless its result
// is StaysOpen).
constexpr int StaysOpen = -1;

class ScriptedModal : public TFrameWindow {
 public:
  ScriptedModal(TWindow* parent, std::function<void()> script, int result)
      : TFrameWindow(parent, "modal", new TWindow(nullptr)), script_(std::move(script)), result_(result) {
    SetClientSize({20, 20});
  }
  void SetupWindow() override { SetTimer(1, 100); }
  void EvTimer(unsigned) override {
    KillTimer(1);
    if (script_) script_();
    if (result_ != StaysOpen) CloseWindow(result_);
  }

 private:
  std::function<void()> script_;
  int result_;
};

void Click(TWindow& window) {
  QWidget* surface = window.Host()->Surface();
  const QPointF local(5, 5);
  const QPointF global = surface->mapToGlobal(local);
  QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

class ModalLoop : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(ModalLoop, NestedRunsReturnInnermostFirstWithTheirResults) {
  TWindow owner(nullptr);
  int inner = 0;
  ScriptedModal outer(
      &owner,
      [&] {
        ScriptedModal nested(
            &owner, [] { journal.push_back("inner ran"); }, 7);
        inner = nested.Execute();
        journal.push_back("inner returned");
      },
      3);
  EXPECT_EQ(outer.Execute(), 3);
  EXPECT_EQ(inner, 7);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner ran", "inner returned"}));
  EXPECT_FALSE(outer.IsCreated()) << "a modal window is destroyed before Execute returns";
}

TEST_F(ModalLoop, OnlyTheOwnersWindowIsDisabled) {
  TWindow desk(nullptr);
  desk.Create();
  auto* owner = new NoteFrame(&desk, "owner");
  auto* other = new NoteFrame(&desk, "other");
  owner->Create();
  other->Create();
  ScriptedModal modal(
      owner,
      [&] {
        Click(*owner->GetClientWindow());
        Click(*other->GetClientWindow());
        PumpWaitingMessages();
      },
      1);
  modal.Execute();
  EXPECT_EQ(journal, (std::vector<std::string>{"other clicked"}));

  journal.clear();
  Click(*owner->GetClientWindow());
  PumpWaitingMessages();
  EXPECT_EQ(journal, (std::vector<std::string>{"owner clicked"})) << "the owner is enabled again";
}

// A message box of a window inside a frame: the window manager keeps it over the frame, and it is
// shown, exposed and the active window by the time its run starts, as the window system sees it.
// Once the frame has been activated (a window manager does so when it is clicked), a press on the
// frame, which takes no input, makes the box the active window again.
TEST_F(ModalLoop, AModalWindowLiesOverItsOwnersWindowAndIsActiveWhenItsRunStarts) {
  TWindow desk(nullptr);
  desk.Create();
  auto* owner = new NoteFrame(&desk, "owner");
  owner->Create();
  bool overOwner = false, visible = false, exposed = false, active = false, activeAgain = false;
  ModalScript script;
  script.Then([&](ModalRun& run) {
    const QWindow* box = run.window.Host()->Outer()->windowHandle();
    overOwner = box && box->transientParent() == owner->Host()->Outer()->windowHandle();
    visible = run.window.IsWindowVisible();
    exposed = box && box->isExposed();
    active = box && QGuiApplication::focusWindow() == box;
    owner->Host()->Outer()->activateWindow();
    PumpWaitingMessages();
    Click(*owner->GetClientWindow());
    PumpWaitingMessages();
    activeAgain = box && QGuiApplication::focusWindow() == box;
    run.window.CloseWindow(IDOK);
  });
  MessageBox(owner->GetClientWindow(), "text", "box", MB_OK);
  EXPECT_TRUE(overOwner);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(exposed);
  EXPECT_TRUE(active);
  EXPECT_TRUE(activeAgain);
  EXPECT_EQ(journal, std::vector<std::string>{}) << "the frame took no click";
}

// A modeless window closed inside a handler lives until that handler has returned to its loop, even
// when the handler runs a modal window after closing it; the frame goes before its client.
TEST_F(ModalLoop, ClosedWindowIsDeletedAfterTheHandlerReturns) {
  TWindow desk(nullptr);
  desk.Create();
  auto* palette = new NoteFrame(&desk, "palette");
  palette->Create();
  ScriptedModal driver(
      &desk,
      [&] {
        palette->CloseWindow();
        journal.push_back("closed");
        ScriptedModal nested(&desk, nullptr, 1);
        nested.Execute();
        journal.push_back("nested returned");
      },
      1);
  driver.Execute();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"closed", "nested returned", "palette deleted", "palette client deleted"}));
}

TEST_F(ModalLoop, AnExceptionUnwindsTheModalRunAndReenablesTheOwner) {
  TWindow desk(nullptr);
  desk.Create();
  auto* owner = new NoteFrame(&desk, "owner");
  owner->Create();
  ScriptedModal failing(
      owner, [] { throw std::runtime_error("step failed"); }, 1);
  EXPECT_THROW(failing.Execute(), std::runtime_error);
  EXPECT_FALSE(failing.IsCreated());
  Click(*owner->GetClientWindow());
  PumpWaitingMessages();
  EXPECT_EQ(journal, (std::vector<std::string>{"owner clicked"}));
}

// A modal run whose owner, or its owner's owner, is closed or deleted under it: the run ends first as
// cancelled, its caller may still use the windows it ran from, and only then do they go.
TEST_F(ModalLoop, ClosingOrDeletingAnOwnerEndsItsModalRunFirst) {
  enum class How { Close, Delete };
  struct Case {
    const char* what;
    bool outer;  // the owner's owner rather than the owner
    How how;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"the owner's owner closed",
       true,
       How::Close,
       {"run returned 2", "castle clicked", "map deleted", "map client deleted", "castle deleted",
        "castle client deleted"}},
      {"the owner's owner deleted",
       true,
       How::Delete,
       {"map deleted", "run returned 2", "castle clicked", "map client deleted", "castle deleted",
        "castle client deleted"}},
      {"the owner closed",
       false,
       How::Close,
       {"run returned 2", "castle clicked", "castle deleted", "castle client deleted"}},
      {"the owner deleted",
       false,
       How::Delete,
       {"castle deleted", "run returned 2", "castle clicked", "castle client deleted"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    TWindow desk(nullptr);
    desk.Create();
    auto* map = new NoteFrame(&desk, "map");
    auto* castle = new NoteFrame(map->GetClientWindow(), "castle");
    map->Create();
    castle->Create();
    TWindow* target = c.outer ? static_cast<TWindow*>(map) : castle;
    // The castle's client runs the modal window from a handler and uses itself once it returns.
    TWindow* castleClient = castle->GetClientWindow();
    ScriptedModal handler(
        &desk,
        [&] {
          ScriptedModal corps(
              castleClient,
              [&] {
                if (c.how == How::Close)
                  target->CloseWindow(IDOK);
                else
                  delete target;
              },
              StaysOpen);
          journal.push_back("run returned " + std::to_string(corps.Execute()));
          castleClient->EvLButtonUp(0, {});
        },
        1);
    EXPECT_EQ(handler.Execute(), 1) << c.what;
    EXPECT_EQ(journal, c.journal) << c.what;
    if (!c.outer) delete map;
  }
}

// One notch of the wheel down over the middle of the frame's client, posted as the window system
// delivers it.
void WheelDown(TWindow& window) {
  QWidget* surface = window.Host()->Surface();
  const QPointF local(60, 60);
  QCoreApplication::postEvent(surface, new QWheelEvent(local, surface->mapToGlobal(local), QPoint(), QPoint(0, -120),
                                                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
}

// The wheel reaches a list only where a press would: not while a box of the list's frame waits, nor
// while another window holds the mouse (a notice does, until it closes).
TEST_F(ModalLoop, TheWheelTurnsNoBarThePlayerCouldNotPress) {
  enum class Holder { Nothing, ABoxOfTheFrame, ACaptureElsewhere };
  struct Case {
    const char* what;
    Holder holder;
    bool turns;
  };
  const Case cases[] = {
      {"nothing holds the input", Holder::Nothing, true},
      {"a box of the frame waits", Holder::ABoxOfTheFrame, false},
      {"another window holds the mouse", Holder::ACaptureElsewhere, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWindow desk(nullptr);
    desk.Create();
    auto* list = new ScrolledList(&desk);
    auto* other = new NoteFrame(&desk, "other");
    list->Create();
    other->Create();
    const auto wheel = [&] {
      WheelDown(*list->GetClientWindow());
      PumpWaitingMessages();
    };
    switch (c.holder) {
      case Holder::Nothing: wheel(); break;
      case Holder::ABoxOfTheFrame: ScriptedModal(list->GetClientWindow(), wheel, 1).Execute(); break;
      case Holder::ACaptureElsewhere:
        other->GetClientWindow()->SetCapture();
        wheel();
        other->GetClientWindow()->ReleaseCapture();
        break;
    }
    EXPECT_EQ(list->bar->GetPosition() > 0, c.turns) << "the bar stands at " << list->bar->GetPosition();
  }
}

// A run nobody ends fails on the virtual clock, naming its window's caption as the failure's reader
// reads it: in UTF-8, not in the Shift-JIS the game keeps its texts in.
TEST_F(ModalLoop, ARunNeverEndedFailsNamingItsCaptionInUtf8) {
  class Ticking : public TFrameWindow {
   public:
    explicit Ticking(TWindow* parent) : TFrameWindow(parent, "大名一覧", new TWindow(nullptr)) {
      SetClientSize({20, 20});
    }
    void SetupWindow() override { SetTimer(1, 100); }
  };
  TWindow desk(nullptr);
  desk.Create();
  Ticking unanswered(&desk);
  SetVirtualModalLimit(1000);
  std::string failure;
  try {
    unanswered.Execute();
  } catch (const std::runtime_error& error) {
    failure = error.what();
  }
  SetVirtualModalLimit(UnansweredWindowMs);
  EXPECT_EQ(failure, std::string("a modal window was never closed: ") + reinterpret_cast<const char*>(u8"大名一覧"));
}

}  // namespace
