/*
 * Drives a percentage from frame time and shows it as whole-number text and as the bar's fill. The
 * percentage lives in speed, which update replaces each frame with the result of advance, so no
 * real loading work is measured here. Two small components share the file: one plays the logo
 * sound on start, the other does nothing per frame.
 */
#include "core/MenuSplash.h"

#include <algorithm>
#include <cmath>

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuSplash);
KR_COMPONENT(LogoSoundPlayManager);
KR_COMPONENT(SetDirty);

void MenuSplash::fields(engine::Fields& f) {
    f("txtLoading", txtLoading);
    f("txtPleaseWait", txtPleaseWait);
    f("scrollbar", scrollbar);
    f("speed", speed);
    f("speedAccelerationPerSecond", speedAccelerationPerSecond);
    f("maxSpeed", maxSpeed);
}

float MenuSplash::advance(float speed, float acceleration, float maxSpeed, float dt) {
    // The cap at 100 keeps the bar's fill at 1 or below: at 26 per second, 99.8 plus a 0.02 s
    // frame gives 100.32, stored as 100.
    if (speed <= maxSpeed) return std::min(speed + acceleration * dt, 100.0f);
    return std::min(maxSpeed, 100.0f);
}

void MenuSplash::onEnable() { SetTxtLAll(); }

void MenuSplash::start() {
    if (scrollbar && scrollbar->gameObject()->activeInHierarchy() && SoundManager::MusicOn())
        SoundManager::Play(SOUND::SPLASH_SCREEN_INTRO);
    if (txtPleaseWait) {
        // The built-in English default already ends in dots; the splash adds its own.
        std::string wait = StringConstants::Please_wait;
        while (!wait.empty() && (wait.back() == '.' || wait.back() == '-')) wait.pop_back();
        txtPleaseWait->setText(wait + (GloalConstants::LANGUAGE_TYPE == 2 ? "---" : "..."));
    }
}

void MenuSplash::update() {
    speed = advance(speed, speedAccelerationPerSecond, maxSpeed, engine::Time::deltaTime());
    // Rounding down means 99.9 still reads 99%, so 100% appears only once the value is really
    // there.
    if (txtLoading) txtLoading->setText(std::to_string(static_cast<int>(std::floor(speed))) + "%");
    if (scrollbar) scrollbar->setSize(speed / 100.0f);
}

void MenuSplash::SetTxtLAll() {
    if (txtPleaseWait) StringConstants::SetFont(txtPleaseWait.get());
}

void LogoSoundPlayManager::PlaySound() {
    // A missing preference counts as sound on; a stored value other than 1 keeps the logo silent.
    if (!engine::Prefs::hasKey("soundOn") || engine::Prefs::getInt("soundOn", 1) == 1) SoundManager::Play_LogoSound();
}

// The renderer builds every graphic afresh each frame, so there is no cached mesh to invalidate.
void SetDirty::update() {}
