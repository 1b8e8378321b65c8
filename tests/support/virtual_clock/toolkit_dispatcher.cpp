// Built without Qt's private headers: every run keeps Qt's own dispatcher.

#include "support/virtual_clock_dispatcher.h"

DispatcherChoice ChooseVirtualClockDispatcher(const char*, const char*, const char*, int, char**) {
  return DispatcherChoice::QtsOwnWithoutPrivateHeaders;
}

DispatcherChoice ChosenVirtualClockDispatcher(int, char**) { return DispatcherChoice::QtsOwnWithoutPrivateHeaders; }

void InstallVirtualClockDispatcher(int, char**) {}
