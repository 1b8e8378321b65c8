// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::BuildCastleList() {}
void TGxMDIClient::BuildNeighbourCastleList(uint16_t) {}
void TGxMDIClient::ShowCastleList() {}
void TGxMDIClient::ShowCastleRows() {}
void TGxMDIClient::SetCastleListItem(int) {}
void TGxMDIClient::ShowCastleFooter() {}
