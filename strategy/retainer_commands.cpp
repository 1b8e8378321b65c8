// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::CmdRaiseStipend() {}
uint16_t TGxMDIClient::RaiseStipendPick(int32_t) { return 1; }
uint16_t TGxMDIClient::RaiseStipendUnpick(int32_t) { return 1; }
void TGxMDIClient::RaiseStipendExecute() {}
void TGxMDIClient::CmdExile() {}
uint16_t TGxMDIClient::ExilePick(int32_t) { return 1; }
uint16_t TGxMDIClient::ExileUnpick(int32_t) { return 1; }
void TGxMDIClient::ExileExecute() {}
void TGxMDIClient::CmdRetire() {}
uint16_t TGxMDIClient::RetirePick(int32_t) { return 1; }
uint16_t TGxMDIClient::RetireUnpick(int32_t) { return 1; }
void TGxMDIClient::RetireExecute() {}
void TGxMDIClient::LowerPlayerGeneralsLoyalty(uint8_t) {}
