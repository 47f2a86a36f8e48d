// The campaign objectives HUD: what its statics answer with and without a HUD, the countdown text,
// the icons coloured as crowns arrive, and the explanation pop-ups.
#include "CampaignFixture.h"

#include "battle/HudCrwonOffline.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Hud = HudCrwonOffline;
using G = GloalConstants;

struct HudParts {
    Hud* hud;
    engine::Image *crossbow, *castle, *timer;
    engine::GameObject *popCrossbow, *popCastle, *popTimer;
};

HudParts makeHud() {
    auto* go = engine::GameObject::create("Hud");
    HudParts p{go->addComponent<Hud>(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    auto child = [go](const char* name) {
        auto* c = engine::GameObject::create(name);
        c->setParent(go);
        return c;
    };
    auto icon = [&](const char* name, engine::Ref<engine::Image>& field) {
        auto* img = child(name)->addComponent<engine::Image>();
        img->color = engine::Color{0.3f, 0.3f, 0.35f, 1};
        field = img;
        return img;
    };
    p.crossbow = icon("Crossbo", p.hud->imgCrossbo);
    p.castle = icon("Tower", p.hud->imgTower);
    p.timer = icon("Timer", p.hud->imgTimer);
    p.crossbow->gameObject()->transform().setPosition({-3, 5, 0});
    p.castle->gameObject()->transform().setPosition({-2, 5, 0});
    p.timer->gameObject()->transform().setPosition({-1, 5, 0});
    p.hud->txtTimer = child("Text")->addComponent<engine::Text>();
    p.popCrossbow = child("PopCrossbo");
    p.popCastle = child("PopTower");
    p.popTimer = child("PopTimer");
    p.hud->objPopupCrossbo = p.popCrossbow;
    p.hud->objPopupTower = p.popCastle;
    p.hud->objPopupTimer = p.popTimer;
    return p;
}

bool coloured(const engine::Image* i) { return i->color.r == 1 && i->color.g == 1 && i->color.b == 1; }

TEST_F(CampaignTest, WithoutAHudTheStaticsAnswerSafely) {
    EnemyMovement::HERO_STAR_COUNT = 2;
    EXPECT_EQ(Hud::GetTimeLeft(), -10);
    Hud::SetTimer(120);
    Hud::SetActiveCrown();
    Hud::SetActiveCrownTowerOnly();
    EXPECT_EQ(Hud::GetTimeLeft(), -10);
    EXPECT_EQ(Hud::PosCrownOffline(), engine::Vec3{});

    auto p = makeHud();
    EXPECT_EQ(Hud::GetTimeLeft(), 0);  // registered, never given a time
    engine::destroy(p.hud->gameObject());
    frames(1);
    EXPECT_EQ(Hud::GetTimeLeft(), -10);
}

TEST_F(CampaignTest, TheCountdownText) {
    auto p = makeHud();
    struct Case { double left; int language; const char* text; };
    for (Case c : {Case{210, 0, "3 : 30"}, {125.7, 0, "2 : 05"}, {60, 0, "1 : 00"}, {-5.3, 0, "0 : 00"}, {-15, 0, "0 : 0"},
                   {9, 2, "0 % 09"}, {10, 2, "0 % 10"}}) {
        G::LANGUAGE_TYPE = c.language;
        Hud::SetTimer(c.left);
        EXPECT_EQ(p.hud->txtTimer->text, c.text) << c.left;
        EXPECT_EQ(Hud::GetTimeLeft(), c.left);
    }
    G::LANGUAGE_TYPE = 0;
}

// The flying crown aims at the icon of the count just reached and colours every icon up to it; a
// castle kill with time left (3 crowns at once) colours the first two at once, the timer on arrival.
TEST_F(CampaignTest, IconsColourAsCrownsArrive) {
    auto p = makeHud();
    struct Case { int count; engine::Vec3 target; bool crossbow, castle, timer; };
    for (Case c : {Case{0, {}, false, false, false}, {1, {-3, 5, 0}, true, false, false}, {2, {-2, 5, 0}, true, true, false},
                   {3, {-1, 5, 0}, true, true, true}, {4, {}, false, false, false}}) {
        for (auto* i : {p.crossbow, p.castle, p.timer}) i->color = engine::Color{0.3f, 0.3f, 0.35f, 1};
        EnemyMovement::HERO_STAR_COUNT = c.count;
        EXPECT_EQ(Hud::PosCrownOffline(), c.target) << c.count;
        Hud::SetActiveCrown();
        EXPECT_EQ(coloured(p.crossbow), c.crossbow) << c.count;
        EXPECT_EQ(coloured(p.castle), c.castle) << c.count;
        EXPECT_EQ(coloured(p.timer), c.timer) << c.count;
    }
    for (auto* i : {p.crossbow, p.castle, p.timer}) i->color = engine::Color{0.3f, 0.3f, 0.35f, 1};
    Hud::SetTimer(40);
    EnemyMovement::Set_HERO_STAR_COLLECTED(3);
    EXPECT_TRUE(coloured(p.crossbow));
    EXPECT_TRUE(coloured(p.castle));
    EXPECT_FALSE(coloured(p.timer));
}

// One explanation at a time: a tap while one shows is ignored; 2 s later all are hidden and a tap works.
TEST_F(CampaignTest, PopupsLockOutTapsForTwoSeconds) {
    auto p = makeHud();
    frames(1);
    for (auto* pop : {p.popCrossbow, p.popCastle, p.popTimer}) EXPECT_FALSE(pop->activeSelf());
    p.hud->OnClickIconCrossbo();
    p.hud->OnClickIconTimer();
    EXPECT_TRUE(p.popCrossbow->activeSelf());
    EXPECT_FALSE(p.popTimer->activeSelf());
    seconds(1.9);
    p.hud->OnClickIconCaselTower();
    EXPECT_FALSE(p.popCastle->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(p.popCrossbow->activeSelf());
    p.hud->OnClickIconCaselTower();
    EXPECT_TRUE(p.popCastle->activeSelf());
}

}  // namespace
