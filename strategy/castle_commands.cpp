// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::CmdCastleWorks() {}
uint16_t TGxMDIClient::CastleWorksPick(int32_t) { return 1; }
uint16_t TGxMDIClient::CastleWorksUnpick(int32_t) { return 1; }
void TGxMDIClient::CastleWorksExecute() {}
void TGxMDIClient::CmdAddProvisions() {}
uint16_t TGxMDIClient::AddProvisionsPick(int32_t) { return 1; }
uint16_t TGxMDIClient::AddProvisionsUnpick(int32_t) { return 1; }
void TGxMDIClient::AddProvisionsExecute() {}
