/*
 * Switches an image between a locked look and its own: awake() finds the image, and apply() saves
 * what it shows before writing the look that the flag asks for.
 */
#include "menus/ImageMaterial.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(ImageMaterial);

void ImageMaterial::fields(engine::Fields& f) {
    f("image", image);
    f("locked", locked);
    f.sprite("lockedSprite", lockedSprite);
    f("lockedColor", lockedColor);
}

void ImageMaterial::awake() {
    if (!image) image = getComponent<engine::Image>();
    apply();
}

void ImageMaterial::apply() {
    engine::Image* img = image.get();
    if (!img) return;
    // Saved on the first run only; a second save, made after the locked look went on, would take
    // that look for the image's own.
    if (!captured_) {
        ownSprite_ = img->sprite;
        ownColor_ = img->color;
        captured_ = true;
    }
    if (locked) {
        if (!lockedSprite.empty()) img->sprite = lockedSprite;
        img->color = lockedColor;
    } else {
        img->sprite = ownSprite_;
        img->color = ownColor_;
    }
}

void ImageMaterial::RemoveMaterial() {
    locked = false;
    apply();
}

void ImageMaterial::RemoveMaterial(engine::Image* img) {
    if (!img) return;
    if (auto* m = img->gameObject()->getComponent<ImageMaterial>()) m->RemoveMaterial();
}
