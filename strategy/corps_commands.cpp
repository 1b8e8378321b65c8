// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::CmdOrganizeCorps() {}
uint16_t TGxMDIClient::OrganizeCorpsPick(int32_t) { return 1; }
uint16_t TGxMDIClient::OrganizeCorpsUnpick(int32_t) { return 1; }
void TGxMDIClient::OpenOrganizePalette() {}
