// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::BuildGeneralList() {}
void TGxMDIClient::ShowGeneralList() {}
void TGxMDIClient::ShowGeneralRows() {}
void TGxMDIClient::SetGeneralListItem(int) {}
void TGxMDIClient::ShowGeneralFooter() {}
