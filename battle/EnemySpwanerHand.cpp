// The battle controller's hand: the draw from the deck, the four slots and the card that flies into one.
#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>
#include <set>


#include "battle/OfflineLevels.h"
#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/UtilSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/engine/Show.h"
#include "battle/EnemySpwanerInternal.h"

using namespace enemy_spwaner;

// ---- the draw ------------------------------------------------------------------------------------

std::vector<EnemyType> EnemySpwaner::battleDeck() const {
    // The raw list comes from the level table or the saved deck, then loses its Nun and HERO
    // entries. What remains is returned only if it can keep the hand supplied; otherwise the
    // level-0 deck takes its place.
    std::vector<EnemyType> deck;
    if (OfflineLevels::campaign()) {
        // A level outside the table has no deck; the check below then takes the fallback.
        if (auto d = OfflineLevels::GetOfflineCurrentLevelDeck(MenuChallenges::levelCurrentSelected))
            deck.assign(d->begin(), d->end());
    } else {
        // A stored deck number outside 1 to 3 counts as deck 1.
        int n = engine::Prefs::getInt("BATTLE_DECK_NO_ACTIVED", 1);
        if (n < 1 || n > 3) n = 1;
        for (int k : GloalConstants::GetRMSBattleDeck(n)) deck.push_back(static_cast<EnemyType>(k));
    }
    std::erase_if(deck, [](EnemyType k) { return k == EnemyType::Nun || k == EnemyType::HERO; });
    std::set<EnemyType> usable;
    for (EnemyType k : deck)
        if (GetSpwanButtonByEnemyType(k)) usable.insert(k);
    // Sets are compared, so a repeated kind counts once. The second test fails as soon as one kind
    // has no catalogue entry: eight kinds with one missing give 7 against 8 and the fallback is
    // played. Six is the minimum because four slots and the preview can hold five different kinds,
    // and a draw needs one that is not on screen.
    if (usable.size() >= 6 && usable.size() == std::set<EnemyType>(deck.begin(), deck.end()).size()) return deck;
    engine::log::warning("battle deck has " + std::to_string(usable.size()) +
                         " usable kinds (six with catalogue entries are needed); playing the level-0 deck");
    // The result is dereferenced untested, so level 0 must keep its entry in the table.
    auto fallback = *OfflineLevels::GetOfflineCurrentLevelDeck(0);
    deck.assign(fallback.begin(), fallback.end());
    std::erase(deck, EnemyType::Nun);
    return deck;
}

// Must run before a slot is filled: it sets the order that spwanUniqueAllie deals from and draws
// the first preview card.
void EnemySpwaner::generateSequence() {
    std::vector<EnemyType> kept = battleDeck();
    origionalRandomSequence.clear();
    // The tutorial's cards, and a developer's deck, are not shuffled.
    if (OfflineLevels::tutorialBattle() || (OfflineLevels::campaign() && OfflineLevels::developerDeck)) {
        origionalRandomSequence = kept;
    } else {
        while (!kept.empty()) {
            // Each pick is removed from kept, so every entry of the deck lands in the sequence
            // exactly once.
            int i = kept.size() == 1 ? 0 : engine::Random::range(0, static_cast<int>(kept.size()));
            origionalRandomSequence.push_back(kept[static_cast<size_t>(i)]);
            kept.erase(kept.begin() + i);
        }
    }
    // Nun stands for "no preview yet". A preview that is already set is kept and only has its
    // pictures refreshed below.
    if (nextAllieIndex == EnemyType::Nun) {
        nextAllieIndex = spwanUniqueAllie();
        if (auto* p = nextAllieToSpwan.get()) p->color = GreyTint;
    }
    if (auto* c = GetSpwanButtonByEnemyType(nextAllieIndex)) {
        if (auto* p = nextAllieToSpwan.get()) p->sprite = c->enabledImage;
        if (auto* p = imgMoveToButton.get()) p->sprite = c->enabledImage;
    }
}

// True means the kind must not be drawn now: it is the preview card or is recorded in a slot, even
// one whose button is hidden.
bool EnemySpwaner::isAvailableOnScreen(EnemyType k) const {
    if (k == nextAllieIndex) return true;
    for (auto& s : buttonList)
        if (s.info.enemytype == k) return true;
    return false;
}

// The loop does not stop at the first match, so the last suitable entry wins and the sequence is
// dealt from its back: with A, B, C all free the result is C. Nun means that nothing can be drawn.
EnemyType EnemySpwaner::findCorrectAllie() {
    EnemyType found = EnemyType::Nun;
    for (EnemyType k : sequenceToGenerate)
        if (!isAvailableOnScreen(k) && k != lastAllieIndex) found = k;
    return found;
}

// Takes a card out of sequenceToGenerate, topping it up first when nothing in it can be drawn. The
// top-up adds just the kinds that are absent, so no kind is in there twice. Leftovers stay in
// front of the new entries and, as the search favours the back, come up after them.
EnemyType EnemySpwaner::spwanUniqueAllie() {
    if (findCorrectAllie() == EnemyType::Nun)
        for (EnemyType k : origionalRandomSequence)
            if (std::find(sequenceToGenerate.begin(), sequenceToGenerate.end(), k) == sequenceToGenerate.end())
                sequenceToGenerate.push_back(k);
    EnemyType k = findCorrectAllie();
    if (auto it = std::find(sequenceToGenerate.begin(), sequenceToGenerate.end(), k); it != sequenceToGenerate.end())
        sequenceToGenerate.erase(it);
    return k;
}

// Hands out the card shown on the preview and draws its successor. The caller stores the result in
// the slot afterwards, so the slot's old kind still counts as on screen during this draw.
std::optional<EnemySpwaner::SpwanButton> EnemySpwaner::getRandomAllie() {
    if (nextAllieIndex == EnemyType::Nun) nextAllieIndex = spwanUniqueAllie();
    EnemyType e = nextAllieIndex;
    // Drawn while nextAllieIndex is still e, which keeps the successor different from the card
    // being handed out. lastAllieIndex likewise still names the draw before this one.
    EnemyType e2 = spwanUniqueAllie();
    lastAllieIndex = e;
    nextAllieIndex = e2;
    if (auto* c = GetSpwanButtonByEnemyType(e2))
        if (auto* p = nextAllieToSpwan.get()) {
            p->sprite = c->enabledImage;
            p->color = GreyTint;
            startCoroutine(waitNextAllieColor());
        }
    const SpwanButton* b = GetSpwanButtonByEnemyType(e);
    if (!b) {
        engine::log::warning("no card could be drawn; the slot stays empty");
        return std::nullopt;
    }
    return *b;
}

// The pointer refers into list and holds only while list is not changed; null means the kind has
// no entry.
const EnemySpwaner::SpwanButton* EnemySpwaner::GetSpwanButtonByEnemyType(EnemyType k) const {
    for (auto& b : list)
        if (b.enemytype == k) return &b;
    return nullptr;
}

std::string EnemySpwaner::GetPrefabEnemy(EnemyType k) const {
    auto* b = GetSpwanButtonByEnemyType(k);
    return b ? b->prefeb.name : std::string();
}

// The kind's own offset is added to the hero's height, or to 0 without a hub. A kind without an
// entry gives plain 0.
float EnemySpwaner::GetEnemyPositionY(EnemyType k) const {
    auto* b = GetSpwanButtonByEnemyType(k);
    if (!b) return 0;
    float y = UtilSingleton::refrence ? UtilSingleton::refrence->heroPosition.y : 0;
    return y + b->spwanDistance.y;
}

// Slots are found by their buttonIndex, not by their place in buttonList.
EnemySpwaner::SpwanButtonInfo* EnemySpwaner::slot(int index) {
    for (auto& s : buttonList)
        if (s.buttonIndex == index) return &s;
    return nullptr;
}

void EnemySpwaner::fillAllButtons() {
    generateSequence();
    for (auto& s : buttonList) show(s.buttonObject.get(), false);
    // The waits are 0.7, 0.9, 1.1 and 1.3 s. A flight lasts 0.2 s, so one can still be finishing
    // when the next begins; MoveImgToButton counts flights for that reason.
    for (int i = 0; i < 4; ++i) startCoroutine(fillLater(i, 0.5f + 0.2f * (i + 1)));
}

engine::Coroutine EnemySpwaner::fillLater(int index, float wait) {
    co_await engine::WaitForSeconds(wait);
    fillButton(index);
}

void EnemySpwaner::fillButton(int index) {
    if (!slot(index)) return;
    SoundManager::Play(SOUND::CARD_PLACE);
    startCoroutine(MoveImgToButton(index));
    setButtonsAvailability();
}

// Flies the preview picture to the slot and draws the real card only on landing, so the slot keeps
// its old info for the 0.2 s of the flight.
engine::Coroutine EnemySpwaner::MoveImgToButton(int index) {
    engine::Image* fly = imgMoveToButton.get();
    engine::Image* preview = nextAllieToSpwan.get();
    SpwanButtonInfo* target = slot(index);
    // Where the flying card rests between flights: on the preview.
    std::optional<engine::Vec2> restAt, restSize;
    engine::Vec3 restScale{1, 1, 1};
    // Remembers which flight this is; after the wait, a different flights_ means a newer flight is
    // using the shared image.
    const int flight = ++flights_;
    if (fly && preview) {
        const SpwanButton* next = GetSpwanButtonByEnemyType(nextAllieIndex);
        // The card in flight is the preview card (its picture may already show the blank card
        // when two flights meet).
        fly->sprite = next ? next->enabledImage : preview->sprite;
        fly->color = next && elixir < next->prize ? GreyTint : engine::Color::white();
        restScale = preview->transform().localScale();
        fly->transform().setLocalScale(restScale);
        if (auto p = placementOver(fly->gameObject(), preview->gameObject())) {
            auto* rt = rectOf(fly->gameObject());
            rt->anchoredPosition = p->anchored;
            rt->sizeDelta = p->sizeDelta;
            restAt = p->anchored;
            restSize = p->sizeDelta;
        }
        fly->gameObject()->setActive(true);
        if (target)
            if (auto p = placementOver(fly->gameObject(), target->image ? target->image->gameObject() : nullptr)) {
                // Position and size both run for 0.2 s, the same time as the wait below, so the
                // image arrives as the slot is filled.
                auto* rt = rectOf(fly->gameObject());
                engine::Tweens::to(rt, std::function<engine::Vec2()>([rt] { return rt->anchoredPosition; }),
                                   std::function<void(engine::Vec2)>([rt](engine::Vec2 v) { rt->anchoredPosition = v; }),
                                   p->anchored, 0.2f);
                engine::Tweens::sizeDelta(rt, p->sizeDelta, 0.2f);
            }
    }
    // The preview stays blank while its card is in the air; getRandomAllie puts the next picture
    // there.
    if (preview && imgBlankBGCard) preview->sprite = imgBlankBGCard->sprite;
    co_await engine::WaitForSeconds(0.2f);
    // Looked up again because the slots may have changed during the wait.
    SpwanButtonInfo* s = slot(index);
    if (!s) co_return;
    auto card = getRandomAllie();
    if (card) {
        s->setInfo(*card);
        if (auto* b = s->buttonObject.get()) {
            b->setActive(true);
            engine::Tweens::punchScale(b, b->transform().localScale(), 0.025f, 1, 1);
        }
    }
    // Without a card the slot is disabled, whatever price its old info still holds.
    s->setEnabled(card && elixir >= s->info.prize);
    // A later flight owns the flying card now.
    if (auto* f = imgMoveToButton.get(); f && flight == flights_) {
        auto* rt = rectOf(f->gameObject());
        // A tween still running would write over the resting position set next.
        if (rt) engine::Tweens::kill(rt);
        if (rt && restAt) rt->anchoredPosition = *restAt;
        if (rt && restSize) rt->sizeDelta = *restSize;
        f->transform().setLocalScale(restScale);
        f->color = engine::Color::white();
        f->gameObject()->setActive(false);
    }
}

// The slot keeps its enemytype while hidden, so the card just played cannot be drawn again before
// its replacement is in. That one appears after about 1.2 s: 1 s of waiting and 0.2 s of flight.
void EnemySpwaner::hideAndFillButton(int index) {
    if (auto* s = slot(index)) {
        show(s->buttonObject.get(), false);
        s->info.isEnabled = false;
    }
    startCoroutine(fillLater(index, 1));
}
