/*
 * Runs the application between platform start and stop, returning its result.
 */
#include "app/gx_app.h"
#include "platform/event_loop.h"

int main(int argc, char** argv) {
  PlatformStart(argc, argv, ClockMode::System);
  const int result = OwlMain(argc, argv);
  PlatformStop();
  return result;
}
