/*
 * Registers every menu first, then every dialog, with the window layer.
 */
#include "resources/resource_ids.h"

void RegisterMenuResources();
void RegisterDialogResources();

void RegisterGameResources() {
  RegisterMenuResources();
  RegisterDialogResources();
}
