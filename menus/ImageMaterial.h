#pragma once
// The locked look of a button image: while `locked` the image shows `lockedSprite` (and
// `lockedColor`); RemoveMaterial gives it back its own sprite and colour for good.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

class ImageMaterial : public engine::Component {
public:
    engine::Ref<engine::Image> image;  // default: the Image on the same object
    bool locked = true;
    std::string lockedSprite;  // "" keeps the sprite
    engine::Color lockedColor = engine::Color::white();

    void fields(engine::Fields& f) override;
    void awake() override;
    void RemoveMaterial();
    // Removes the locked look from the image, when it has one.
    static void RemoveMaterial(engine::Image* img);

private:
    void apply();
    std::string ownSprite_;
    engine::Color ownColor_ = engine::Color::white();
    bool captured_ = false;
};
