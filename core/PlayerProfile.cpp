/*
 * Keeps one identity record in memory, filled from its JSON file on first request and written back
 * whole by saveData. The setters change memory only, so a change lasts beyond the run only after a
 * save. Reading is strict: FromText returns a complete record or none, and loadData then falls
 * back to the backup and finally to the guest defaults. One field list, visit, serves both writing
 * and reading, which keeps the two formats in step.
 */
#include "core/PlayerProfile.h"

#include <nlohmann/json.hpp>

#include "core/GloalConstants.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

std::unique_ptr<PlayerProfile> PlayerProfile::instance;
std::string PlayerProfile::fileName;

namespace {

using Json = nlohmann::ordered_json;

// The fields in declaration order; the text fields first.
template <class P, class V>
void visit(P& p, V&& v) {
    v("fbid", p.fbid);
    v("google_id", p.google_id);
    v("googleProfileName", p.googleProfileName);
    v("userid", p.userid);
    v("mode", p.mode);
    v("xpLevel", p.xpLevel);
    v("xpcount", p.xpcount);
    v("offlineLevelCount", p.offlineLevelCount);
    v("dataGlobalVersion", p.dataGlobalVersion);
}

// Must equal the number of entries in visit. Adding a field changes both, and files written with
// the old set are then refused by FromText.
constexpr size_t kFieldCount = 9;

// A text as the reader accepts it back: valid UTF-8, cut to the byte limit without splitting a character.
std::string storableText(const std::string& v) {
    std::string s = GloalConstants::MakeValidUtf8(v);
    if (s.size() <= PlayerProfile::MaxTextBytes) return s;
    // Steps back while the first dropped byte is a UTF-8 continuation byte. If a three-byte
    // character starts at byte 255, cut moves from 256 to 255 and the whole character goes.
    size_t cut = PlayerProfile::MaxTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut);
}

}  // namespace

std::string PlayerProfile::ToText() const {
    Json j = Json::object();
    visit(*this, [&](const char* k, const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) j[k] = storableText(v);
        else j[k] = v;
    });
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PlayerProfile> PlayerProfile::FromText(const std::string& text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<PlayerProfile> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > MaxFileBytes) return fail("larger than an identity record can be");
    // The false argument turns parse exceptions off, so broken text comes back as a discarded
    // value and is reported through why.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not one JSON object");
    // With the count right and each listed name found below, no unknown name can be present.
    if (j.size() != kFieldCount) return fail("not exactly the nine identity fields");
    PlayerProfile p;
    std::string problem;
    visit(p, [&](const char* k, auto& out) {
        // The first problem is the one reported; later fields are skipped, and the half-filled
        // record is never returned.
        if (!problem.empty()) return;
        auto it = j.find(k);
        if (it == j.end()) {
            problem = std::string("field ") + k + " missing";
            return;
        }
        if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::string>) {
            if (!it->is_string()) problem = std::string("field ") + k + " is not a text";
            else if (it->get_ref<const std::string&>().size() > MaxTextBytes) problem = std::string("field ") + k + " too long";
            else out = it->get<std::string>();
        } else {
            // The range is tested at 64 bits before narrowing, so 3000000000 is refused instead of
            // wrapping to a negative int. A value written as 3.0 is refused too, being a float.
            if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX)
                problem = std::string("field ") + k + " is not a 32-bit whole number";
            else out = it->get<int>();
        }
    });
    if (!problem.empty()) return fail(problem);
    return p;
}

PlayerProfile* PlayerProfile::getInstance() {
    loadData();
    return instance.get();
}

void PlayerProfile::loadData() {
    if (instance) return;
    fileName = engine::Files::pathOf(FileName);
    // The defaults go in before the disk is touched, so getInstance has a guest record to return
    // whichever way the reading ends.
    instance = std::make_unique<PlayerProfile>();
    if (!engine::Files::exists(FileName)) return;
    auto text = engine::Files::read(FileName, MaxFileBytes);
    std::string why = "cannot be read";
    std::optional<PlayerProfile> p = text ? FromText(*text, &why) : std::nullopt;
    if (p) {
        *instance = std::move(*p);
        return;
    }
    // The damaged file stays on disk for a look; the copy kept by the last good write still knows
    // who the player is, and is written back at once so the next start finds it.
    std::string kept = engine::Files::moveAside(FileName);
    auto backup = engine::Files::read(std::string(FileName) + ".bak", MaxFileBytes);
    if (std::optional<PlayerProfile> b = backup ? FromText(*backup) : std::nullopt) {
        *instance = std::move(*b);
        engine::log::warning("identity file " + std::string(FileName) + " " + why + "; restored from its backup");
        instance->saveData();
        return;
    }
    // The sign-in writes a new record.
    engine::log::warning("identity file " + std::string(FileName) + " " + why + "; starting as a guest" +
                         (kept.empty() ? std::string() : ", kept as " + kept));
}

bool PlayerProfile::saveData() const {
    fileName = engine::Files::pathOf(FileName);
    if (engine::Files::writeAtomic(FileName, ToText())) return true;
    engine::log::error("identity file could not be written");
    return false;
}

// "-1" is the default userid, so a record that never received an id counts as absent.
bool PlayerProfile::isUserPresent() const { return !userid.empty() && userid != "-1"; }

void PlayerProfile::Unload() {
    // Pointers handed out by getInstance dangle after this; the next call loads from disk again.
    instance.reset();
    fileName.clear();
}
