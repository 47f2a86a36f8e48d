#include "services/HttpRequestHandler.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(HttpRequestHandler);
