#pragma once
// The saved-game file "pathSavingData.JSON" in the data directory: written atomically (temporary
// file, flush, rename, previous copy kept as .bak), read once per run with recovery: a file that
// cannot be used is kept aside under a new name, the backup is tried, and missing keys take their
// first-run values one by one; a name that is only too long is cut and the file stays where it is.
// Nothing here ever throws into game code. It knows the record and the file only: the game data
// builds the record and queues the cloud copy.
#include <functional>
#include <optional>
#include <string>

#include "core/SavingData.h"

// What one read of the saved game found.
struct SaveGameLoaded {
    std::optional<SavingData> record;  // none: start as a first run
    std::string source;                // "file", "backup" or "" (first run)
    bool repaired = false;             // the record is not exactly what a file held
};

class SaveGame {
public:
    static constexpr const char* FileName = "pathSavingData.JSON";
    static constexpr size_t MaxFileBytes = 1u << 20;

    // Reads the file (or its backup) against the first-run values `base`; logs what it had to do.
    static SaveGameLoaded Read(const SavingData& base);

    // Writes the record; refused (false, logged) until the saved game has been applied.
    static bool Write(const SavingData& record);
    static bool WriteText(const std::string& text);

    // Before a cloud copy replaces the game, this device's game is kept beside the backup as
    // NAME.before-cloud-N, a name no later save writes over. Returns that name ("" on failure).
    static std::string KeepBeforeCloud(const SavingData& local);

    // Whether the record differs from what was last written and no failed write waits for its
    // retry, RetryDelaySeconds after the failure.
    static bool NeedsWrite(const SavingData& record);
    static constexpr double RetryDelaySeconds = 5.0;

    // A state that is first-run or default-filled must not replace the cloud copy: uploads wait
    // until a cloud copy has been applied or the server client reports that there is none.
    static bool CloudUploadHeld;
    static void ReleaseCloudUpload() { CloudUploadHeld = false; }
    // Whether the player is signed in (the sign-in service sets this; signed out until then).
    static std::function<bool()> IsSignedIn;
    // Store requests the game data handed to the server client (tests look at them).
    static int CloudUploadsQueued;

    // Nothing is written before the saved game has been read and applied: a write then would put
    // process-start values over the player's file.
    static void MarkStateReady() { stateReady_ = true; }
    static bool StateReady() { return stateReady_; }
    // The record equals what is on disk now (after a clean read), so there is nothing to save.
    static void MarkInSync(const SavingData& record) { lastWritten_ = record; }

    // Tests: forget what was written and the hold.
    static void Reset();

private:
    static std::optional<SavingData> lastWritten_;
    static double nextRetryAt_;
    static bool stateReady_;
};
