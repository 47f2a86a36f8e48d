/*
 * Lets the player pick one of ten avatars and keeps the choice apart from the stored one until it
 * is confirmed. Reset() loads the stored id into photoId_, the exposed SelectImage handlers change
 * it and move the tick, and OnClickUse() writes it back. Both buttons close the picker by
 * deactivating its object.
 */
#include "menus/MenuAvatar.h"

#include <utility>

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuEditProfile.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuAvatar);

using G = GloalConstants;
using S = StringConstants;

void MenuAvatar::fields(engine::Fields& f) {
    f("txtAvatar", txtAvatar);
    f("txtAvatarMsg", txtAvatarMsg);
    f("txtUse", txtUse);
    f("myPhoto", myPhoto);
    f("imgTicks", imgTicks);
}

void MenuAvatar::awake() {
    instance = this;
    expose("OnClickUse", &MenuAvatar::OnClickUse);
    expose("OnClickCancel", &MenuAvatar::OnClickCancel);
    // The avatar buttons pass their id through the method they call: SelectImage0 .. SelectImage9.
    [this]<int... N>(std::integer_sequence<int, N...>) {
        (expose("SelectImage" + std::to_string(N), &MenuAvatar::SelectImageN<N>), ...);
    }(std::make_integer_sequence<int, PHOTO_COUNT>{});
}

void MenuAvatar::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// Falls back in order: the account photo, the first entry of ProfilePhotos, then a fixed name when
// the game data is absent or its list is empty.
std::string MenuAvatar::GetDefaultPhoto() {
    if (G::MY_PHOTO) return *G::MY_PHOTO;
    return G::instance && !G::instance->ProfilePhotos.empty() ? G::instance->ProfilePhotos[0] : "ProfilePhoto0";
}

void MenuAvatar::Reset() {
    const int id = G::getMYPhotoID();
    // A stored id outside the range, such as -1 or 10, becomes 0, so photoId_ stays a valid
    // choice.
    photoId_ = id >= 0 && id < PHOTO_COUNT ? id : 0;
    ResetTicks();
    SetImgMyPhoto();
    SetTxtLAll();
}

void MenuAvatar::SetTxtLAll() {
    S::SetText(txtAvatar.get(), S::Avatar);
    S::SetText(txtAvatarMsg.get(), S::AvatarMsg);
    S::SetText(txtUse.get(), S::Use);
}

void MenuAvatar::SelectImage(int photoId) {
    if (photoId < 0 || photoId >= PHOTO_COUNT) {
        engine::log::warning("avatar picker: no photo " + std::to_string(photoId));
        return;
    }
    if (photoId == photoId_) return;
    photoId_ = photoId;
    ResetTicks();
}

void MenuAvatar::ResetTicks() {
    // The loop follows the list's own length and skips empty entries, so fewer than ten ticks do
    // no harm.
    for (size_t i = 0; i < imgTicks.size(); ++i)
        if (imgTicks[i]) imgTicks[i]->setActive(static_cast<int>(i) == photoId_);
}

void MenuAvatar::OnClickUse() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The game data writes the saved game at the end of the frame.
    G::SetMyPhotoId(photoId_);
    // Called after the id is stored, so the refresh can't pick up the previous choice.
    MenuEditProfile::ResetPhoto();
    gameObject()->setActive(false);
}

// The stored id is untouched; photoId_ keeps the dropped choice until Reset() loads the stored one
// again.
void MenuAvatar::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}

void MenuAvatar::SetImgMyPhoto() {
    if (myPhoto) myPhoto->setSprite(GetDefaultPhoto());
}
