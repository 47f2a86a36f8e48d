/*
 * Registers the component; its behaviour comes from the KeepFirstCopy base.
 */
#include "shop/ServicesHolder.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(ServicesHolder);
