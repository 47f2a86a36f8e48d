/*
 * Shows the notice that a room is not available and passes its button on to
 * LoadingScene::ClickCancel, which ends the search.
 */
#include "net/MenuRoomFull.h"

#include "core/LoadingScene.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuRoomFull);

void MenuRoomFull::fields(engine::Fields& f) {
    f("txtRoomFull", txtRoomFull);
    f("txtCurrentlyRoomIsFull", txtCurrentlyRoomIsFull);
    f("txtOk", txtOk);
    f("loadingScene", loadingScene);
}

void MenuRoomFull::awake() {
    instnce = this;
    expose("OnClickBack", &MenuRoomFull::OnClickBack);
}

void MenuRoomFull::onDestroy() {
    // Clears the pointer only while it is still this popup's: if a newer one woke before this was
    // destroyed, its registration stays.
    if (instnce == this) instnce = nullptr;
}

void MenuRoomFull::SetTxtLAll() {
    using S = StringConstants;
    S::SetText(txtRoomFull.get(), S::RoomFull);
    S::SetText(txtCurrentlyRoomIsFull.get(), S::Currently_room_is_not_available);
    S::SetText(txtOk.get(), S::Ok);
}

void MenuRoomFull::OnClickBack() {
    if (auto* l = loadingScene.get()) l->ClickCancel();
}
