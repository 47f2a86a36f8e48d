/*
 * Picks the parent and target for one coin or gem trail and leaves the flight itself to ShopFlyIn.
 */
#include "shop/MenuShopValueOfferGemCoinTrail.h"

#include "platform/engine/ComponentRegistry.h"
#include "shop/ShopCards.h"

KR_COMPONENT(MenuShopValueOfferGemCoinTrail);

void MenuShopValueOfferGemCoinTrail::GemsCoinsFly(bool isCoinFly, engine::GameObject* coinTarget,
                                                  engine::GameObject* gemTarget, engine::GameObject* blastPos,
                                                  engine::GameObject* from) {
    // Without a burst object the trail hangs under this component's own object.
    engine::GameObject* parent = blastPos ? blastPos->parent() : gameObject();
    ShopFlyIn(prefebCoinTrail, parent, from, isCoinFly ? coinTarget : gemTarget);
}
