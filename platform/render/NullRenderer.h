#pragma once
// The headless renderer: draws nothing and takes no screenshots.
#include "platform/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void render() override {}
    bool requestScreenshot(const std::string& path) override;
    bool windowed() const override { return false; }
};

}  // namespace engine
