/*
 * Supplies random numbers, text joining, clock readings and the next chest. Chests come from a
 * shuffled bag kept in the game data, which getNextChest refills when it runs empty, so the share
 * of each type is fixed over a full bag.
 */
#include "core/Util.h"

#include "core/ChestType.h"
#include "core/GloalConstants.h"
#include "platform/engine/Random.h"

int Util::getRandom(int min, int max) {
    if (max <= min) return min;
    return engine::Random::range(min, max);
}

std::string Util::AppendString(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += p;
    return out;
}

std::string Util::AppendString(const std::string& a, const std::string& b) { return a + b; }

std::string Util::AppendString(const std::string& a, char c) { return a + c; }

// Each half adds 180 + 52 + 4 + 4 = 240 entries, and the four single chests bring the total to 2 *
// 240 + 4 = 484, the reserved size.
std::vector<int> Util::chestBagCandidates() {
    std::vector<int> c;
    c.reserve(484);
    for (int half = 0; half < 2; ++half) {
        c.insert(c.end(), 180, toInt(ChestType::Silver));
        c.insert(c.end(), 52, toInt(ChestType::Gold));
        c.insert(c.end(), 4, toInt(ChestType::Magical));
        c.insert(c.end(), 4, toInt(ChestType::SkullGiant));
    }
    c.push_back(toInt(ChestType::DimondMegaLightning));
    c.push_back(toInt(ChestType::Epic));
    c.push_back(toInt(ChestType::Lightning));
    c.push_back(toInt(ChestType::SapphireCrown));
    return c;
}

int Util::getNextChest() {
    GloalConstants* gc = GloalConstants::instance;
    if (!gc) {
        // The bag lives on the game-data object; without one there is no cycle to advance.
        GloalConstants::Log("getNextChest without game data; giving a Silver chest");
        return toInt(ChestType::Silver);
    }
    // A reference, so that the refill and the removal change the saved sequence itself.
    auto& bag = gc->chestSequence;
    if (bag.empty()) {
        std::vector<int> candidates = chestBagCandidates();
        bag.reserve(candidates.size());
        while (!candidates.empty()) {
            // The upper bound is exclusive, so i is a valid index even when one candidate is left.
            int i = getRandom(0, static_cast<int>(candidates.size()));
            bag.push_back(candidates[i]);
            candidates.erase(candidates.begin() + i);
        }
    }
    int next = bag.front();
    bag.erase(bag.begin());
    // Saved after the removal, so a reload does not hand out the same chest again.
    GloalConstants::SavingData();
    return next;
}

int64_t Util::getCurrentMillis() { return DateTimeText::ToMillis(GloalConstants::GetSeverTime()) - 1000; }

int64_t Util::getSystemCurrentMillis() { return DateTimeText::ToMillis(DateTimeText::DeviceNow()) - 1000; }
