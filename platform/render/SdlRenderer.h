#pragma once
// The window renderer on SDL2: sprites from the SVG art under assets/art/ (SDL2_image), rasterised
// per size on first use and cached, nine-slice panels, skeleton parts posed by their clips; missing
// art is a neutral plate, never a name. Texts with SDL2_ttf (DejaVu Sans, or assets/fonts/NAME.ttf
// for a Text's font), PNG screenshots. Works with SDL_VIDEODRIVER=offscreen.
// Keeps Input's screen size equal to the window's drawable size. On SDL's software renderer it
// draws scaled, tinted and turned pictures itself (see PixelCompose.h): SDL's own paths for them
// cost many times the pixels drawn.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Kolvane Royale";
        std::string fontPath = DefaultFont;
        // False: a window nobody can see (offscreen, dummy) draws only the frames a screenshot keeps.
        bool drawUnseenFrames = true;
    };

    static constexpr int FallbackRefreshHz = 60;
    static constexpr double MinimisedFrameSeconds = 0.1;

    // Opens the window; nullptr (with the reason logged) when no video device can be had. A video
    // driver that shows nothing (offscreen, dummy) is used only when SDL_VIDEODRIVER asks for it.
    static std::unique_ptr<SdlRenderer> create(const Options& options);
    ~SdlRenderer() override;

    void render() override;
    // Without vsync one frame per display refresh (60 a second when unknown); a tenth of a second
    // while minimised, when nothing is drawn. A vsync whose first frames come much faster than the
    // refresh does not wait for the display and counts as none.
    double frameBudget() const override;
    bool requestScreenshot(const std::string& path) override;
    bool requestTextShot(const std::string& base) override;
    bool windowed() const override { return true; }
    bool watched() const override;
    int width() const;
    int height() const;

    // Where the last drawn frame's time went, in seconds: layout, the world, the UI, presenting.
    struct PassTimes {
        double layout = 0, world = 0, ui = 0, present = 0;
    };
    PassTimes lastPassTimes() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
