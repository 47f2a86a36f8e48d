/*
 * Lets the first start of a run settle pending store grants.
 */
#include "shop/PurchaseRecovery.h"

#include "platform/engine/ComponentRegistry.h"
#include "shop/StoreClient.h"

KR_COMPONENT(PurchaseRecovery);

void PurchaseRecovery::start() {
    if (settled) return;
    settled = true;
    StoreClient::SettleAtStart();
}
