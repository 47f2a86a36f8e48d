#pragma once
// Face: the top bar and the card screens open the shop at one of its sections.
enum class ShopSection { FreeChests = 0, GemPacks = 1, CoinPacks = 2 };

// Switches the home screen to the shop and scrolls it to the section (nothing outside the home scene).
void OpenShopAt(ShopSection section);
