#pragma once
// Draws a frame in Phase::Render: world sprites and particles through the main camera, then each
// canvas's UI on top. Screenshots are taken of the frame drawn after the request.
#include <functional>
#include <string>

namespace engine {

class Renderer {
public:
    virtual ~Renderer();

    virtual void render() = 0;
    // Saves the next drawn frame as a PNG at path; false when this renderer cannot.
    virtual bool requestScreenshot(const std::string& path) = 0;
    // The next frame twice, for checking text against what lies behind it: base.png as drawn,
    // base.notext.png without any text, and base.texts.json listing each text drawn (DrawnTexts:
    // object path, text, colours, the pixel rect its letters cover). False when this renderer cannot.
    virtual bool requestTextShot(const std::string& base);
    virtual bool windowed() const = 0;
    // Whether anyone can watch the frames: false headless and for a window that shows nothing.
    virtual bool watched() const { return windowed(); }
    // The least real time a frame should take, so a loop that does not wait on the display does
    // not spin; 0 for as fast as it can.
    virtual double frameBudget() const { return 0; }

    // Registers render() in Phase::Render; undone by uninstall or the destructor.
    void install();
    void uninstall();

    // For ScriptRunner: "screenshot NAME" saves dir/NAME.png (the directory is created when missing).
    static std::function<bool(const std::string&)> screenshotHook(Renderer& r, const std::string& dir);
    // For ScriptRunner: "screenshot NAME texts" makes dir/NAME.png, NAME.notext.png, NAME.texts.json.
    static std::function<bool(const std::string&)> textShotHook(Renderer& r, const std::string& dir);

private:
    int systemId_ = 0;
};

}  // namespace engine
