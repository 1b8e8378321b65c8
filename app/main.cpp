#include "app/gx_app.h"
#include "platform/event_loop.h"

int main(int argc, char** argv) {
  PlatformStart(argc, argv, ClockMode::System);
  return OwlMain(argc, argv);
}
