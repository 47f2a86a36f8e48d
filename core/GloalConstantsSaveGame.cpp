// The game data's side of the saved game: writing it (file, then cloud copy), its text, applying a
// record or a first run, and a copy fetched from the server.
#include "core/GloalConstants.h"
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

bool GloalConstants::setJSonString(const std::string& json) {
    auto fail = [](const std::string& why) {
        engine::log::error("cloud copy not applied: " + why);
        GoogleAutoGameStartEnable = false;
        if (OnCloudCopyApplied) OnCloudCopyApplied(false);
        return false;
    };
    if (!instance) return fail("no game-data object");
    // Keys the copy lacks keep what the player has here.
    auto r = ::SavingData::Parse(json, ::SavingData::FromState(*instance));
    if (!r.record) return fail(r.problems.empty() ? "unreadable" : r.problems.back());
    if (r.knownKeys == 0) return fail("holds none of the saved-game keys");
    for (const auto& p : r.problems) engine::log::warning("cloud copy: " + p);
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
