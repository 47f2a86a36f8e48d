/*
 * Carries the player's progress between the live game state and one line of JSON, with a plain
 * record in between. State goes out through FromState and ToJson and comes back through Parse and
 * ApplyToState. One key list, visit, drives both the Writer and the Reader, and one list of pairs,
 * pairWithState, drives both copies, so a new field needs an entry in each. Parse begins with a
 * copy of the base record and overwrites it key by key, so a key it cannot use simply leaves the
 * base value standing. The order of visit counts twice: it is the order in the file, and the decks
 * are checked against a list read before them.
 */
#include "core/SavingData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"

namespace {

using Json = nlohmann::json;

// Both ends are inclusive.
struct IntRange {
    int lo = INT_MIN, hi = INT_MAX;
};
// Still a limit: a file number of 3000000000 is stored as 2147483647.
constexpr IntRange kAny{};
constexpr IntRange kCount{0, INT_MAX};

// Every key in file order, with the member it lives in and the values it may take.
template <class Rec, class V>
void visit(Rec& d, V&& v) {
    // Rec is a const record when writing and a mutable one when reading, so one list serves both.
    // The calls come to 49 keys, which KEY_COUNT repeats: 30 single ones, 12 slot texts, 4 slot
    // prices and 3 decks.
    v.flag("IS_FTUE_ON", d.IS_FTUE_ON);
    v.flag("IS_FTUE_ON_MENU", d.IS_FTUE_ON_MENU);
    v.flag("IS_FTUE_ON_MENU_BATTLE", d.IS_FTUE_ON_MENU_BATTLE);
    v.flag("IS_FTUE_ON_ONLINE_BUTTON", d.IS_FTUE_ON_ONLINE_BUTTON);
    v.flag("IS_FTUE_ON_MENU_CARD_CHANGE", d.IS_FTUE_ON_MENU_CARD_CHANGE);
    v.flag("IS_CHEST_OPEN_FROM_OFFLINE_WIN", d.IS_CHEST_OPEN_FROM_OFFLINE_WIN);
    v.flag("IsGoogleRewardGiven", d.IsGoogleRewardGiven);
    v.flag("IsFacebookRewardGiven", d.IsFacebookRewardGiven);
    // The last argument is the exact length the reader enforces; the two lists further down that
    // pass 0 may have any length.
    v.list("cardCollectedCount", d.cardCollectedCount, kCount, ENEMY_TYPE_COUNT);
    v.list("upgradeLavels", d.upgradeLavels, IntRange{0, 12}, ENEMY_TYPE_COUNT);
    // Has to stay ahead of the decks, whose repair looks kinds up in this list.
    v.list("enemyCardFoundAndNotFound", d.enemyCardFoundAndNotFound, IntRange{0, 1}, ENEMY_TYPE_COUNT);
    v.list("chestSequence", d.chestSequence, IntRange{0, 10}, 0);
    v.list("OfflineCollectedStar", d.OfflineCollectedStar, IntRange{0, 3}, 0);
    // The one number key that may go below zero.
    v.number("MY_GEMS", d.MY_GEMS, kAny);
    v.number("MY_COINS", d.MY_COINS, kCount);
    v.number("MY_XP_LEVEL", d.MY_XP_LEVEL, IntRange{0, GloalConstants::MAX_XP_LEVEL});
    v.number("MY_XP_COUNT", d.MY_XP_COUNT, kCount);
    v.number("MY_CUPS", d.MY_CUPS, kCount);
    // The true marks the player's name, the one text that is cut to the name limit instead of
    // being taken whole.
    v.text("MY_NAME", d.MY_NAME, true);
    v.number("MY_PHOTO_ID", d.MY_PHOTO_ID, IntRange{0, 9});
    v.text("MY_PHOTO_URL", d.MY_PHOTO_URL, false);
    v.number("MY_WINS", d.MY_WINS, kCount);
    v.number("MY_TOTAL_GAMES", d.MY_TOTAL_GAMES, kCount);
    v.number("MY_THREE_SHILD_WIN", d.MY_THREE_SHILD_WIN, kCount);
    v.number("MY_HIGHEST_TROPHY_OR_CUP", d.MY_HIGHEST_TROPHY_OR_CUP, kCount);
    v.number("MY_HIGHEST_LOGIN_STREAK", d.MY_HIGHEST_LOGIN_STREAK, kCount);
    v.number("MY_LOGIN_STREAK_DAY", d.MY_LOGIN_STREAK_DAY, kCount);
    v.number("MY_WIN_STREAK", d.MY_WIN_STREAK, kCount);
    v.number("MY_HIGHEST_WIN_STREAK", d.MY_HIGHEST_WIN_STREAK, kCount);
    v.number("MAX_UNLOCK_LEVEL", d.MAX_UNLOCK_LEVEL, IntRange{1, INT_MAX});
    // Slots count from 0 in the record and from 1 in the keys. The key is a temporary that ends
    // with its statement, so a visitor that wants to keep it must copy it.
    for (int s = 0; s < 4; ++s) {
        std::string n = std::to_string(s + 1);
        v.text(("strRMSStartTimeSlot" + n).c_str(), d.strRMSStartTimeSlot[s], false);
        v.text(("strRMSChestTypeSlot" + n).c_str(), d.strRMSChestTypeSlot[s], false);
        v.text(("strRMSChestStateSlot" + n).c_str(), d.strRMSChestStateSlot[s], false);
    }
    // A loop of its own, because the four gem keys follow all twelve slot texts in the file;
    // merging the loops would change the key order.
    for (int s = 0; s < 4; ++s)
        v.number(("strRMSChestGemSlot" + std::to_string(s + 1)).c_str(), d.strRMSChestGemSlot[s], kCount);
    for (int k = 0; k < 3; ++k) v.deck(("battleDectNo" + std::to_string(k + 1)).c_str(), d.battleDectNo[k]);
}

// The visitor for saving. It takes the same arguments as Reader so that visit fits both, but
// ignores ranges, lengths and the name mark: values are written as they stand.
struct Writer {
    nlohmann::ordered_json& j;
    void flag(const char* k, bool v) { j[k] = v; }
    void number(const char* k, int v, IntRange) { j[k] = v; }
    void text(const char* k, const std::string& v, bool) { j[k] = v; }
    // A list the record lacks is written as null, so its key stays in the file. On reading, null
    // is not an array, so the base list is kept and the key is reported.
    void list(const char* k, const std::optional<std::vector<int>>& v, IntRange, int) {
        j[k] = v ? Json(*v) : Json(nullptr);
    }
    void deck(const char* k, const std::array<int, 8>& v) { j[k] = v; }
};

// Longest text a key may hold; a name or address past this is not something the game wrote.
constexpr size_t kMaxText = 2048;

// What a key that cannot be used falls back to, in the words of the problem lines.
const char* fallbackUsed(SavingData::Base from) {
    switch (from) {
        case SavingData::Base::Backup: return "the backup's value used";
        case SavingData::Base::ThisDevice: return "the value on this device kept";
        default: return "first-run value used";
    }
}
// The plural of fallbackUsed, for lists in which several entries may fall back at once.
const char* baseValues(SavingData::Base from) {
    switch (from) {
        case SavingData::Base::Backup: return "the backup's values";
        case SavingData::Base::ThisDevice: return "the values on this device";
        default: return "the first-run values";
    }
}

std::string listText(const std::array<int, 8>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(v[i]);
    }
    return s + "]";
}

// The visitor for loading. A method that cannot use a value returns without touching its out
// argument, which still holds the base value. Since rec is the very record being filled, the deck
// check sees the found list as already read from this file.
struct Reader {
    const Json& j;
    SavingData::ReadResult& r;
    SavingData::Base from;
    const SavingData& rec;  // the record being filled: a deck is checked against its found list

    // Looks a key up and does the bookkeeping for a missing one. The pointer leads into j, so j
    // must stay unchanged while it is in use.
    const Json* find(const char* k) {
        auto it = j.find(k);
        if (it == j.end()) {
            r.problems.push_back(std::string(k) + ": missing, " + fallbackUsed(from));
            r.missingKeys.push_back(k);
            r.defaulted = true;
            return nullptr;
        }
        // Counted before the type is checked, so a key with an unusable value still counts as
        // present.
        ++r.knownKeys;
        return &*it;
    }
    // For a key that is there but unusable: unlike a missing key it does not go into missingKeys.
    void bad(const char* k, const char* what) {
        r.problems.push_back(std::string(k) + ": " + what + ", " + fallbackUsed(from));
        r.defaulted = true;
    }
    // A JSON number as an int: whole numbers only, saturated to 32 bits.
    static std::optional<int64_t> whole(const Json& e) {
        // Tested first because the library calls unsigned numbers integers too, and reading a huge
        // one as int64_t would turn it negative. 18446744073709551615 becomes 9223372036854775807
        // here, not -1.
        if (e.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(e.get<uint64_t>(), INT64_MAX));
        if (e.is_number_integer()) return e.get<int64_t>();
        if (e.is_number_float()) {
            double d = e.get<double>();
            // 5.0 passes as 5, while 5.5 is refused rather than rounded.
            if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
            // Casting a double beyond the int64_t range is undefined, hence the clamp first: 1e30
            // becomes 9e18, and clampInto then brings that into the range of the key.
            return static_cast<int64_t>(std::clamp(d, -9.0e18, 9.0e18));
        }
        return std::nullopt;
    }
    // Writes the nearest allowed value in either case and returns whether v was already in range.
    // With the range 0 to 12, a v of 15 gives 12 and false.
    bool clampInto(int64_t v, IntRange range, int& out) {
        out = static_cast<int>(std::clamp<int64_t>(v, range.lo, range.hi));
        return out == v;
    }

    // Strict about the type: a 1 or the text "true" is refused and the base value stays.
    void flag(const char* k, bool& out) {
        const Json* e = find(k);
        if (!e) return;
        if (e->is_boolean()) out = e->get<bool>();
        else bad(k, "not true or false");
    }
    // A number out of range is moved to the nearest bound and reported, but does not count as
    // defaulted, since the base is not used. A MY_PHOTO_ID of 12 becomes 9, and a MY_COINS of -5
    // becomes 0.
    void number(const char* k, int& out, IntRange range) {
        const Json* e = find(k);
        if (!e) return;
        auto v = whole(*e);
        if (!v) return bad(k, "not a whole number");
        if (!clampInto(*v, range, out))
            r.problems.push_back(std::string(k) + ": " + std::to_string(*v) + " out of range, kept as " +
                                 std::to_string(out));
    }
    void text(const char* k, std::string& out, bool isName) {
        const Json* e = find(k);
        if (!e) return;
        if (!e->is_string()) return bad(k, "not a text");
        std::string v = e->get<std::string>();
        // Measured in bytes and checked for names too: a text past the limit is given up for the
        // base value, not shortened.
        if (v.size() > kMaxText) return bad(k, "text too long");
        // A cut name is still the player's own, so defaulted stays as it is and namesCut lets a
        // caller tell this mild repair from the others.
        if (isName && GloalConstants::getMaxLimitCharcterLength(v) != v) {
            v = GloalConstants::getMaxLimitCharcterLength(v);
            r.problems.push_back(std::string(k) + ": longer than a name may be, cut");
            ++r.namesCut;
        }
        out = std::move(v);
    }
    // Every entry that can be read is kept (out of range: clamped); an entry that is no whole
    // number, and the entries a short list lacks, take the base list's entry at that place. Only
    // the chest bag drops what is no chest, rather than turning it into one.
    void list(const char* k, std::optional<std::vector<int>>& out, IntRange range, int exactSize) {
        const Json* e = find(k);
        if (!e) return;
        if (!e->is_array()) return bad(k, "not a list");
        const std::vector<int> base = out ? *out : std::vector<int>();
        // The length alone does not single out the bag, as OfflineCollectedStar has no fixed
        // length either. The std::string makes this compare the characters and not two pointers.
        const bool isBag = exactSize == 0 && k == std::string("chestSequence");
        std::vector<int> v;
        int unreadable = 0, clamped = 0, dropped = 0;
        for (const Json& x : *e) {
            auto n = whole(x);
            int value = 0;
            // False both for an unreadable entry and for one out of range; in the second case
            // value already holds the clamped number.
            const bool inRange = n && clampInto(*n, range, value);
            // With the range 0 to 10, a bag of [3, 11, 2] becomes [3, 2]; clamping would have put
            // a chest 10 into it.
            if (isBag && !inRange) {
                ++dropped;
                continue;
            }
            if (!n) {
                ++unreadable;
                // Nothing is dropped from lists that get here, so v.size() is the place of this
                // entry. A base of [5, 6, 7] and a file list of [1, "x", 3] give [1, 6, 3].
                value = v.size() < base.size() ? base[v.size()] : 0;
            } else if (!inRange) {
                ++clamped;
            }
            v.push_back(value);
        }
        std::vector<std::string> what;
        if (unreadable) what.push_back(std::to_string(unreadable) + " entries not whole numbers took " + baseValues(from));
        if (clamped) what.push_back(std::to_string(clamped) + " entries out of range clamped");
        if (dropped) what.push_back(std::to_string(dropped) + " entries that are no chest dropped");
        // Taken before the list is cut or filled, because the messages and the defaulted test
        // below need the length the file had.
        const int size = static_cast<int>(v.size());
        if (exactSize > 0 && size > exactSize) {
            what.push_back("list of " + std::to_string(size) + " cut to " + std::to_string(exactSize));
            v.resize(exactSize);
        } else if (exactSize > 0 && size < exactSize) {
            // Places the file did cover keep their values; only the tail comes from the base, or
            // is 0 where the base ends too.
            for (int i = size; i < exactSize; ++i) v.push_back(i < static_cast<int>(base.size()) ? base[i] : 0);
            what.push_back("list of " + std::to_string(size) + " filled up to " + std::to_string(exactSize) +
                           " from " + baseValues(from));
        }
        // Clamping, dropping and cutting do not count as defaulted, because they bring in no base
        // value.
        if (unreadable || (exactSize > 0 && size < exactSize)) r.defaulted = true;
        // All repairs of one list are joined into a single line, so problems keeps one line per
        // key.
        if (!what.empty()) {
            std::string line = std::string(k) + ": repaired:";
            for (size_t i = 0; i < what.size(); ++i) line += (i ? ", " : " ") + what[i];
            r.problems.push_back(line);
        }
        out = std::move(v);
    }
    // A deck that needs repair (not eight card kinds, or a kind twice) keeps each kind once, and
    // only kinds the player has found: the rest become empty slots for the deck screen to fill.
    void deck(const char* k, std::array<int, 8>& out) {
        const Json* e = find(k);
        if (!e) return;
        if (!e->is_array()) return bad(k, "not a list");
        std::array<int, 8> d;
        // -1 is an empty slot, so a list shorter than eight leaves its last slots empty.
        d.fill(-1);
        // A longer list counts as damaged too; its entries past the eighth are not read.
        bool repaired = e->size() != 8;
        for (size_t i = 0; i < e->size() && i < 8; ++i) {
            auto n = whole((*e)[i]);
            // The empty check has to come first, as n is dereferenced after it. clampInto has by
            // then written the nearest bound into d[i], which would be some other card, so the
            // slot is emptied instead.
            if (!n || !clampInto(*n, IntRange{-1, ENEMY_TYPE_COUNT - 1}, d[i]) || (n && *n != d[i])) {
                d[i] = -1;
                repaired = true;
            }
        }
        // Looks for a kind that already stands in an earlier slot. Empty slots are left out, since
        // a deck may have several of them.
        for (size_t i = 0; i < 8; ++i)
            if (d[i] > 0 && std::find(d.begin(), d.begin() + static_cast<long>(i), d[i]) != d.begin() + static_cast<long>(i))
                repaired = true;
        // A deck that needs no repair is stored as read, without a look at the found list. A
        // repair uses the file's own entries and not the base deck, so defaulted is not set.
        if (repaired) {
            const auto& found = rec.enemyCardFoundAndNotFound;
            // Kinds run from 0 to ENEMY_TYPE_COUNT - 1, so leaving out three at the end makes
            // ENEMY_TYPE_COUNT - 4 the highest card.
            const int lastCard = ENEMY_TYPE_COUNT - 4;  // the last three kinds are never cards
            for (size_t i = 0; i < 8; ++i) {
                const int kind = d[i];
                // Searches the slots before this one, already mended, so the first copy of a kind
                // stays. If 3 is found and 7 is not, a deck starting 3, 3, 7 then starts 3, -1,
                // -1.
                const bool twice = std::find(d.begin(), d.begin() + static_cast<long>(i), kind) != d.begin() + static_cast<long>(i);
                // The lower bound also keeps an empty slot's -1 from being used as an index. With
                // no found list in the record, each kind from 1 to lastCard passes.
                const bool owned = kind >= 1 && kind <= lastCard &&
                                   (!found || (kind < static_cast<int>(found->size()) && (*found)[kind] != 0));
                if (twice || !owned) d[i] = -1;
            }
            r.problems.push_back(std::string(k) + ": not eight card kinds, repaired to " + listText(d) +
                                 " (each found kind once)");
        }
        out = d;
    }
};

// Gives loops access to state that is kept in one named variable per slot. The tables hold
// pointers, so a write through them lands in the game state; which is 0 for start times, 1 for
// chest types, and anything else means chest states.
std::string* const* slotStrings(int which) {
    static std::string* start[4] = {&GloalConstants::strRMSStartTimeSlot1, &GloalConstants::strRMSStartTimeSlot2,
                                    &GloalConstants::strRMSStartTimeSlot3, &GloalConstants::strRMSStartTimeSlot4};
    static std::string* type[4] = {&GloalConstants::strRMSChestTypeSlot1, &GloalConstants::strRMSChestTypeSlot2,
                                   &GloalConstants::strRMSChestTypeSlot3, &GloalConstants::strRMSChestTypeSlot4};
    static std::string* state[4] = {&GloalConstants::strRMSChestStateSlot1, &GloalConstants::strRMSChestStateSlot2,
                                    &GloalConstants::strRMSChestStateSlot3, &GloalConstants::strRMSChestStateSlot4};
    return which == 0 ? start : which == 1 ? type : state;
}
int* const* slotGems() {
    static int* gems[4] = {&GloalConstants::strRMSChestGemSlot1, &GloalConstants::strRMSChestGemSlot2,
                           &GloalConstants::strRMSChestGemSlot3, &GloalConstants::strRMSChestGemSlot4};
    return gems;
}
std::array<int, 8>* const* decks() {
    static std::array<int, 8>* d[3] = {&GloalConstants::battleDectNo1, &GloalConstants::battleDectNo2,
                                       &GloalConstants::battleDectNo3};
    return d;
}

}  // namespace

// The member initialiser leaves zeros in the decks, but an empty slot is -1.
SavingData::SavingData() {
    for (auto& d : battleDectNo) d.fill(-1);
}

// Builds on the record defaults, such as 100 coins and 100 cups, and sets what differs for a new
// player. All five lists are filled, so a Parse based on this record has lists to fall back on.
SavingData SavingData::FirstRun(const GloalConstants& lists) {
    SavingData d;
    d.MY_GEMS = 10;  // a new player's gems; the record default of 0 only ever meant "key missing"
    d.cardCollectedCount = lists.cardCollectedCount;
    d.upgradeLavels = lists.upgradeLavels;
    d.enemyCardFoundAndNotFound = lists.enemyCardFoundAndNotFound;
    d.chestSequence = lists.chestSequence;
    d.OfflineCollectedStar = lists.OfflineCollectedStar;
    return d;
}

namespace {

// Each record field beside the place in the game state it comes from and goes back to.
template <class F>
void pairWithState(SavingData& d, GloalConstants& gc, F&& f) {
    using G = GloalConstants;
    // Every call passes the record's field first and the state's second; the direction of the copy
    // is up to f. A field listed in visit but not here would be written to the file without ever
    // reaching the game.
    f(d.IS_FTUE_ON, G::IS_FTUE_ON);
    f(d.IS_FTUE_ON_MENU, G::IS_FTUE_ON_MENU);
    f(d.IS_FTUE_ON_MENU_BATTLE, G::IS_FTUE_ON_MENU_BATTLE);
    f(d.IS_FTUE_ON_ONLINE_BUTTON, G::IS_FTUE_ON_ONLINE_BUTTON);
    f(d.IS_FTUE_ON_MENU_CARD_CHANGE, G::IS_FTUE_ON_MENU_CARD_CHANGE);
    f(d.IS_CHEST_OPEN_FROM_OFFLINE_WIN, MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN);
    f(d.IsGoogleRewardGiven, G::IsGoogleRewardGiven);
    f(d.IsFacebookRewardGiven, G::IsFacebookRewardGiven);
    // The five lists belong to the gc instance, while the other fields are static members.
    f(d.cardCollectedCount, gc.cardCollectedCount);
    f(d.upgradeLavels, gc.upgradeLavels);
    f(d.enemyCardFoundAndNotFound, gc.enemyCardFoundAndNotFound);
    f(d.chestSequence, gc.chestSequence);
    f(d.OfflineCollectedStar, gc.OfflineCollectedStar);
    f(d.MY_GEMS, G::MY_GEMS);
    f(d.MY_COINS, G::MY_COINS);
    f(d.MY_XP_LEVEL, G::MY_XP_LEVEL);
    f(d.MY_XP_COUNT, G::MY_XP_COUNT);
    f(d.MY_CUPS, G::MY_CUPS);
    f(d.MY_NAME, G::MY_NAME);
    f(d.MY_PHOTO_ID, G::MY_PHOTO_ID);
    f(d.MY_PHOTO_URL, G::MY_PHOTO_URL);
    f(d.MY_WINS, G::MY_WINS);
    f(d.MY_TOTAL_GAMES, G::MY_TOTAL_GAMES);
    f(d.MY_THREE_SHILD_WIN, G::MY_THREE_SHILD_WIN);
    f(d.MY_HIGHEST_TROPHY_OR_CUP, G::MY_HIGHEST_TROPHY_OR_CUP);
    f(d.MY_HIGHEST_LOGIN_STREAK, G::MY_HIGHEST_LOGIN_STREAK);
    f(d.MY_LOGIN_STREAK_DAY, G::MY_LOGIN_STREAK_DAY);
    f(d.MY_WIN_STREAK, G::MY_WIN_STREAK);
    f(d.MY_HIGHEST_WIN_STREAK, G::MY_HIGHEST_WIN_STREAK);
    f(d.MAX_UNLOCK_LEVEL, OfflineLevels::MAX_UNLOCK_LEVEL);
    for (int s = 0; s < 4; ++s) {
        f(d.strRMSStartTimeSlot[s], *slotStrings(0)[s]);
        f(d.strRMSChestTypeSlot[s], *slotStrings(1)[s]);
        f(d.strRMSChestStateSlot[s], *slotStrings(2)[s]);
        f(d.strRMSChestGemSlot[s], *slotGems()[s]);
    }
    for (int k = 0; k < 3; ++k) f(d.battleDectNo[k], *decks()[k]);
}

// Matches std::string exactly, so a state text that must first be tested for a value counts as not
// text and takes the second branch in FromState.
template <class T>
constexpr bool isText = std::is_same_v<T, std::string>;

}  // namespace

SavingData SavingData::FromState(const GloalConstants& gc) {
    SavingData d;
    // The cast is there because pairWithState serves both directions and takes a mutable state.
    // The function passed in sees the state as const, so gc is only read.
    pairWithState(d, const_cast<GloalConstants&>(gc), [](auto& rec, const auto& state) {
        using R = std::decay_t<decltype(rec)>;
        using S = std::decay_t<decltype(state)>;
        // Texts are made valid UTF-8 here, so the writer never meets a broken one.
        if constexpr (isText<R> && isText<S>) rec = GloalConstants::MakeValidUtf8(state);
        else if constexpr (isText<R>) rec = state ? GloalConstants::MakeValidUtf8(*state) : std::string();
        else rec = state;
    });
    return d;
}

// The reverse of FromState, with the record as the side that is only read in spite of the cast.
void SavingData::ApplyToState(GloalConstants& gc) const {
    pairWithState(const_cast<SavingData&>(*this), gc, [](const auto& rec, auto& state) {
        using R = std::decay_t<decltype(rec)>;
        if constexpr (std::is_same_v<R, std::optional<std::vector<int>>>) {
            if (rec) state = *rec;  // a list the record lacks keeps the starting list
        } else {
            state = rec;
        }
    });
    // Runs last, so that it works on the complete loaded state and not on a mix of old and new
    // fields.
    gc.SanitiseLoadedState();
}

std::string SavingData::ToJson() const {
    // The ordered kind keeps keys as they were inserted, which is what makes visit the file order;
    // plain Json would sort them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Writer w{j};
    visit(*this, w);
    // Every text was made valid on the way in; replacing is the last guard, never a throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads raw over a copy of base and reports what it had to mend. Text that is no JSON object
// yields no record at all, so a caller must test record before using it. Keys that visit does not
// name are ignored without a report.
SavingData::ReadResult SavingData::Parse(const std::string& raw, const SavingData& base, Base from) {
    ReadResult r;
    // Broken UTF-8 (a name cut mid-character by an older build) would fail the whole parse; only
    // texts can hold such bytes, so mending them keeps every other value.
    std::string text = GloalConstants::MakeValidUtf8(raw);
    if (text != raw) r.problems.push_back("invalid UTF-8 replaced");
    // The false turns exceptions off: a syntax error gives a discarded value, which is tested
    // next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        r.problems.push_back(j.is_discarded() ? "not JSON (empty or cut short)" : "not one JSON object");
        // Leaves defaulted false and knownKeys at 0, so those two alone do not reveal that the
        // read failed.
        return r;
    }
    SavingData d = base;
    // The reader gets d as its rec while visit fills that same d, which is how the decks come to
    // be checked against the list just read.
    Reader reader{j, r, from, d};
    visit(d, reader);
    r.record = std::move(d);
    return r;
}
