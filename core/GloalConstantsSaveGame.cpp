// The game data's side of the saved game: writing it (file, then cloud copy), its text, applying a
// record or a first run, and a copy fetched from the server.
#include "core/GloalConstants.h"

#include <algorithm>

#include "cards/DailyRewardWindow.h"
#include "cards/MenuCardSelection.h"
#include "core/SaveGame.h"
#include "core/MenuGlobal.h"
#include "core/Util.h"
#include "menus/MenuBattle.h"
#include "menus/TopBarRefresh.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "services/HttpRequestHandler.h"

bool GloalConstants::SavingData() {
    if (instance) return writeRecord(::SavingData::FromState(*instance));
    ++SaveCount;
    SaveDirty = true;
    engine::log::warning("saved game: no game-data object, nothing written");
    return false;
}

bool GloalConstants::SaveIfChanged() {
    if (!instance) return false;
    ::SavingData record = ::SavingData::FromState(*instance);
    return SaveGame::NeedsWrite(record) && writeRecord(record);
}

bool GloalConstants::writeRecord(const ::SavingData& record) {
    ++SaveCount;
    SaveDirty = true;
    bool ok = false;
    try {
        ok = SaveWriter ? SaveWriter(record) : SaveGame::Write(record);
    } catch (const std::exception& e) {
        engine::log::error(std::string("saving the game failed: ") + e.what());
    } catch (...) {
        engine::log::error("saving the game failed");
    }
    if (!ok) return false;
    SaveDirty = false;
    queueCloudCopy();
    return true;
}

void GloalConstants::queueCloudCopy() {
    if (SaveGame::CloudUploadHeld || !GoogleEnable || !HttpRequestHandler::Instance) return;
    if (!SaveGame::IsSignedIn || !SaveGame::IsSignedIn()) return;
    HttpRequestHandler::Instance->addHttpRequest(HTTP_STATE::STORE_DATA_API);
    HttpRequestHandler::Instance->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GAMEDATA);
    ++SaveGame::CloudUploadsQueued;
}

std::string GloalConstants::getJSonString() {
    return instance ? ::SavingData::FromState(*instance).ToJson() : std::string();
}

SaveGameLoaded GloalConstants::RetriveFromJSON() {
    Init();
    return SaveGame::Read(::SavingData::FirstRun(*this));
}

void GloalConstants::SetGameData(const std::optional<::SavingData>& record) {
    if (record) {
        IS_FTUE_ON = record->IS_FTUE_ON;
        if (!IS_FTUE_ON && !engine::Prefs::hasKey("StateMenuLogin")) {
            StartDailyRewardWindow();
            engine::Prefs::setInt("StateMenuLogin", 1);
        }
        record->ApplyToState(*this);
    } else {
        MY_PHOTO_ID = Util::getRandom(1, 9);
    }
    MenuGlobal::GenrateAllCards();
    SaveGame::MarkStateReady();
    if (!record) SavingData();
    CalculateFoundCard();
}

// Why a fetched copy cannot replace this device's game, or "" when it can. The copy was chosen as
// being ahead of this device, so it must say so itself, and hold nothing the game never writes:
// anything else is refused whole rather than applied in parts.
static std::string cloudCopyFault(const ::SavingData::ReadResult& r) {
    const auto& rec = *r.record;
    const auto& missing = r.missingKeys;
    if (std::find(missing.begin(), missing.end(), "MY_XP_LEVEL") != missing.end())
        return "it holds no XP level to show it is ahead";
    const int level = std::max(rec.MY_XP_LEVEL, 1), local = GloalConstants::GetMyXpLevel();
    if (level < local)
        return "its XP level " + std::to_string(level) + " is below this device's " + std::to_string(local);
    if (rec.MY_GEMS < 0) return "its gems are negative";
    // Keys it lacks keep this device's values and a name too long is cut; every other problem
    // (a negative or out-of-range value, a list of the wrong length) is damage.
    if (r.problems.size() > missing.size() + static_cast<size_t>(r.namesCut)) {
        for (const auto& p : r.problems)
            if (p.find(": missing, ") == std::string::npos && p.find("longer than a name may be") == std::string::npos)
                return p;
    }
    return "";
}

bool GloalConstants::setJSonString(const std::string& json) {
    auto fail = [](const std::string& why) {
        engine::log::error("cloud copy refused, the game on this device kept: " + why);
        GoogleAutoGameStartEnable = false;
        if (OnCloudCopyApplied) OnCloudCopyApplied(false);
        return false;
    };
    if (!instance) return fail("no game-data object");
    const ::SavingData local = ::SavingData::FromState(*instance);
    // Keys the copy lacks keep what the player has here.
    auto r = ::SavingData::Parse(json, local, ::SavingData::Base::ThisDevice);
    if (!r.record) return fail(r.problems.empty() ? "unreadable" : r.problems.back());
    if (r.knownKeys == 0) return fail("holds none of the saved-game keys");
    for (const auto& p : r.problems) engine::log::warning("cloud copy: " + p);
    if (std::string why = cloudCopyFault(r); !why.empty()) return fail(why);
    // Nothing of this device's game is lost for good, whatever the copy turns out to be.
    if (SaveGame::KeepBeforeCloud(local).empty()) return fail("this device's game could not be kept aside");
    instance->SetGameData(r.record);
    Log("Fetched User Start Game     ----");
    ResetGame();
    GoogleAutoGameStartEnable = false;
    SaveGame::ReleaseCloudUpload();
    // Written here at once, so a kill before the next save cannot bring the old local state back.
    SavingData();
    if (OnCloudCopyApplied) OnCloudCopyApplied(true);
    return true;
}

void GloalConstants::ResetGame() {
    RedrawTopBar();
    // A copy with more campaign levels may unlock online play.
    if (MenuBattle* battle = MenuBattle::instance.get()) battle->CheckForOnlineButton();
    MenuCardSelection::setBattleDeckActiveIndex();
}
