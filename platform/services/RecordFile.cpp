/*
 * Rewrites the whole file to add one line, starting from empty text if the read yields nothing.
 */
#include "platform/services/RecordFile.h"

#include "platform/engine/Files.h"

namespace engine {

void RecordFile::append(const std::string& name, const nlohmann::ordered_json& record) {
    std::string text = Files::read(name).value_or("");
    text += record.dump() + "\n";
    Files::writeAtomic(name, text);
}

}  // namespace engine
