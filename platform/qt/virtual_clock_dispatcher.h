#pragma once
// The event dispatcher of a run on the virtual clock under the offscreen window system. Qt's own one
// for it asks the kernel on every pass whether it was woken, though in such a run only the sound
// output's thread can wake it from outside. This one does a pass's work in the same order and says
// the same of it, but notes the wake-ups the loop's own thread makes in memory and goes to the kernel
// only for a wake-up from another thread, a watched socket, or a pass that may wait.

class QAbstractEventDispatcher;

// For a run on the virtual clock: the dispatcher to install before the application is made, or null
// under another window system, where Qt's own one is kept.
QAbstractEventDispatcher* MakeVirtualClockDispatcher(int argc, char** argv);
