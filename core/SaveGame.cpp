/*
 * Loads the saved game through a series of fallbacks and guards later writes. Read tries the main
 * file, then the main file with its gaps filled from the backup, then the backup alone, and
 * otherwise returns no record. Write stays refused until MarkStateReady has been called, and
 * lastWritten_ lets NeedsWrite skip unchanged records. When a loaded state contains filled-in
 * defaults, CloudUploadHeld is raised so that callers can hold back uploads.
 */
#include "core/SaveGame.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

bool SaveGame::CloudUploadHeld = false;
std::function<bool()> SaveGame::IsSignedIn;
int SaveGame::CloudUploadsQueued = 0;
std::optional<SavingData> SaveGame::lastWritten_;
double SaveGame::nextRetryAt_ = 0;
bool SaveGame::stateReady_ = false;

namespace {

std::string backupName() { return std::string(SaveGame::FileName) + ".bak"; }

void logProblems(const std::string& name, const SavingData::ReadResult& r) {
    for (const auto& p : r.problems) engine::log::warning("saved game " + name + ": " + p);
}

// Parses one file; logs each problem unless told not to. None when it cannot be used at all.
SavingData::ReadResult readOne(const std::string& name, const SavingData& base, bool log = true) {
    SavingData::ReadResult r;
    auto text = engine::Files::read(name, SaveGame::MaxFileBytes);
    if (!text) {
        r.problems.push_back("cannot be read (or larger than 1 MiB)");
    } else {
        r = SavingData::Parse(*text, base);
        // An object with none of the known keys would otherwise pass as a record made purely of
        // base values and hide a usable backup.
        if (r.record && r.knownKeys == 0) {
            r.record.reset();
            r.problems.push_back("holds none of the saved-game keys");
        }
    }
    if (log) logProblems(name, r);
    return r;
}

void keepAside(const std::string& name) {
    // An empty name from moveAside means the move failed; this is logged and loading goes on.
    std::string kept = engine::Files::moveAside(name);
    if (kept.empty()) engine::log::error("saved game: could not keep " + name + " aside");
    else engine::log::warning("saved game: kept the unusable " + name + " as " + kept);
}

}  // namespace

SaveGameLoaded SaveGame::Read(const SavingData& base) {
    SaveGameLoaded out;
    const std::string main = FileName, bak = backupName();
    bool mainExists = engine::Files::exists(main);
    if (mainExists) {
        // Logged once it is known where the values the file lacks come from.
        auto r = readOne(main, base, false);
        if (r.record && r.problems.empty()) {
            out.record = std::move(r.record);
            out.source = "file";
            return out;
        }
        // Equal counts mean that each problem is a cut name: one problem and one cut pass here,
        // while two problems and one cut go on to the fuller repair.
        if (r.record && r.problems.size() == static_cast<size_t>(r.namesCut)) {
            logProblems(main, r);
            // Only a name too long: the file is sound, and is written back with the cut name.
            out.record = std::move(r.record);
            out.source = "file";
            out.repaired = true;
            return out;
        }
        bool fromBackup = false;
        if (r.record && r.defaulted) {
            // Keys the file lacks are better taken from the backup (the same player one save earlier)
            // than from first-run values, which the next saves would also copy over that backup.
            auto bakText = engine::Files::read(bak, MaxFileBytes);
            auto b = bakText ? SavingData::Parse(*bakText, base) : SavingData::ReadResult{};
            // The main file is parsed a second time with the backup's record as its base, so its
            // own good values win and only the gaps take the backup's. A backup with problems of
            // its own is not used for this.
            auto mainText = engine::Files::read(main, MaxFileBytes);
            if (b.record && b.problems.empty() && mainText) {
                auto again = SavingData::Parse(*mainText, *b.record, SavingData::Base::Backup);
                logProblems(main, again);
                r.record = std::move(again.record);
                fromBackup = true;
                engine::log::warning("saved game: keys " + main + " lacked or could not use were taken from the backup " + bak);
            }
        }
        // The merged parse has already logged its problems, so the first parse's list is logged
        // only when no merge took place.
        if (!fromBackup) logProblems(main, r);
        // Whatever was wrong, the file as found stays on disk under a new name.
        keepAside(main);
        if (r.record) {
            out.record = std::move(r.record);
            out.source = "file";
            out.repaired = true;
            // r.defaulted still describes the first parse, so a record completed from the backup
            // holds the upload as well.
            if (r.defaulted) CloudUploadHeld = true;
            engine::log::warning("saved game: loaded with the repairs above");
            return out;
        }
    } else {
        engine::log::info("======= " + std::string("Could not find file ") + engine::Files::pathOf(main));
    }
    // Reached when the main file is absent or gave no record; a partly defaulted backup is still
    // accepted, with the upload held.
    if (engine::Files::exists(bak)) {
        auto r = readOne(bak, base);
        if (r.record) {
            engine::log::warning("saved game: restored from the backup " + bak);
            out.record = std::move(r.record);
            out.source = "backup";
            out.repaired = true;
            if (r.defaulted) CloudUploadHeld = true;
            return out;
        }
        keepAside(bak);
    }
    if (mainExists) {
        // Progress existed but nothing of it could be read: start fresh, but never upload that.
        CloudUploadHeld = true;
        engine::log::error("saved game: no usable copy; starting from first-run values");
    }
    // An empty record with an empty source tells the caller to start as a first run.
    return out;
}

std::string SaveGame::KeepBeforeCloud(const SavingData& local) {
    for (int i = 1; i < 1000; ++i) {
        std::string name = std::string(FileName) + ".before-cloud-" + std::to_string(i);
        // Taken numbers are skipped, so with copies 1 and 2 on disk the new one becomes 3. A
        // failed write ends the search instead of trying further numbers.
        if (engine::Files::exists(name)) continue;
        if (!engine::Files::writeFileAtomic(engine::Files::pathOf(name), local.ToJson(), false)) break;
        engine::log::info("saved game: this device's game kept as " + name + " before the cloud copy replaces it");
        return name;
    }
    engine::log::error("saved game: could not keep this device's game aside");
    return "";
}

// The bare write: the ready check, the retry delay and the lastWritten_ bookkeeping belong to
// Write.
bool SaveGame::WriteText(const std::string& text) { return engine::Files::writeAtomic(FileName, text); }

bool SaveGame::Write(const SavingData& record) {
    if (!stateReady_) {
        engine::log::warning("saved game: not loaded yet, nothing written");
        return false;
    }
    if (!WriteText(record.ToJson())) {
        // lastWritten_ is left alone on failure, so the record still counts as changed. A failure
        // at 12.0 s makes NeedsWrite answer false until 17.0 s; Write itself does not check the
        // delay.
        nextRetryAt_ = engine::Time::realtimeSinceStartup() + RetryDelaySeconds;
        engine::log::error("saved game: writing " + std::string(FileName) + " failed; will retry");
        return false;
    }
    nextRetryAt_ = 0;
    lastWritten_ = record;
    return true;
}

bool SaveGame::NeedsWrite(const SavingData& record) {
    // Before a first write or MarkInSync there is nothing to compare with, so the record counts as
    // changed.
    if (lastWritten_ && record == *lastWritten_) return false;
    return engine::Time::realtimeSinceStartup() >= nextRetryAt_;
}

void SaveGame::Reset() {
    // Writes are refused again from here until MarkStateReady is called.
    stateReady_ = false;
    lastWritten_.reset();
    nextRetryAt_ = 0;
    CloudUploadHeld = false;
    CloudUploadsQueued = 0;
    IsSignedIn = nullptr;
}
