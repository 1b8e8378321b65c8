// Not built yet: the bodies below only let the rest of the program link until this file is written.

#include "app/gx_mdi_client.h"
#include "windows/daimyo_cells.h"

void TGxMDIClient::BuildDaimyoList() {}
void TGxMDIClient::ShowDaimyoList(DaimyoCellSink&) {}
uint8_t TGxMDIClient::ExplainDaimyoRow(uint8_t) { return 1; }
