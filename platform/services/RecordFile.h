#pragma once
// The record files of the test versions of the services: JSON Lines under a fixed name in the data
// directory, one object per call, so a test (or a person) can read what the game asked for.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class RecordFile {
public:
    static void append(const std::string& name, const nlohmann::ordered_json& record);
};

}  // namespace engine
