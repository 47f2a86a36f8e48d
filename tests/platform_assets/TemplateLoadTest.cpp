/*
 * Builds object trees from JSON text and from template files, then checks either the finished
 * objects or the wording of the errors. Small registered components give the loader fields to fill
 * and record what they could see when awake ran. Tests that need their own templates write them to
 * a temporary folder and point the asset root there, and TearDown points it back. A failed build
 * returns null and leaves its messages in Assets::lastError(), so the tests read that before
 * starting another build.
 */
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "../platform_engine/EngineFixture.h"
#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

using namespace engine;

namespace {

// A list element with its own named fields. A key left out keeps the default here, so {"id": 5}
// loads with volume 1.
struct Entry {
    int id = 0;
    float volume = 1;
    void fields(Fields& f) { f("id", id); f("volume", volume); }
};

// The keys named in fields() are the ones a template may set on this component; a misspelt one
// such as "cont" fails the build instead of being ignored.
class Holder : public Component {
public:
    // The default differs from the 7 that awake() looks for, so a component that woke before its
    // fields were read can be told apart.
    int count = 3;
    std::string label;
    Vec3 offset;
    Ref<GameObject> target;
    std::vector<Entry> entries;
    // Given as a template name and checked while loading: a name with no template fails the build.
    // Leaving it out is fine, as most Holder cases here do.
    TemplateRef weapon;
    std::vector<TemplateRef> spares;
    bool awokeWithFields = false;
    void fields(Fields& f) override {
        f("count", count);
        f("label", label);
        f("offset", offset);
        f("target", target);
        f("entries", entries);
        f("weapon", weapon);
        f("spares", spares);
    }
    // Takes its reading at the moment of waking. Both halves must already hold: count loaded from
    // the text and target resolved to a living object.
    void awake() override { awokeWithFields = count == 7 && static_cast<bool>(target); }
};
// Ties the class to the name that "component": "Holder" uses in the JSON; without it the build
// would report an unknown component type.
KR_COMPONENT(Holder);

// A component that cannot work without its marker and its shot.
class Needy : public Component {
public:
    Ref<GameObject> marker;
    TemplateRef shot;
    // Unlike a plain f(...), required() turns an unset value into an error. A missing key, a null
    // and an empty template name all count as unset.
    void fields(Fields& f) override {
        f.required("marker", marker);
        f.required("shot", shot);
    }
};
KR_COMPONENT(Needy);

// Tests that need template files get their own asset root for the test's length.
class TemplateLoadTest : public EngineTest {
protected:
    // The asset root is shared by the whole process, so a test that moved it must put it back or
    // later tests would look in its temporary folder.
    void TearDown() override {
        engine::Assets::setRoot(KR_ASSET_DIR);
        EngineTest::TearDown();
    }
    // Writes each pair as templates/NAME.json under a fresh folder. The old folder goes first, so
    // a file left by an earlier run cannot satisfy a lookup that should fail. The root is switched
    // last, once the files are written and closed.
    static void useTemplates(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& files) {
        auto root = std::filesystem::path(testing::TempDir()) / dir;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "templates");
        for (auto& [name, text] : files) std::ofstream(root / "templates" / (name + ".json")) << text;
        engine::Assets::setRoot(root.string());
    }
};

TEST_F(TemplateLoadTest, BuildsTreeWithFieldsAndReferencesBeforeAwake) {
    // The target names a child that comes later in the text and is inactive, so references have to
    // be resolved after the whole tree exists and must reach inactive objects too.
    auto* go = Assets::instantiateJson(R"({
        "name": "Root", "position": [1, 2],
        "components": [{"component": "Holder", "count": 7, "label": "hi", "offset": [1, 2, 3],
                        "target": "@Root/Child", "entries": [{"id": 4, "volume": 0.5}, {"id": 5}]}],
        "children": [{"name": "Child", "active": false}]
    })", "test.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    auto* h = go->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->awokeWithFields);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->target.get(), go->findChild("Child"));
    ASSERT_EQ(h->entries.size(), 2u);
    EXPECT_EQ(h->entries[0].volume, 0.5f);
    EXPECT_EQ(h->entries[1].volume, 1.0f);
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(TemplateLoadTest, RequiredFieldsThatAreGivenLoad) {
    // The marker points at the very object that holds the component. SoundManager comes from the
    // normal asset root, since this test sets up no templates of its own.
    auto* go = Assets::instantiateJson(R"({"name": "R", "components": [{"component": "Needy", "marker": "@R", "shot": "SoundManager"}]})",
                                       "needy.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    EXPECT_EQ(go->getComponent<Needy>()->marker.get(), go);
}

// mentions is a part of the expected message, not the whole of it; the full text is compared in
// ErrorsSpellTheirFullPathInOrder.
struct BadCase {
    const char* json;
    const char* mentions;
};

class TemplateErrorTest : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorTest, ErrorNamesFileAndPath) {
    auto* go = Assets::instantiateJson(GetParam().json, "bad.json");
    EXPECT_EQ(go, nullptr);
    EXPECT_NE(Assets::lastError().find("bad.json"), std::string::npos) << Assets::lastError();
    EXPECT_NE(Assets::lastError().find(GetParam().mentions), std::string::npos) << Assets::lastError();
    // A frame runs before the search, so removal that waits for the frame to pass has happened. A
    // failed build must leave no R behind.
    frames(1);
    EXPECT_EQ(GameObject::find("R"), nullptr);
}

// Paths read object:Component.field, with list positions counted from 0. In ["SoundManager",
// "Gone"] the first name exists, so the error points at spares[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(BadCase{R"({"name":"R","components":[{"component":"Nope"}]})", "unknown component type Nope"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","cont":1}]})", "R:Holder.cont"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","count":"x"}]})", "R:Holder.count"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","target":"@R/None"}]})", "no object at @R/None"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","entries":[{"id":1,"vol":2}]}]})",
                              "entries[0].vol"},
                      BadCase{R"({"template":"DoesNotExist"})", "no template named DoesNotExist"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","weapon":"NoSuchShot"}]})",
                              "R:Holder.weapon: no template named NoSuchShot"},
                      BadCase{R"({"name":"R","components":[{"component":"Holder","spares":["SoundManager","Gone"]}]})",
                              "spares[1]: no template named Gone"},
                      BadCase{R"({"name":"R","components":[{"component":"Needy","shot":"SoundManager"}]})",
                              "R:Needy.marker: required and not set"},
                      BadCase{R"({"name":"R","components":[{"component":"Needy","marker":null,"shot":"SoundManager"}]})",
                              "R:Needy.marker: required and not set"},
                      BadCase{R"({"name":"R","components":[{"component":"Needy","marker":"@R","shot":""}]})",
                              "R:Needy.shot: required and not set"},
                      BadCase{"{not json", "not valid JSON"}));


// Every error spells its whole path, in the order met, naming the file it stands in; a second build
// of the same text reports exactly the same.
TEST_F(TemplateLoadTest, ErrorsSpellTheirFullPathInOrder) {
    // Part is broken on purpose: its count is a string, so each instance of it adds an error that
    // names templates/Part.json, not the text that placed it.
    useTemplates("kolvane-assets-paths",
                 {{"Part", R"({"name": "Part", "components": [{"component": "Holder", "count": "x"}]})"}});
    struct Case {
        const char* json;
        const char* errors;
    };
    // The order of the lines matters. In the second case R's own unknown key comes before its
    // children, and the template's error comes before the bad overrides on S. Paths use the
    // instance's name, so Part's error is reported at S. An empty root name drops out of the path,
    // giving C and not /C. A name of the wrong type falls back to GameObject for a plain node and
    // to Part for an instance.
    const Case cases[] = {
        {R"({"name": "R", "components": [{"component": "Holder", "entries": [{"id": 1}, {"id": 2, "vol": 3}]}],
             "children": [{"name": "A", "position": "x",
                           "children": [{"name": "B", "components": [{"component": "Holder", "count": "x"}, {"nope": 1},
                                                                     {"component": "Holder", "enabled": 1}]}]}]})",
         "bad.json: R:Holder.entries[1].vol: unknown field\n"
         "bad.json: R/A.position: expected [x, y] or [x, y, z]\n"
         "bad.json: R/A/B:Holder.count: expected an integer, found string\n"
         "bad.json: R/A/B.components[1]: a component needs a \"component\" type name\n"
         "bad.json: R/A/B.components[2].enabled: expected a boolean"},
        {R"({"name": "R", "children": [{"template": "Part", "name": "S", "bogus": 1, "layer": 40}, 5],
             "extra": true})",
         "bad.json: R.extra: unknown field\n"
         "templates/Part.json: S:Holder.count: expected an integer, found string\n"
         "bad.json: R/S.bogus: a template instance can only override name, active, tag, layer and transform\n"
         "bad.json: R/S.layer: expected a layer 0 to 31\n"
         "bad.json: R: expected an object node"},
        {R"({"name": "", "children": [{"name": "C", "components": [{"component": "Holder", "cont": 1}]}]})",
         "bad.json: C:Holder.cont: unknown field"},
        {"5", "bad.json: (root): expected an object node"},
        {R"({"name": "R", "children": [{"name": 7}, {"template": "Part", "name": false}]})",
         "bad.json: R/GameObject.name: expected a string\n"
         "bad.json: R/Part.name: expected a string\n"
         "templates/Part.json: Part:Holder.count: expected an integer, found string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The second pass runs after the first has already read Part, so anything kept from that
        // read must not drop, repeat or reorder a message.
        for (int build = 0; build < 2; ++build) {
            EXPECT_EQ(Assets::instantiateJson(c.json, "bad.json"), nullptr);
            EXPECT_EQ(Assets::lastError(), c.errors);
        }
    }
    // A bad scene name belongs to no object, so its path is just the key. The load is refused as a
    // whole, and the valid R in the list must not appear.
    EXPECT_FALSE(Assets::loadSceneJson(R"({"name": 3, "objects": [{"name": "R"}]})", "scene.json"));
    EXPECT_EQ(Assets::lastError(), "scene.json: name: expected a string");
    frames(1);
    EXPECT_EQ(GameObject::find("R"), nullptr);
}

// What was found under one asset root is forgotten when the root changes.
TEST_F(TemplateLoadTest, FilesSeenUnderAnOldRootAreForgotten) {
    // Asked under the normal root first, so there is an earlier answer that could wrongly survive;
    // the same question at the end must give false.
    EXPECT_TRUE(Art::exists("icon_coin"));
    const std::string holder = R"({"name": "H", "components": [{"component": "Holder", "weapon": "Shot"}]})";
    useTemplates("kolvane-assets-old-root", {{"Shot", R"({"name": "Shot"})"}});
    // Building twice lets the second build use whatever was remembered of Shot, which is the state
    // the root change has to clear.
    for (int build = 0; build < 2; ++build) EXPECT_NE(Assets::instantiateJson(holder, "h.json"), nullptr) << Assets::lastError();
    useTemplates("kolvane-assets-new-root", {});
    EXPECT_EQ(Assets::instantiateJson(holder, "h.json"), nullptr);
    EXPECT_EQ(Assets::lastError(), "h.json: H:Holder.weapon: no template named Shot");
    EXPECT_FALSE(Art::exists("icon_coin"));
}

// Copies what it sees in awake() into its own fields, so placement applied afterwards would leave
// the defaults here and fail the test.
class SeesPlacement : public Component {
public:
    Vec3 seenPosition, seenAngles;
    bool seenPrepared = false;
    void awake() override {
        seenPosition = transform().position();
        seenAngles = transform().eulerAngles();
        seenPrepared = gameObject()->tag == "prepared";
    }
};
KR_COMPONENT(SeesPlacement);

TEST_F(TemplateLoadTest, PlacementAndPreparationHappenBeforeAwake) {
    useTemplates("kolvane-assets-placement",
                 {{"Shot", R"({"name": "Shot", "components": [{"component": "SeesPlacement"}]})"}});
    Assets::InstantiateOptions o;
    o.position = Vec3{3, 4, 0};
    o.eulerAngles = Vec3{0, 180, 30};
    // Gets the built object while its components are still asleep, so changes made here are
    // visible to awake().
    o.beforeAwake = [](GameObject* g) { g->tag = "prepared"; };
    GameObject* go = Assets::instantiate("Shot", o);
    ASSERT_NE(go, nullptr) << Assets::lastError();
    EXPECT_EQ(go->name, "Shot(Clone)");
    auto* s = go->getComponent<SeesPlacement>();
    EXPECT_EQ(s->seenPosition, (Vec3{3, 4, 0}));
    EXPECT_EQ(s->seenAngles, (Vec3{0, 180, 30}));
    EXPECT_TRUE(s->seenPrepared);
}

// The bot's own-side ray and the blast sound look for copies by "NAME(Clone)", NAME being the
// template's. A root named otherwise would disagree with the paths inside its file, so it is refused.
TEST_F(TemplateLoadTest, CopiesAreNamedAfterTheirTemplate) {
    // Hero gives no name and takes its file's, which is why "@Hero/Body" resolves. Bolt's root is
    // itself an instance of Hero, and Blast names its root differently from its file.
    useTemplates("kolvane-assets-names",
                 {{"Hero", R"({"components": [{"component": "Holder", "target": "@Hero/Body"}],
                               "children": [{"name": "Body"}]})"},
                  {"BlastMothrerDwarfEntry", R"({"name": "BlastMothrerDwarfEntry"})"},
                  {"Bolt", R"({"template": "Hero"})"},
                  {"Blast", R"({"name": "Boom"})"}});
    GameObject* hero = Assets::instantiate("Hero");
    ASSERT_NE(hero, nullptr) << Assets::lastError();
    EXPECT_EQ(hero->name, "Hero(Clone)");
    // The path was written against Hero, yet it must still lead to this copy's own Body although
    // the copy is now called Hero(Clone).
    EXPECT_EQ(hero->getComponent<Holder>()->target.get(), hero->findChild("Body"));
    GameObject* entry = Assets::instantiate("BlastMothrerDwarfEntry");
    ASSERT_NE(entry, nullptr) << Assets::lastError();
    EXPECT_EQ(entry->name, "BlastMothrerDwarfEntry(Clone)");
    // The outer name wins for the copy, while the path inside Hero must still resolve or the build
    // would fail.
    GameObject* bolt = Assets::instantiate("Bolt");
    ASSERT_NE(bolt, nullptr) << Assets::lastError();
    EXPECT_EQ(bolt->name, "Bolt(Clone)");

    EXPECT_EQ(Assets::instantiate("Blast"), nullptr);
    EXPECT_NE(Assets::lastError().find("templates/Blast.json"), std::string::npos) << Assets::lastError();
    EXPECT_NE(Assets::lastError().find("Boom"), std::string::npos) << Assets::lastError();

    // Placed in a scene, an instance carries the template's name unless its node renames it.
    ASSERT_TRUE(Assets::loadSceneJson(R"({"name": "S", "objects": [{"template": "Hero"},
                                          {"template": "Hero", "name": "Left"}]})", "s.json"))
        << Assets::lastError();
    // Objects placed by a scene get no "(Clone)" ending, unlike those made by instantiate().
    EXPECT_NE(GameObject::find("Hero"), nullptr);
    EXPECT_NE(GameObject::find("Left"), nullptr);
}

}  // namespace
