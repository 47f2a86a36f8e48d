// The matchmaking controller's room choice: the lobby list, the trophy-band scan, the scan without
// the trophy rule, room names and room settings.
#include <algorithm>
#include <limits>
#include <random>

#include "core/GloalConstants.h"
#include "net/PhotonLauncher.h"

using engine::Value;
using Kind = Value::Kind;

namespace {
// A whole-number room property; none when absent; false when present but not a number.
bool intProp(const engine::ValueMap& props, const char* key, std::optional<int64_t>& out) {
    // Cleared first, so an absent and a mistyped property both leave it empty; only the return
    // value tells them apart.
    out.reset();
    auto it = props.find(key);
    if (it == props.end()) return true;
    if (it->second.is(Kind::Int)) out = it->second.asInt();
    else if (it->second.is(Kind::Long)) out = it->second.asLong();
    else return false;
    return true;
}

struct Listed {
    bool readable = true;  // false: a property is not the number it should be
    bool random = false;   // version 3, not a friend room, open and visible
    // Kept apart from random: a random room without a trophy count is passed over by the trophy
    // scan but can still be taken by FirstOpenRoom.
    std::optional<int64_t> cup;
};

Listed readEntry(const engine::room::RoomInfo& e) {
    Listed l;
    std::optional<int64_t> version, isFriend;
    if (!intProp(e.customProps, "version", version) || !intProp(e.customProps, "friend", isFriend) ||
        !intProp(e.customProps, "cup", l.cup)) {
        l.readable = false;
        return l;
    }
    // An absent version or friend property compares unequal to the number, so a room lacking
    // either is not random, though it still counts as readable.
    l.random = version == PhotonLauncher::versionNumber && isFriend == 0 && e.open && e.visible;
    return l;
}

// |a - b| without overflow; peers may send any 64-bit trophy count.
int64_t distance(int64_t a, int64_t b) {
    __int128 d = static_cast<__int128>(a) - b;
    if (d < 0) d = -d;
    // The true distance can need more than 64 bits, so it is taken in 128 and capped: INT64_MAX
    // and -1 are 2^63 apart and come back as 2^63 - 1.
    return d > std::numeric_limits<int64_t>::max() ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(d);
}
}  // namespace

void PhotonLauncher::UpdateRoomList(std::vector<RoomInfo>& list, const std::vector<RoomInfo>& update) {
    auto removeFirst = [&list](const std::string& name) {
        auto it = std::find_if(list.begin(), list.end(), [&](const RoomInfo& r) { return r.name == name; });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    std::vector<RoomInfo> added;
    for (const RoomInfo& e : update) {
        if (e.playerCount == 0) {
            removeFirst(e.name);
            continue;
        }
        if (e.playerCount == e.maxPlayers && removeFirst(e.name)) continue;
        added.push_back(e);
    }
    std::erase_if(list, [](const RoomInfo& r) { return r.playerCount == 0; });
    list.insert(list.end(), added.begin(), added.end());
}

// Three rules can accept a room, each only if it is strictly nearer than the best so far, so the
// earlier room wins a tie. With bands ending at 100 and 300 and gaps of 50 and 100, counts 90 and
// 120 share no band, but the lower band's gap of 50 covers their distance of 30, so the second
// rule accepts. Counts 400 and 900 both lie past 300, and the third rule accepts them whatever
// their distance.
std::optional<size_t> PhotonLauncher::ClosestWithTrophies(const std::vector<RoomInfo>& list, int64_t M,
                                                          const std::vector<int>& S, const std::vector<int>& G,
                                                          bool& createCorr) {
    createCorr = false;
    std::optional<size_t> best;
    int64_t bestDiff = std::numeric_limits<int64_t>::max();
    const size_t n = std::min(S.size(), G.size());
    auto bandIndex = [&](int64_t count) -> size_t {
        for (size_t i = 0; i < n; ++i)
            if (S[i] >= count) return i;
        return 0;  // above the top band: the first band's gap, as the tables have always been read
    };
    for (size_t idx = 0; idx < list.size(); ++idx) {
        Listed l = readEntry(list[idx]);
        // One unreadable entry ends the scan with no room, even if a fit was already found.
        if (!l.readable) return std::nullopt;
        if (!l.random || !l.cup) continue;
        const int64_t C = *l.cup;
        const int64_t D = distance(M, C);
        auto take = [&] {
            best = idx;
            bestDiff = D;
        };
        int64_t prev = 0;
        for (size_t i = 0; i < n; ++i) {
            if (prev <= M && M <= S[i] && prev <= C && C <= S[i] && D < bestDiff && D <= G[i]) take();
            prev = S[i];
        }
        if (n > 0) {
            size_t k = std::min(bandIndex(M), bandIndex(C));
            if (D < bestDiff && D <= G[k]) take();
            if (M >= S[n - 1] && C >= S[n - 1] && D < bestDiff) take();
        }
        // Raised when a room with a trophy count was seen and none has fitted so far. A later fit
        // does not lower it, so the returned index has to be looked at first.
        if (!best) createCorr = true;
    }
    return best;
}

std::optional<size_t> PhotonLauncher::FirstOpenRoom(const std::vector<RoomInfo>& list) {
    for (size_t idx = 0; idx < list.size(); ++idx) {
        Listed l = readEntry(list[idx]);
        if (!l.readable) return std::nullopt;
        if (l.random) return idx;
    }
    return std::nullopt;
}

std::string PhotonLauncher::getRandomName() {
    // Names must differ between devices, so they come from the system source, not the seeded one.
    static std::random_device rd;
    const char* hex = "0123456789abcdef";
    std::string g;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) g += '-';
        int v = static_cast<int>(rd() % 16);
        if (i == 12) v = 4;                  // version 4
        // Keeps two random bits and yields 8 to 11, printed as 8, 9, a or b: a drawn 14 gives 2,
        // then 10, which is a.
        if (i == 16) v = 8 + (v & 3);        // the variant bits
        g += hex[v];
    }
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 8; ++i) g += alphabet[rd() % alphabet.size()];
    return g;
}

engine::room::RoomOptions PhotonLauncher::RoomSettings(int playWithFriend, int64_t cups, int maxPlayers) {
    engine::room::RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.cleanupOnLeave = false;
    o.playerTtlMs = engine::room::MaxTtlMs;
    o.emptyRoomTtlMs = 0;
    o.customProps = {{"version", Value(int32_t(versionNumber))},
                     {"friend", Value(int32_t(playWithFriend))},
                     {"cup", Value(int64_t(cups))}};
    // These are the names readEntry looks up in the lobby list; a room that did not publish
    // version and friend there would not count as random in either scan.
    o.lobbyPropNames = {"version", "friend", "cup"};
    return o;
}

std::optional<size_t> PhotonLauncher::getRoomAvailable() {
    using G = GloalConstants;
    std::vector<int> slabs(G::cupsSlabs.begin(), G::cupsSlabs.end());
    std::vector<int> gaps(G::cupsGapAllowed.begin(), G::cupsGapAllowed.end());
    return ClosestWithTrophies(roomInfoList, G::getMyCups(), slabs, gaps, createCorr);
}

std::optional<size_t> PhotonLauncher::getRoomAvailableAgain() {
    // Clears what the trophy scan left behind, as this scan has no trophy rule to report on.
    createCorr = false;
    return FirstOpenRoom(roomInfoList);
}
