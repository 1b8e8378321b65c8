// Starting a command the player pressed on the command palette: each command's starter, named by
// the command catalogue.

#include "app/gx_mdi_client.h"
#include "model/command_catalogue.h"

namespace {

// Each command's starter sets its title and costs and opens its list or prompt.
struct CommandStarter {
  uint8_t id;
  void (TGxMDIClient::*start)();
};
const CommandStarter CommandStarters[] = {
#define COMMAND_STARTER_ROW(name, id, label, starter, ...) {id, starter},
    COMMAND_CATALOGUE(COMMAND_STARTER_ROW)
#undef COMMAND_STARTER_ROW
};

}  // namespace

// A command without a starter yet ends at once: the palette must not stay busy, or the turn could
// never end.
void TGxMDIClient::DoCommand(uint8_t commandId) {
  for (const CommandStarter& starter : CommandStarters)
    if (starter.id == commandId && starter.start) {
      (this->*starter.start)();
      return;
    }
  EndCommand();
}
