/*
 * Gives the computer's operations step an empty body, so that step makes no move.
 */
#include "app/gx_mdi_client.h"

void TGxMDIClient::ThinkOperations() {}
