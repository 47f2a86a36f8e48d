#include "shop/ShopUi.h"

#include "core/GloalConstants.h"

std::string ShopUi::Sign() { return GloalConstants::LANGUAGE_TYPE == 2 ? "$" : "+"; }
