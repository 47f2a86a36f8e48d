#pragma once
// The login identity record "PlayerProfile.txt": who the player is to the game server and the
// sign-in service. Stored as a small JSON object of exactly its nine fields, written atomically and
// user-only; the reader takes that record and nothing else (no general deserialiser: the file
// decides no types, only nine values of fixed types and bounded length).
#include <memory>
#include <optional>
#include <string>

class PlayerProfile {
public:
    static constexpr const char* FileName = "PlayerProfile.txt";
    // Room for the five texts at MaxTextBytes even when every byte is written escaped.
    static constexpr size_t MaxFileBytes = 16384;
    static constexpr size_t MaxTextBytes = 256;

    std::string fbid;
    std::string google_id;
    std::string googleProfileName;
    std::string userid = "-1";
    std::string mode = "Guest";
    int xpLevel = 0;
    int xpcount = 0;
    int offlineLevelCount = 0;
    int dataGlobalVersion = 0;

    static std::unique_ptr<PlayerProfile> instance;
    static std::string fileName;

    // Loads on first use; later calls return the same record without reading again.
    static PlayerProfile* getInstance();
    static void loadData();
    // Writes the whole record; false (logged) when the file cannot be written.
    bool saveData() const;
    // A server user id is known: not empty and not "-1".
    bool isUserPresent() const;

    const std::string& Fbid() const { return fbid; }
    void Fbid(const std::string& v) { fbid = v; }
    const std::string& Google_id() const { return google_id; }
    void Google_id(const std::string& v) { google_id = v; }
    const std::string& GoogleProfileName() const { return googleProfileName; }
    void GoogleProfileName(const std::string& v) { googleProfileName = v; }
    const std::string& UserID() const { return userid; }
    void UserID(const std::string& v) { userid = v; }
    const std::string& Mode() const { return mode; }
    void Mode(const std::string& v) { mode = v; }
    int XpLevel() const { return xpLevel; }
    void XpLevel(int v) { xpLevel = v; }
    int XpCount() const { return xpcount; }
    void XpCount(int v) { xpcount = v; }
    int OfflineLevelCount() const { return offlineLevelCount; }
    void OfflineLevelCount(int v) { offlineLevelCount = v; }
    int DataGlobalVersion() const { return dataGlobalVersion; }
    void DataGlobalVersion(int v) { dataGlobalVersion = v; }

    // Texts past MaxTextBytes are cut (never inside a character), so every file written reads back.
    std::string ToText() const;
    // Exactly the nine fields with their types, texts valid UTF-8 of at most MaxTextBytes; else none.
    static std::optional<PlayerProfile> FromText(const std::string& text, std::string* why = nullptr);

    bool operator==(const PlayerProfile&) const = default;

    // Tests: forget the loaded record.
    static void Unload();
};
