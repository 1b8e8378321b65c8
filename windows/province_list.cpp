// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"

void TGxMDIClient::BuildProvinceList() {}
void TGxMDIClient::ShowProvinceList() {}
void TGxMDIClient::ShowProvinceRows() {}
void TGxMDIClient::SetProvinceListItem(int) {}
void TGxMDIClient::ShowProvinceFooter() {}
