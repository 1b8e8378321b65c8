// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::CmdSeparateFarmers() {}
void TGxMDIClient::CmdGoshiSystem() {}
