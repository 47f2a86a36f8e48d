/*
 * Shows quick messages for both players and passes the local player's choice to the other device.
 * A selector button leads to OnClickSmiles, which shows the bubble on the hero side and calls
 * ShowSmileEnemy remotely; there the same private show puts it on the enemy side. Both ends check
 * their own MenuChat switch. Message ids 1 to 8 index the emoji and text arrays, so the order
 * within those arrays is part of what the devices agree on. A delayed Reset clears the bubbles.
 */
#include "net/MenuChatInSmiles.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/MenuChat.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(MenuChatInSmiles);

namespace {
// In the same order as the emoji items in bubbles, since one index picks both the sound and the
// picture.
constexpr SOUND EmojiSounds[4] = {SOUND::EMOJI_THUMPS_UP_SOUND, SOUND::EMOJI_LAUGH_SOUND, SOUND::EMOJI_ANGRY_SOUND,
                                  SOUND::EMOJI_CRY_SOUND};
}  // namespace

void MenuChatInSmiles::fields(engine::Fields& f) {
    f("objSmileGroupHero", objSmileGroupHero);
    f("objSmileThumbHero", objSmileThumbHero);
    f("objSmileLafHero", objSmileLafHero);
    f("objSmileAngryHero", objSmileAngryHero);
    f("objSmileCryHero", objSmileCryHero);
    f("objTxtGroupHero", objTxtGroupHero);
    f("objTxtWellPlayedHero", objTxtWellPlayedHero);
    f("objTxtWowHero", objTxtWowHero);
    f("objTxtGoodGameHero", objTxtGoodGameHero);
    f("objTxtOppsHero", objTxtOppsHero);
    f("objSmileGroupEnemy", objSmileGroupEnemy);
    f("objSmileThumbEnemy", objSmileThumbEnemy);
    f("objSmileLafEnemy", objSmileLafEnemy);
    f("objSmileAngryEnemy", objSmileAngryEnemy);
    f("objSmileCryEnemy", objSmileCryEnemy);
    f("objTxtGroupEnemy", objTxtGroupEnemy);
    f("objTxtWellPlayedEnemy", objTxtWellPlayedEnemy);
    f("objTxtWowEnemy", objTxtWowEnemy);
    f("objTxtGoodGameEnemy", objTxtGoodGameEnemy);
    f("objTxtOppsEnemy", objTxtOppsEnemy);
    f("menuChat", menuChat);
    f("txtWellPlayed", txtWellPlayed);
    f("txtWow", txtWow);
    f("txtGoodGame", txtGoodGame);
    f("txtOpps", txtOpps);
    f("txtWellPlayed1", txtWellPlayed1);
    f("txtWow1", txtWow1);
    f("txtGoodGame1", txtGoodGame1);
    f("txtOpps1", txtOpps1);
    f("txtWellPlayed2", txtWellPlayed2);
    f("txtWow2", txtWow2);
    f("txtGoodGame2", txtGoodGame2);
    f("txtOpps2", txtOpps2);
}

void MenuChatInSmiles::awake() {
    // The name must match the one sent in OnClickSmiles, or the other device cannot find the
    // method.
    exposeRpc("ShowSmileEnemy", &MenuChatInSmiles::ShowSmileEnemy);
    expose("Reset", &MenuChatInSmiles::Reset);
    // The selector's buttons, one per message.
    expose("OnClickSmiles1", &MenuChatInSmiles::OnClickSmilesN<1>);
    // Each button gets its own instance of the template, which supplies the id that the button
    // itself does not pass.
    expose("OnClickSmiles2", &MenuChatInSmiles::OnClickSmilesN<2>);
    expose("OnClickSmiles3", &MenuChatInSmiles::OnClickSmilesN<3>);
    expose("OnClickSmiles4", &MenuChatInSmiles::OnClickSmilesN<4>);
    expose("OnClickSmiles5", &MenuChatInSmiles::OnClickSmilesN<5>);
    expose("OnClickSmiles6", &MenuChatInSmiles::OnClickSmilesN<6>);
    expose("OnClickSmiles7", &MenuChatInSmiles::OnClickSmilesN<7>);
    expose("OnClickSmiles8", &MenuChatInSmiles::OnClickSmilesN<8>);
}

void MenuChatInSmiles::start() { Reset(); }
// Labels are refreshed at each enabling, so they take up the font and strings that StringConstants
// holds by then.
void MenuChatInSmiles::onEnable() { SetTxtLAll(); }

// Without a MenuChat the chat counts as off, and nothing is shown or sent.
bool MenuChatInSmiles::chatOn() const { return menuChat && menuChat->isMsgActive; }

// Index 0 is the emoji bubble and index 1 the text bubble. The items follow the message ids, 1 to
// 4 in the first and 5 to 8 in the second, so reordering them would show the wrong message.
std::array<MenuChatInSmiles::Bubble, 2> MenuChatInSmiles::bubbles(bool hero) const {
    if (hero)
        return {Bubble{objSmileGroupHero.get(), {objSmileThumbHero.get(), objSmileLafHero.get(), objSmileAngryHero.get(), objSmileCryHero.get()}},
                Bubble{objTxtGroupHero.get(), {objTxtWellPlayedHero.get(), objTxtWowHero.get(), objTxtGoodGameHero.get(), objTxtOppsHero.get()}}};
    return {Bubble{objSmileGroupEnemy.get(), {objSmileThumbEnemy.get(), objSmileLafEnemy.get(), objSmileAngryEnemy.get(), objSmileCryEnemy.get()}},
            Bubble{objTxtGroupEnemy.get(), {objTxtWellPlayedEnemy.get(), objTxtWowEnemy.get(), objTxtGoodGameEnemy.get(), objTxtOppsEnemy.get()}}};
}

void MenuChatInSmiles::OnClickSmiles(int idSmile) {
    // Stops the message before it is sent; the check in show alone would only keep it off this
    // screen.
    if (!chatOn()) return;
    ShowSmile(idSmile);
    // The sender has already shown its own bubble, so the call goes to the others only. With no
    // NetworkView on the object the message stays local.
    if (auto* nv = gameObject()->getComponent<engine::room::NetworkView>())
        nv->rpc("ShowSmileEnemy", engine::room::RpcTarget::Others, {engine::Value(idSmile)});
    if (auto* c = menuChat.get()) c->OnClickDisableSmiles();
}

void MenuChatInSmiles::ShowSmile(int idSmile) { show(true, idSmile); }
// The remote entry point: the sender's hero message is an enemy message here.
void MenuChatInSmiles::ShowSmileEnemy(int idSmile) { show(false, idSmile); }

void MenuChatInSmiles::show(bool hero, int n) {
    // Checked here as well because a received message does not pass through OnClickSmiles. A
    // switched-off receiver gets no bubble, sound or vibration.
    if (!chatOn()) return;
    GloalConstants::Log(std::string(hero ? "ShowSmile " : "ShowSmileEnemy ") + std::to_string(n));
    engine::Device::vibrate();
    // Every message schedules its own hide; an earlier one may hide a later message early.
    invoke("Reset", 2);
    auto b = bubbles(hero);
    // Message 7 shows the text group and its item 2, the good game text. Message 3 shows the emoji
    // group and its item 2, the angry face, with sound 2.
    if (n > 4) {
        SoundManager::Play(SOUND::EMOJI_TEXT_SOUND);
        // The engine prefix is needed, since the member show hides the free function of that name.
        engine::show(b[1].group, true);
        // Keeps the index within the four items: an id above 8 shows the text group with no item
        // added.
        if (n <= 8) engine::show(b[1].items[n - 5], true);
    } else {
        engine::show(b[0].group, true);
        // An id of 0 or less would index before the arrays, so it shows the group alone, without a
        // sound.
        if (n >= 1) {
            SoundManager::Play(EmojiSounds[n - 1]);
            engine::show(b[0].items[n - 1], true);
        }
    }
}

// Clears both sides, whichever one the timer was started for, and the items as well as the groups,
// so that an old item does not reappear when its group is next shown.
void MenuChatInSmiles::Reset() {
    SetTxtLAll();
    for (bool hero : {true, false})
        for (const Bubble& b : bubbles(hero)) {
            engine::show(b.group, false);
            for (auto* item : b.items) engine::show(item, false);
        }
}

void MenuChatInSmiles::SetTxtLAll() {
    // Pointers to the shared strings, read at each call, so a changed string is picked up the next
    // time.
    const std::array<const std::string*, 4> texts = {&StringConstants::Well_played, &StringConstants::Wow,
                                                     &StringConstants::Good_Game, &StringConstants::Opps};
    // Three sets of labels carry the same four texts. Each row must keep the order of texts,
    // because one index picks both the label and its string.
    const std::array<std::array<const engine::Ref<engine::Text>*, 4>, 3> sets = {{
        {&txtWellPlayed, &txtWow, &txtGoodGame, &txtOpps},
        {&txtWellPlayed1, &txtWow1, &txtGoodGame1, &txtOpps1},
        {&txtWellPlayed2, &txtWow2, &txtGoodGame2, &txtOpps2},
    }};
    for (const auto& set : sets)
        for (size_t i = 0; i < 4; ++i)
            if (auto* t = set[i]->get()) {
                // Labels that are not set are skipped. The font is set along with the text so that
                // both come from the same language.
                t->font = StringConstants::GetFont();
                t->text = *texts[i];
            }
}
