/*
 * Answers a screenshot request with a warning and false, so callers know no file exists.
 */
#include "platform/render/NullRenderer.h"

#include "platform/engine/Log.h"

namespace engine {

bool NullRenderer::requestScreenshot(const std::string& path) {
    log::warning("no window to take a screenshot of: " + path + " not written");
    return false;
}

}  // namespace engine
