/*
 * Ties a renderer to the engine's Render phase and builds callbacks that save screenshots and text
 * lists by name. Each callback creates its directory when called, adjusts the file ending and
 * passes the path to the renderer's request method, whose result it returns.
 */
#include "platform/render/Renderer.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// The registered system captures this, so it has to be removed before the object is gone.
Renderer::~Renderer() { uninstall(); }

void Renderer::install() {
    // A nonzero id means installed; a second registration would draw every frame twice.
    if (systemId_) return;
    systemId_ = Engine::addSystem(Phase::Render, [this] { render(); });
}

void Renderer::uninstall() {
    if (systemId_) Engine::removeSystem(systemId_);
    systemId_ = 0;
}

bool Renderer::requestTextShot(const std::string& base) {
    log::warning("this renderer cannot list its texts: " + base + " not written");
    return false;
}

namespace {

bool makeDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::error("could not create screenshot directory " + dir + ": " + ec.message());
    // create_directories also returns false for a directory that already exists, so the error code
    // decides.
    return !ec;
}

}  // namespace

std::function<bool(const std::string&)> Renderer::screenshotHook(Renderer& r, const std::string& dir) {
    // r is held by reference and must outlive the returned function; dir is copied.
    return [&r, dir](const std::string& name) {
        if (!makeDir(dir)) return false;
        std::string file = name;
        if (std::filesystem::path(file).extension() != ".png") file += ".png";
        return r.requestScreenshot((std::filesystem::path(dir) / file).string());
    };
}

std::function<bool(const std::string&)> Renderer::textShotHook(Renderer& r, const std::string& dir) {
    return [&r, dir](const std::string& name) {
        if (!makeDir(dir)) return false;
        std::filesystem::path file = name;
        // The request takes a base name: shot.png becomes shot, while other endings stay.
        if (file.extension() == ".png") file.replace_extension();
        return r.requestTextShot((std::filesystem::path(dir) / file).string());
    };
}

}  // namespace engine
