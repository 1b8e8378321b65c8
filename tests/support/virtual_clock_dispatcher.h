#pragma once
// The event dispatcher of the tests' and the benchmarks' runs on the virtual clock. Under the
// offscreen window system Qt's own one asks the kernel on every pass whether it was woken, though in
// such a run only the sound output's thread can wake it from outside. Where Qt's private headers are
// installed the build adds one that does a pass's work in the same order and says the same of it,
// but notes the wake-ups the loop's own thread makes in memory and goes to the kernel only for a
// wake-up from another thread, a watched socket, or a pass that may wait. The game itself always
// runs on Qt's own.

enum class DispatcherChoice {
  InProcess,
  QtsOwnAsAsked,                // TORVANE_QT_OWN_DISPATCHER=1, to test the loop on Qt's own as well
  QtsOwnUnderThisWindowSystem,  // not the offscreen window system, whose passes it repeats
  QtsOwnForAnotherQt,           // it stands on the private layout of the Qt it was built with
  QtsOwnWithoutPrivateHeaders,  // the build could not make it
};

// The dispatcher for a run under the window system `qpaPlatform` names, with `qtsOwnSwitch` the value
// of TORVANE_QT_OWN_DISPATCHER (each null when unset), on the Qt of version `runningQt`, started with
// these arguments.
DispatcherChoice ChooseVirtualClockDispatcher(const char* qpaPlatform, const char* qtsOwnSwitch, const char* runningQt,
                                              int argc, char** argv);

// The choice for this process, from its environment and the running Qt.
DispatcherChoice ChosenVirtualClockDispatcher(int argc, char** argv);

// Installs the in-process dispatcher where the choice for this process is it; call before
// PlatformStart. A run on another Qt than the build's says on stderr that it keeps Qt's own.
void InstallVirtualClockDispatcher(int argc, char** argv);
