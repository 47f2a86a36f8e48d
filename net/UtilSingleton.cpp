/*
 * Sets up the battle hub and holds its small helpers: the hub publishes itself through a static
 * pointer, registers the methods that are called by name, and switches the HUD. The larger part is
 * an effect pool, where an object is taken out of its template's idle list, shown, and put back by
 * a coroutine after the given seconds. Going out, the list is chosen by effect number; coming
 * back, by the object's tag. The other helpers slide a new tower clear of placed ones, measure
 * angles and flash the screen on a hit.
 */
#include "net/UtilSingleton.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(UtilSingleton);

void UtilSingleton::fields(engine::Fields& f) {
    f("PINK_COLOR", PINK_COLOR);
    f("FREEZ_COLOR", FREEZ_COLOR);
    f("RED_LIGHT_COLOR", RED_LIGHT_COLOR);
    f("particalPrefebsToInstantiate", particalPrefebsToInstantiate);
    f("bloodEffect", bloodEffect);
    f("menuWinLose", menuWinLose);
    f("hudCrwonOffline", hudCrwonOffline);
    f("hudCrown", hudCrown);
    f("noNetIcon", noNetIcon);
    f("noNetIconText", noNetIconText);
    f("OfflineObjTestTmp", OfflineObjTestTmp);
    f("textToChange", textToChange);
}

void UtilSingleton::awake() {
    PhotonSuperclass::awake();
    refrence = this;
    // callRPC finds these by string, so a new name here needs the same change where the call is
    // sent.
    exposeRpc("WonLoseOccured", &UtilSingleton::WonLoseOccured);
    exposeRpc("ReciveWonLoseOccuredDone", &UtilSingleton::ReciveWonLoseOccuredDone);
    exposeRpc("AreYouThere", &UtilSingleton::AreYouThere);
    exposeRpc("YesIAmHere", &UtilSingleton::YesIAmHere);
    exposeRpc("LetsPlayAgain", &UtilSingleton::LetsPlayAgain);
    exposeRpc("SenderConfirmRematch", &UtilSingleton::SenderConfirmRematch);
    exposeRpc("receivedOppenetPlayerData", &UtilSingleton::receivedOppenetPlayerData);
    // Sent to a player who enters the room; nothing here reads it.
    exposeRpc("SendOfflineDictionary", &UtilSingleton::SendOfflineDictionary);
    // These two are started by name through invoke after a delay; the strings must match those in
    // the rematch code.
    expose("AskOpponentForRematch", &UtilSingleton::AskOpponentForRematch);
    expose("StartRematch", &UtilSingleton::StartRematch);
}

void UtilSingleton::onDestroy() {
    // If another hub has already woken, the pointer belongs to that one and must survive this
    // one's destruction.
    if (refrence == this) refrence = nullptr;
}

void UtilSingleton::onEnable() { SetTxtLAll(); }

void UtilSingleton::start() {
    OfflinePlayTestObjTmp();
    if (auto* h = hudCrwonOffline.get()) h->setActive(false);
    if (auto* h = hudCrown.get()) h->setActive(false);
    // The tutorial shows its HUD when its battle begins (the controller's start sequence).
    if (!GloalConstants::IS_FTUE_ON) TopHudActive();
}

void UtilSingleton::TopHudActive() {
    // Offline mode alone is not enough: with a bot as opponent this is false and hudCrown shows.
    const bool campaign = LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode;
    if (auto* h = hudCrwonOffline.get()) h->setActive(campaign);
    if (auto* h = hudCrown.get()) h->setActive(!campaign);
}

void UtilSingleton::OfflinePlayTestObjTmp() {
    if (auto* o = OfflineObjTestTmp.get()) o->setActive(PhotonSuperclass::isOffline);
}

void UtilSingleton::enableNetIcon(bool on) {
    if (auto* t = noNetIconText.get()) t->text = StringConstants::Network_Slow;
    if (auto* i = noNetIcon.get()) i->setActive(on);
}

void UtilSingleton::SetTxtLAll() {
    for (auto* t : {textToChange.get(), noNetIconText.get()})
        if (t) StringConstants::SetFont(t);
}

// Reads the tag from the template's JSON once and caches it. A missing file, broken JSON or a tag
// that is not a string gives "Untagged", which is cached too. The returned reference stays valid
// because map entries do not move when others are added.
const std::string& UtilSingleton::templateTag(const std::string& templateName) {
    auto it = templateTags_.find(templateName);
    if (it != templateTags_.end()) return it->second;
    std::string tag = "Untagged";
    if (auto text = engine::Assets::readText("templates/" + templateName + ".json")) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("tag") && j["tag"].is_string()) tag = j["tag"].get<std::string>();
    }
    return templateTags_[templateName] = tag;
}

engine::GameObject* UtilSingleton::getPooledObject(int n) {
    if (n < 0 || n >= static_cast<int>(particalPrefebsToInstantiate.size())) {
        engine::log::error("effect pool: no effect number " + std::to_string(n));
        return nullptr;
    }
    const engine::TemplateRef& templ = particalPrefebsToInstantiate[n];
    auto& idle = pooledObjects[templ.name];
    while (!idle.empty()) {
        // The instance leaves the idle list here, so it is reused only if it is handed back later.
        // Entries destroyed while idle are dropped until a live one turns up.
        engine::GameObject* go = idle.front().get();
        idle.erase(idle.begin());
        if (go && !go->isDestroying()) return go;
    }
    engine::GameObject* go = templ.instantiate(transform().position());
    // Hidden, so a new instance is in the same state as a pooled one and can be placed before it
    // shows.
    if (go) go->setActive(false);
    return go;
}

void UtilSingleton::PlayAndDesotryEffect(int n, engine::Vec3 position, float seconds) {
    engine::GameObject* go = getPooledObject(n);
    if (!go) return;
    PlayPooledEffect(go, position);
    startCoroutine(returnAfter(go, seconds));
}

void UtilSingleton::PlayAndDesotrySpawnEffect(engine::Vec3 position, float seconds, engine::Vec3 scale, bool flip) {
    engine::GameObject* go = getPooledObject(SPWAN_EFFECT);
    if (!go) return;
    go->transform().setPosition(position);
    go->transform().setEulerAngles({0, flip ? 180.f : 0.f, 0});
    go->setActive(true);
    startCoroutine(returnAfter(go, seconds));
    // Shrunk to nothing at once, then grown for 0.2 s, held for 1.5 s and shrunk for 0.5 s. That
    // is 2.2 s in all, so a smaller value of seconds hides the object before the sequence ends.
    engine::Tweens::scale(go, engine::Vec3{0, 0, 0}, 0);
    engine::Tweens::sequence()
        .append(engine::Tweens::scale(go, scale, 0.2f))
        .appendInterval(1.5f)
        .append(engine::Tweens::scale(go, engine::Vec3{0, 0, 0}, 0.5f));
}

void UtilSingleton::PlayPooledEffect(engine::GameObject* go, engine::Vec3 position) {
    if (!go) return;
    go->transform().setPosition(position);
    go->setActive(true);
    if (auto* p = go->getComponentInChildren<engine::ParticleEffect>()) p->play();
}

engine::Coroutine UtilSingleton::returnAfter(engine::Ref<engine::GameObject> go, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Tested again because the effect may have been destroyed during the wait.
    if (go) destoryPooledObject(go.get());
}

void UtilSingleton::destoryPooledObject(engine::GameObject* go) {
    if (!go) return;
    for (const engine::TemplateRef& templ : particalPrefebsToInstantiate) {
        // The object does not say which template it came from, so its tag is compared in list
        // order. Were templates 1 and 3 to share a tag, an instance of 3 would be filed under 1.
        if (templateTag(templ.name) != go->tag) continue;
        go->setActive(false);
        pooledObjects[templ.name].push_back(go);
        return;
    }
}

namespace {
// A box cast over zero distance is an overlap test at the centre. Both sides' layers are searched,
// but a hit blocks only when its own object has isPlacableTower, so ordinary units do not.
bool touchesPlacedTower(engine::Vec2 centre, engine::Vec2 size) {
    int mask = (1 << HeroMovement::LAYER_ALLIES) | (1 << HeroMovement::LAYER_ENEMIES);
    for (const auto& hit : engine::Physics2D::boxCastAll(centre, size, 0, {1, 0}, 0, mask)) {
        auto* props = hit.gameObject() ? hit.gameObject()->getComponent<PlayerProperties>() : nullptr;
        if (props && props->isPlacableTower) return true;
    }
    return false;
}
}  // namespace

engine::Vec3 UtilSingleton::getPlacablePosition(engine::GameObject* templ, engine::Vec3 deployPoint, bool isLeft,
                                                bool isExtreamPos) {
    auto* props = templ ? templ->getComponent<PlayerProperties>() : nullptr;
    auto* box = templ ? templ->getComponent<engine::BoxCollider2D>() : nullptr;
    if (!props || !props->isPlacableTower || !box) return deployPoint;
    engine::Vec3 p{deployPoint.x + box->offset().x, deployPoint.y + box->offset().y, deployPoint.z};
    // The slide goes left when exactly one flag is set: isLeft without isExtreamPos gives -0.3,
    // both or neither gives 0.3.
    const float step = (isLeft != isExtreamPos) ? -0.3f : 0.3f;
    // Bounded: a lane packed with towers cannot hold the caller forever.
    for (int i = 0; i < 1000 && touchesPlacedTower({p.x, p.y}, box->size()); ++i) p.x += step;
    // After 1000 steps, 300 units away, the point is returned even if a tower still covers it.
    return p;
}

float UtilSingleton::getAngle(engine::Vec3 source, engine::Vec3 destination) {
    // 57.29578 is 180 divided by pi. atan2 keeps the quadrant, so (0,0) to (1,1) gives 45 and
    // (0,0) to (-1,0) gives 180.
    return std::atan2(destination.y - source.y, destination.x - source.x) * 57.29578f;
}

void UtilSingleton::enableBlloodImage() {
    if (bloodEffect) startCoroutine(bloodFlash());
}

engine::Coroutine UtilSingleton::bloodFlash() {
    engine::Ref<engine::GameObject> flash = bloodEffect;
    flash->setActive(true);
    // A plain pointer into the flash object, so after each wait it may be used only while flash
    // still exists.
    auto* image = flash->getComponent<engine::Image>();
    if (image) engine::Tweens::fade(image, 0, 0.1f);
    co_await engine::WaitForSeconds(0.1);
    if (image && flash) engine::Tweens::fade(image, 1, 0.1f);
    co_await engine::WaitForSeconds(0.1);
    if (flash) flash->setActive(false);
}
