// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::CmdRecruit() {}
uint16_t TGxMDIClient::RecruitPick(int32_t) { return 1; }
uint16_t TGxMDIClient::RecruitUnpick(int32_t) { return 1; }
void TGxMDIClient::RecruitExecute() {}
void TGxMDIClient::CmdBuyGuns() {}
uint16_t TGxMDIClient::BuyGunsPick(int32_t) { return 1; }
uint16_t TGxMDIClient::BuyGunsUnpick(int32_t) { return 1; }
void TGxMDIClient::BuyGunsExecute() {}
