#pragma once
// An analytics service the hub hands events to (the engine's analytics, the general service, the
// event-analytics service). Parameters keep their order and their JSON types.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class AnalyticsOutlet {
public:
    virtual ~AnalyticsOutlet() = default;
    virtual const std::string& name() const = 0;
    // False when the service cannot run; the hub then leaves it out for the run.
    virtual bool start() = 0;
    virtual void send(const std::string& event, const nlohmann::ordered_json& params) = 0;
};

// Desktop, or without consent: nothing leaves the machine; it says so once at start.
class DesktopOutlet : public AnalyticsOutlet {
public:
    explicit DesktopOutlet(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool start() override;
    void send(const std::string&, const nlohmann::ordered_json&) override {}

private:
    std::string name_;
};

// Tests: every event in memory and in "analytics-outlets.jsonl" in the data directory.
class RecordingOutlet : public AnalyticsOutlet {
public:
    static constexpr const char* FileName = "analytics-outlets.jsonl";
    struct Event {
        std::string name;
        nlohmann::ordered_json params;
    };
    explicit RecordingOutlet(std::string name, bool writeFile = true) : name_(std::move(name)), writeFile_(writeFile) {}
    const std::string& name() const override { return name_; }
    bool start() override { return startOk; }
    void send(const std::string& event, const nlohmann::ordered_json& params) override;
    bool startOk = true;
    std::vector<Event> events;

private:
    std::string name_;
    bool writeFile_;
};

}  // namespace engine
