#include "net/PhotonLauncher.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(PhotonLauncher);
