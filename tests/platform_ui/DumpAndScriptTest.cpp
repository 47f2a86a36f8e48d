/*
 * Tests the text dump of the UI tree, the clicks a script makes by object path, and UI loaded from
 * JSON. The fixture builds one menu with two buttons and a hidden popup, and binds a script runner
 * whose output lands in a string. A scripted click is first located on screen; if the button
 * cannot be pressed, a reason is given, and the tests compare that reason word for word. Otherwise
 * it goes down on one frame and lifts on the next, which is when the button counts it.
 */
#include "UiFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ObjectDump.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScripting.h"

using namespace engine;

class DumpAndScript : public UiFixture {
protected:
    // Also called from within a test to rebuild the scene, so it must leave play and shop pointing
    // at the new buttons.
    void SetUp() override {
        UiFixture::SetUp();
        auto* menu = box("Menu", canvas, {0, 0}, {1920, 1080});
        play = button("Play", menu, {0, -200}, {300, 120}, &playClicks);
        play->gameObject()->getComponent<Image>()->sprite = "btn_play";
        auto* label = box("Label", play->gameObject(), {0, 0}, {300, 120});
        auto* t = label->addComponent<Text>();
        t->text = "Play \"now\"";
        t->color = {1, 0.5f, 0, 1};
        t->raycastTarget = false;
        auto* bar = box("Bar", menu, {0, 300}, {600, 40});
        image(bar)->color = {0.2f, 0.2f, 0.2f, 1};
        bar->addComponent<Scrollbar>()->setSize(0.25f);
        shop = button("Shop", menu, {400, -200}, {300, 120}, &shopClicks);
        // Added to the canvas after the menu, so it lies on top of it. Centred at 800 by 600 it
        // covers the Play button once active; it starts inactive so that other tests can click
        // freely.
        auto* popup = box("Popup", canvas, {0, 0}, {800, 600});
        image(popup)->color = {0, 0, 0, 0.8f};
        popup->setActive(false);
        runner.setOutput([this](const std::string& s) { output += s; });
        UiScripting::bind(runner);
        runner.install();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) frames(1);
    }
    Button* play = nullptr;
    Button* shop = nullptr;
    int playClicks = 0, shopClicks = 0;
    ScriptRunner runner;
    std::string output;
};

TEST_F(DumpAndScript, DumpIsStableTextOfWhatAPlayerSees) {
    // Colours are written in hex and alpha apart from them: 0.2 becomes 33 and 0.5 becomes 80.
    // Quotes inside a text are escaped, an image without a sprite omits that field, and an
    // inactive object is still listed with its components.
    const std::string want =
        "Canvas active=true\n"
        "Canvas/Menu active=true\n"
        "Canvas/Menu/Play active=true\n"
        "  Image sprite=\"btn_play\" color=#FFFFFF alpha=1\n"
        "  Button interactable=true\n"
        "Canvas/Menu/Play/Label active=true\n"
        "  Text text=\"Play \\\"now\\\"\" color=#FF8000 alpha=1\n"
        "Canvas/Menu/Bar active=true\n"
        "  Image color=#333333 alpha=1\n"
        "  Scrollbar size=0.25 value=0 interactable=true\n"
        "Canvas/Menu/Shop active=true\n"
        "  Image color=#FFFFFF alpha=1\n"
        "  Button interactable=true\n"
        "Canvas/Popup active=false\n"
        "  Image color=#000000 alpha=0.8\n";
    EXPECT_EQ(ObjectDump::dump(), want);
    shop->interactable = false;
    // The group's alpha multiplies into the alpha shown for the image, 1 * 0.5, since the dump
    // tells what is seen and not the raw field.
    shop->gameObject()->addComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_EQ(ObjectDump::dump("@Canvas/Menu/Shop"),
              "Canvas/Menu/Shop active=true\n"
              "  Image color=#FFFFFF alpha=0.5\n"
              "  Button interactable=false\n"
              "  CanvasGroup alpha=0.5 interactable=true blocksRaycasts=true\n");
    // A path that leads nowhere gives a line of text, so a script with a wrong path shows it in
    // its output.
    EXPECT_EQ(ObjectDump::dump("Canvas/Nope"), "no object at Canvas/Nope\n");
}

TEST_F(DumpAndScript, ClickPressesLikeAFingerAndSaysWhyNot) {
    Vec2 p;
    std::string why;
    ASSERT_TRUE(UiScripting::locateClick("Canvas/Menu/Play", p, why)) << why;
    // The button sits 200 below the middle of the 1920 by 1080 canvas, and y counts upwards: 960
    // across and 540 - 200 = 340 up.
    EXPECT_NEAR(p.x, 960, 1e-3f);
    EXPECT_NEAR(p.y, 340, 1e-3f);

    struct Case {
        std::function<void()> arrange;
        std::string path, why;
    };
    // The arranging functions capture this and not the button, so they read play when they run and
    // get the one that the latest SetUp made.
    const Case cases[] = {
        {[] {}, "Canvas/Missing", "no object at Canvas/Missing"},
        {[] {}, "Canvas/Menu/Bar", "nothing to click there (no active button on it)"},
        {[this] { play->interactable = false; }, "Canvas/Menu/Play", "not interactable"},
        {[this] { play->setEnabled(false); }, "Canvas/Menu/Play", "disabled (Button is off)"},
        {[this] { play->gameObject()->parent()->setActive(false); }, "Canvas/Menu/Play", "hidden (Canvas/Menu is inactive)"},
        {[this] { play->gameObject()->parent()->addComponent<CanvasGroup>()->interactable = false; }, "Canvas/Menu/Play",
         "not interactable (a CanvasGroup above locks it)"},
        {[] { ObjectDump::findByPath("Canvas/Popup")->setActive(true); },
         "Canvas/Menu/Play", "covered by Canvas/Popup"},
    };
    for (const Case& c : cases) {
        // Each case spoils the scene in its own way, so it is built anew; otherwise a button
        // disabled by one case would give the wrong reason in the next.
        SetUp();
        c.arrange();
        EXPECT_FALSE(UiScripting::locateClick(c.path, p, why)) << c.path;
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(DumpAndScript, ScriptedClickLandsOnTheFrameAfterItsTime) {
    // Two clicks share one time on purpose: both must be pressed, neither replacing the other.
    runner.parse("at 0.1 click Canvas/Menu/Play\n"
                 "at 0.1 click Canvas/Menu/Shop\n"
                 "at 0.3 dump Canvas/Menu/Shop\n");
    ASSERT_EQ(runner.errorCount(), 0);
    runFrames(6);  // T = 0 .. 0.1: the press goes down on the sixth frame
    EXPECT_EQ(playClicks, 0);
    frames(1);  // and the finger lifts on the next
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(shopClicks, 1);
    // Ten more frames take the clock past 0.3, when the dump is due; after that no command is left
    // and the runner reports itself finished.
    runFrames(10);
    EXPECT_EQ(output, "Canvas/Menu/Shop active=true\n  Image color=#FFFFFF alpha=1\n  Button interactable=true\n");
    EXPECT_TRUE(runner.finished());
}

TEST_F(DumpAndScript, CoveredButtonIsNotPressedByTheScript) {
    ObjectDump::findByPath("Canvas/Popup")->setActive(true);
    std::vector<std::string> lines;
    // The refusal is reported only in the log, so a listener collects the lines. It refers to a
    // local vector and is removed before that goes out of scope.
    int id = log::addListener([&](LogLevel, const std::string& l) { lines.push_back(l); });
    runner.parse("at 0 click Canvas/Menu/Play\n");
    runFrames(3);
    log::removeListener(id);
    EXPECT_EQ(playClicks, 0);
    bool logged = false;
    for (auto& l : lines) logged |= l.find("click Canvas/Menu/Play not pressed: covered by Canvas/Popup") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Templates and scenes author the UI through the same fields; a button's click reaches a method by name.
class Clicked : public Component {
public:
    static int count;
    // Makes the method known under a name, which is all the JSON below has to call it by. The
    // string must match the "method" entry there.
    void awake() override { expose("OnClickPlay", &Clicked::OnClickPlay); }
    void OnClickPlay() { ++count; }
};
int Clicked::count = 0;
// Registers the type so that the JSON can create it by its name.
KR_COMPONENT(Clicked);

TEST_F(DumpAndScript, AuthoredUiLoadsAndButtonsCallMethodsByName) {
    // Paths starting with @ refer to objects of the same tree, some to the very object that holds
    // the component, so they have to be resolved against what is being loaded. Many components are
    // listed only to see that they load; the checks below look at the button and the scrollbar.
    const char* json = R"({
      "name": "Hud",
      "components": [ {"component": "Canvas", "sortingOrder": 3}, {"component": "Clicked"} ],
      "children": [
        {"name": "List", "components": [
            {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"component": "VerticalLayoutGroup", "spacing": 4, "padding": {"left": 2, "right": 2, "top": 2, "bottom": 2}},
            {"component": "CanvasGroup", "alpha": 1},
            {"component": "ScrollRect", "content": "@Hud/List", "vertical": true, "horizontal": false}
          ],
          "children": [
            {"name": "Go", "components": [
                {"component": "RectTransform", "sizeDelta": [200, 80]},
                {"component": "Image", "sprite": "ui_button_blue", "color": [1, 1, 1, 1], "type": 3, "fillAmount": 0.5},
                {"component": "Button", "onClick": [{"target": "@Hud", "method": "OnClickPlay"}]}
            ]},
            {"name": "Name", "components": [
                {"component": "RectTransform", "sizeDelta": [200, 80]},
                {"component": "Text", "text": "Hi", "fontSize": 40, "alignment": 4},
                {"component": "InputField", "characterLimit": 8, "textComponent": "@Hud/List/Name"}
            ]},
            {"name": "Bar", "components": [
                {"component": "RectTransform"},
                {"component": "Scrollbar", "size": 0.5, "value": 1, "direction": 2},
                {"component": "HorizontalLayoutGroup"}, {"component": "GridLayoutGroup"}, {"component": "ContentSizeFitter"},
                {"component": "RectMask2D"}
            ]}
          ]}
      ]
    })";
    GameObject* hud = Assets::instantiateJson(json, "test-hud.json");
    ASSERT_NE(hud, nullptr) << Assets::lastError();
    // The counter is static and would otherwise carry over clicks made earlier in the process.
    Clicked::count = 0;
    auto* go = hud->findChild("List/Go");
    ASSERT_NE(go, nullptr);
    // Calls the button directly, with no pointer or frame involved, so this checks the link from
    // onClick to the method and nothing about hit testing.
    go->getComponent<Button>()->press();
    EXPECT_EQ(Clicked::count, 1);
    EXPECT_EQ(hud->findChild("List/Bar")->getComponent<Scrollbar>()->size(), 0.5f);
}
