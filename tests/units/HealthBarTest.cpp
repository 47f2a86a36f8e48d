// The health bars: fill, value text, side colours and the level number.
#include "UnitFixture.h"
#include "battle/Progressbar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The tests look at the bars from two sides: through deployed units, where side, level and health
// reach the bar from its owner, and on bars assembled by hand from bare images and texts, where
// only the direct calls act. The result screen's bar is a separate type, tested for its rounding,
// its step size and a missing maximum.
class HealthBarTest : public UnitTest {
protected:
    Progressbar* bar(EnemyMovement* u) { return u->gameObject()->getComponentInChildren<Progressbar>(true); }
};

TEST_F(HealthBarTest, TheOpponentsBarsAreRedWithAnUnmirroredNumber) {
    auto* mine = deploy("SmallSoldier", 0, UnitSpawnData::make(0, 0.0, 4));
    auto* theirs = deploy("SmallSoldier", 4, {}, true);
    frames(1);
    EXPECT_TRUE(bar(mine)->barBlue->gameObject()->activeSelf());
    EXPECT_FALSE(bar(mine)->barRed->gameObject()->activeSelf());
    EXPECT_FALSE(bar(theirs)->barBlue->gameObject()->activeSelf());
    EXPECT_TRUE(bar(theirs)->barRed->gameObject()->activeSelf());
    EXPECT_EQ(bar(theirs)->txtLevelCount->transform().localEulerAngles().y, 180) << "turned back under the mirrored unit";
    // The spawn level is 4 and the bar shows one more.
    EXPECT_EQ(bar(mine)->txtLevelCount->text, "5");
}

TEST_F(HealthBarTest, DamageSetsTheFill) {
    auto* u = deploy("SmallSoldier", 0);
    frames(1);
    // The soldier's full health is 150, so 75 fills half the bar.
    props(u)->Health(75);
    EXPECT_FLOAT_EQ(bar(u)->barFill->fillAmount, 0.5f);
}

TEST_F(HealthBarTest, ABarWithoutOwnerIsBlueAndKeepsItsText) {
    auto* go = engine::GameObject::create("Bar");
    auto* b = go->addComponent<Progressbar>();
    auto part = [&](const char* n) { return engine::GameObject::create(n, go)->addComponent<engine::Image>(); };
    b->barBlue = part("Blue");
    b->barRed = part("Red");
    b->barFill = part("Fill");
    b->text = engine::GameObject::create("Value", go)->addComponent<engine::Text>();
    b->txtLevelCount = engine::GameObject::create("Level", go)->addComponent<engine::Text>();
    b->txtLevelCount->text = "7";
    b->displayValues = true;
    frames(1);
    EXPECT_TRUE(b->barBlue->gameObject()->activeSelf());
    EXPECT_FALSE(b->barRed->gameObject()->activeSelf());
    // Without an owner there is no level to show, so the text set beforehand must survive the
    // first frame.
    EXPECT_EQ(b->txtLevelCount->text, "7");
    b->setProgress(0.75f);
    EXPECT_EQ(b->text->text, "7.5/10");
    b->SetColor(false);
    EXPECT_TRUE(b->barRed->gameObject()->activeSelf());
}

TEST_F(HealthBarTest, TheResultBarRoundsHalvesToEvenAndRefillsInAHundredSteps) {
    auto* go = engine::GameObject::create("WinBar");
    auto* w = go->addComponent<ProgressbarWinScreen>();
    w->bar = engine::GameObject::create("Bar", go)->addComponent<engine::Image>();
    w->text = engine::GameObject::create("Text", go)->addComponent<engine::Text>();
    w->displayValues = true;
    // 2.5 goes to 2, where rounding halves up would give 3. The 3.5 below goes to 4, which rules
    // out plain truncation.
    w->SetWinScreenValues(true, 10, 2.5f, 10, 9);
    EXPECT_EQ(w->text->text, "2/10");
    w->SetWinScreenValues(true, 10, 3.5f, 10, 9);
    EXPECT_EQ(w->text->text, "4/10");
    w->SetWinScreenValues(true, 1000, 300, 800, 500);
    EXPECT_FLOAT_EQ(w->diff, 3);
    int calls = 0;
    while (!w->IsProgressFull() && calls < 1000) ++calls;
    // Each call adds 3, and from 300 to 1000 that takes 700 / 3, about 233 calls. The loop's limit
    // of 1000 stops a bar that never fills.
    EXPECT_NEAR(calls, 233, 1);
    w->SetWinScreenValues(false, 1000, 600, 800, 500);
    EXPECT_FLOAT_EQ(w->diff, 4) << "above its opponent: its own gap / 100";
    // No opponent hero: a maximum of 0 is an empty bar, never a division by zero.
    for (float max : {0.0f, -5.0f}) {
        w->SetWinScreenValues(false, max, 0, 1000, 1000);
        // Dividing 0 by a maximum of 0 would give NaN, which equals nothing and would fail here.
        EXPECT_EQ(w->bar->fillAmount, 0) << max;
    }
}

}  // namespace
