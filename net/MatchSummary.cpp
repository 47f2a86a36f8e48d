/*
 * Collects the run's facts in one JSON object that every call shares: a list of timed steps and
 * named values beside it. Recording also tries to arm the printer, so no separate set-up call is
 * needed, and data is gathered even when printing is off.
 */
#include "net/MatchSummary.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

namespace {
nlohmann::json& data() {
    static nlohmann::json j = nlohmann::json{{"steps", nlohmann::json::array()}};
    return j;
}

// Lives for the whole run and prints the summary as the program ends.
class MatchSummaryPrinter : public engine::Component {
public:
    void onApplicationQuit() override {
        std::printf("%s\n", MatchSummary::Line().c_str());
        std::fflush(stdout);
    }
};

void armPrinter() {
    static bool armed = false;
    // The setting is looked up again on each record until it is found on; after that the printer
    // and the scene listener are never added twice.
    if (armed || !engine::Settings::getBool("matchSummary", false)) return;
    armed = true;
    auto* go = engine::GameObject::create("(summary) MatchSummary");
    // The object must outlast scene changes to receive the quit event.
    engine::dontDestroyOnLoad(go);
    go->addComponent<MatchSummaryPrinter>();
    engine::SceneManager::sceneLoaded().add([](int index) { MatchSummary::Step("scene " + std::to_string(index)); });
}
}  // namespace

void MatchSummary::Step(const std::string& what) {
    armPrinter();
    double t = engine::Time::time() - engine::Time::StartTime;
    // Rounded to hundredths of a second: 12.3456 becomes 1234.56, then 1235, then 12.35.
    data()["steps"].push_back(nlohmann::json{{"t", std::round(t * 100) / 100}, {"step", what}});
}

void MatchSummary::Set(const std::string& key, nlohmann::json value) {
    armPrinter();
    // Replaces an earlier value under the same key. The key "steps" belongs to Step, which needs
    // an array there.
    data()[key] = std::move(value);
}

const nlohmann::json& MatchSummary::Get() { return data(); }

std::string MatchSummary::Line() { return "MATCH_SUMMARY " + data().dump(); }

void MatchSummary::Reset() { data() = nlohmann::json{{"steps", nlohmann::json::array()}}; }
