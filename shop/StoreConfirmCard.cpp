/*
 * Puts the desktop store's yes-or-no question on a card and carries the click back. awake installs
 * a callback that moves each request to the main thread and into Ask; Ask keeps the store's answer
 * function in answer_, and either button hands it the result through Answer. answer_ is also the
 * state: it is filled just while a question is open.
 */
#include "shop/StoreConfirmCard.h"

#include <cctype>

#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Store.h"
#include "platform/ui/Text.h"
#include "shop/ShopUi.h"

KR_COMPONENT(StoreConfirmCard);

namespace {
// "GEM_PACK_3" reads "Gem Pack 3" on the card.
std::string readable(const std::string& pack) {
    std::string out;
    bool wordStart = true;
    for (char c : pack) {
        if (c == '_') {
            out += ' ';
            wordStart = true;
            continue;
        }
        // Letters after the first of a word are lowered, digits pass unchanged. The cast matters
        // because tolower is undefined for negative char values.
        out += wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        wordStart = false;
    }
    return out;
}
}  // namespace

void StoreConfirmCard::fields(engine::Fields& f) {
    f("objCard", objCard);
    f("txtTitle", txtTitle);
    f("txtInfo", txtInfo);
}

void StoreConfirmCard::awake() {
    expose("OnClickGrant", &StoreConfirmCard::OnClickGrant);
    expose("OnClickCancel", &StoreConfirmCard::OnClickCancel);
    engine::Ref<StoreConfirmCard> self(this);
    engine::DesktopStore::confirm = [self](const std::string& pack, const std::string& price,
                                           engine::DesktopStore::Answer answer) {
        // The store may ask from any thread; the card is shown on the main one.
        engine::Engine::postToMainThread([self, pack, price, answer] {
            // The card may be destroyed before the posted task runs; the request is then refused,
            // so the store still gets its answer.
            if (StoreConfirmCard* card = self.get()) card->Ask(pack, price, answer);
            else answer(false);
        });
    };
    ShopUi::show(objCard, false);
}

void StoreConfirmCard::onDestroy() {
    // The hook goes first, so no new request reaches a dying card; then a question still open is
    // refused.
    engine::DesktopStore::confirm = nullptr;
    if (auto answer = std::move(answer_)) answer(false);
}

void StoreConfirmCard::Ask(const std::string& pack, const std::string& price, std::function<void(bool)> answer) {
    if (answer_) {
        // One question at a time: a second pack asked for meanwhile is cancelled.
        engine::log::info("Store: test purchase of " + pack + " cancelled, another one is waiting");
        answer(false);
        return;
    }
    answer_ = std::move(answer);
    ShopUi::text(txtTitle, "Test purchase");
    ShopUi::text(txtInfo, "This desktop build has no store. Grant " + readable(pack) + (price.empty() ? "" : " (" + price + ")") +
                              " for testing?");
    ShopUi::show(objCard, true);
}

void StoreConfirmCard::Answer(bool grant) {
    // A second click finds answer_ empty and does nothing.
    if (!answer_) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Emptied before the call, so an answer that leads straight to another Ask finds the card
    // free.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    ShopUi::show(objCard, false);
    engine::log::info(std::string("Store: test purchase ") + (grant ? "granted" : "cancelled") + " on the confirm card");
    answer(grant);
}
