/*
 * Runs the matchmaking screen from the first search frame to the opponent's card. On start it
 * resets the card to its unknown look, hands the launcher to LoadingScene and counts down an
 * estimate. A match arrives through MatchFound, or through Found, which makes up an opponent
 * first; both end in one coroutine that stores the opponent in PlayerProfileManager, waits for a
 * photo if one must be fetched, and then swaps the searching look for the found one. Later steps
 * read name, cups and photo back from that manager, so it has to be filled first.
 */
#include "net/MenuSearchingTarvoent.h"

#include <cmath>
#include <cstdio>

#include "cards/BattleDeck.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/MenuGlobal.h"
#include "core/PlayerProfileManager.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "net/MatchSummary.h"
#include "net/MenuPlayWithFriend.h"
#include "net/PhotonLauncher.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/http/Http.h"
#include "platform/input/Input.h"
#include "platform/render/PictureImport.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(MenuSearchingTarvoent);

namespace {
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->setText(s);
}
// Where there is no photo, the first letter of the name stands in the frame.
std::string initialOf(const std::string& name) {
    if (name.empty()) return "?";
    size_t n = 1;
    unsigned char c = static_cast<unsigned char>(name[0]);
    // The first UTF-8 byte tells how many bytes the letter takes: "É" begins with 0xC3, so two
    // bytes are kept and the letter is not cut in half.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // A name cut off inside its first letter has fewer bytes than announced, so the count is
    // capped at its size.
    return name.substr(0, std::min(n, name.size()));
}
}  // namespace

void MenuSearchingTarvoent::fields(engine::Fields& f) {
    f("photonLauncher", photonLauncher);
    f("imgHeroPhoto", imgHeroPhoto);
    f("imgEnemyPhotoFound", imgEnemyPhotoFound);
    f("objScrollSearch", objScrollSearch);
    f("txtNameHero", txtNameHero);
    f("txtNameEnemy", txtNameEnemy);
    f("txtHeroCups", txtHeroCups);
    f("txtEnemyCups", txtEnemyCups);
    f("objSerchingText", objSerchingText);
    f("objMatchFoundText", objMatchFoundText);
    f("particleEffctStarBlast", particleEffctStarBlast);
    f("objButtonCancel", objButtonCancel);
    f("cardsImg", cardsImg);
    f("txtEstimateTime", txtEstimateTime);
    f("pnlPlayWithFriend", pnlPlayWithFriend);
    f("txtCode", txtCode);
    f("loadingScene", loadingScene);
    f("TxtSearching", TxtSearching);
    f("TxtForTarvoent", TxtForTarvoent);
    f("TxtMatch", TxtMatch);
    f("txtRoomCode", txtRoomCode);
    f("txtConnectFriendRoom", txtConnectFriendRoom);
    f("txtOnlineBattleDeck", txtOnlineBattleDeck);
    f("menuRoomFull", menuRoomFull);
}

void MenuSearchingTarvoent::awake() { instance = this; }

void MenuSearchingTarvoent::onDestroy() {
    // A newer screen may have registered itself already; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void MenuSearchingTarvoent::SetTxtLAll() {
    using S = StringConstants;
    // These two get only a font, as their text is a running number or a room code written
    // elsewhere.
    S::SetFont(txtEstimateTime);
    S::SetFont(txtCode);
    S::SetText(TxtSearching.get(), S::Searching);
    S::SetText(TxtForTarvoent.get(), S::For_Opponent);
    S::SetText(TxtMatch.get(), S::Match_Found);
    S::SetText(txtRoomCode.get(), S::Room_Code);
    S::SetText(txtConnectFriendRoom.get(), S::Connect_friends_with_room_code);
    S::SetText(txtOnlineBattleDeck.get(), S::ONLINE_BATTLE_DECK);
}

void MenuSearchingTarvoent::start() {
    PhotonLauncher::nowGameConnected = false;
    SetTxtLAll();
    // Only the side that created the room sees the code panel. The joining side gets the typed
    // code written to the label, but the panel stays hidden.
    if (LoadingScene::IS_PLAY_WITH_FREIND) {
        if (MenuPlayWithFriend::IS_CREATE_ROOM) {
            show(pnlPlayWithFriend, true);
            setText(txtCode, std::to_string(GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE));
        } else {
            show(pnlPlayWithFriend, false);
            setText(txtCode, MenuPlayWithFriend::STR_JOIN_ROOM_CODE);
        }
    } else {
        show(pnlPlayWithFriend, false);
    }
    timeEstimate = GloalConstants::OPPONENT_SEARCHING_TIME;
    // Drops the photo of an earlier opponent, so that it cannot turn up on this match's card.
    GloalConstants::resetOpponentProfilePhoto();

    // From here the card is put into its searching state, the reverse of what MatchFoundSequence
    // shows at its end.
    show(objScrollSearch, true);
    show(objSerchingText, true);
    show(imgEnemyPhotoFound, false);
    show(objMatchFoundText, false);
    show(particleEffctStarBlast, false);
    setText(txtNameEnemy, "???");
    setText(txtEnemyCups, "?");
    setText(txtNameHero, GloalConstants::getMyName());
    setText(txtHeroCups, std::to_string(GloalConstants::getMyCups()));
    // The manager's copy of the own photo is renewed first, since showPhoto on the next line reads
    // it from there.
    if (GloalConstants::instance) PlayerProfileManager::PlayerPhoto(GloalConstants::instance->GetMyPhoto());
    showPhoto(imgHeroPhoto.get(), PlayerProfileManager::PlayerPhoto(), GloalConstants::getMyName());
    show(objButtonCancel, true);
    MatchSummary::Set("own", OnlinePlayerData::Own().toJson());

    // Drawn before Loading starts the launcher, so the static already holds this search's value
    // and not the last one's.
    randomBaotTime = engine::Random::range(GloalConstants::OPPONENT_BOAT_TIME_MIN, GloalConstants::OPPONENT_BOAT_TIME_MAX);
    LoadingScene::Loading(photonLauncher.get());
    SoundManager::Play(SOUND::SEARCH_PLAYER_LOOP);
    showDeck();
    startCoroutine(WaitEstimateTime());
}

void MenuSearchingTarvoent::showDeck() {
    const auto deck = BattleDeck::FilledActiveBattleDeck();
    // Stops at the shorter of the two lists, so a deck and a row of pictures of different lengths
    // do no harm.
    for (size_t i = 0; i < cardsImg.size() && i < deck.size(); ++i) {
        auto* img = cardsImg[i].get();
        if (!img) continue;
        EnemyType kind = deck[i];
        // The card's small picture; an empty slot shows the blank card.
        img->sprite = kind != EnemyType::Nun ? MenuGlobal::GetImgBGCardTypeEnemy(kind) : "imgCardBlank";
        img->color = engine::Color::white();
    }
}

std::string MenuSearchingTarvoent::EstimateText(float seconds) {
    char buf[32];
    // A whole number prints without decimals, so 40 gives "40" and 12.5 goes to %g and gives
    // "12.5". The upper limit keeps the cast within the range of int.
    if (std::floor(seconds) == seconds && std::fabs(seconds) < 1e7f)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(seconds));
    else
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
    return StringConstants::Estimate_time + " " + buf + " " + StringConstants::Sec;
}

engine::Coroutine MenuSearchingTarvoent::WaitEstimateTime() {
    // Zero is still shown: an estimate of 3 prints 3, 2, 1, 0 and the loop ends at -1. Running out
    // only stops the countdown; the search goes on.
    while (timeEstimate >= 0) {
        // Checked on every pass, so the label follows the friend flag even if it changes during
        // the search.
        if (!LoadingScene::IS_PLAY_WITH_FREIND) {
            show(txtEstimateTime, true);
            setText(txtEstimateTime, EstimateText(timeEstimate));
        } else {
            show(txtEstimateTime, false);
        }
        timeEstimate -= 1;
        co_await engine::WaitForSeconds(1);
    }
}

void MenuSearchingTarvoent::update() {
    // Escape counts only while the cancel button is visible. Once the match is found that button
    // is hidden, and the key no longer cancels.
    if (objButtonCancel && objButtonCancel->activeInHierarchy() && engine::Input::getKeyDown(engine::KeyCode::Escape))
        if (auto* l = loadingScene.get()) l->ClickCancelWithoutSound();
}

void MenuSearchingTarvoent::onApplicationFocus(bool focused) {
    auto& client = PhotonLauncher::Client();
    // Losing the focus drops the connection on purpose; getting it back asks the client to
    // reconnect and rejoin.
    if (focused) client.reconnectAndRejoin();
    else client.disconnect();
}

void MenuSearchingTarvoent::MatchPlayEffect() {
    SoundManager::Stop(SOUND::SEARCH_PLAYER_LOOP);
    SoundManager::Play(SOUND::MATCH_FOUND);
    if (auto* p = particleEffctStarBlast.get()) {
        // start() has switched the effect's object off, so it must be active again before it
        // plays.
        p->gameObject()->setActive(true);
        p->play();
    }
}

void MenuSearchingTarvoent::showPhoto(engine::Image* img, const std::string& sprite, const std::string& name) {
    if (!img) return;
    // The photo itself; the first letter of the name stands in only where there is no picture.
    img->sprite = sprite;
    // Without a picture the frame turns grey behind the letter; with one it is white, so the photo
    // keeps its own colours.
    img->color = sprite.empty() ? engine::Color{0.55f, 0.58f, 0.63f, 1} : engine::Color::white();
    // The letter is cleared when a picture is there, or an earlier one would stay on top of the
    // photo.
    if (auto* label = img->gameObject()->getComponentInChildren<engine::Text>()) label->setText(sprite.empty() ? initialOf(name) : "");
}

void MenuSearchingTarvoent::ResetPhoto() {
    showPhoto(imgHeroPhoto.get(), PlayerProfileManager::PlayerPhoto(), GloalConstants::getMyName());
    showPhoto(imgEnemyPhotoFound.get(), PlayerProfileManager::OpponentPhoto(), PlayerProfileManager::OpponentName());
}

// Answers through done on each path, with nothing after a network error, a status other than 200
// or a picture that cannot be read. MatchFoundSequence waits for that answer without a time limit,
// so a new early return must call done too.
void MenuSearchingTarvoent::FetchPhoto(const std::string& url, std::function<void(std::optional<std::string>)> done) {
    engine::HttpRequest req;
    req.method = "GET";
    req.url = url;
    // 2u << 20 is 2 * 1048576, so 2097152 bytes at most.
    req.maxBytes = PhotoMaxBytes;
    // The address is the opponent's account's: it is not logged.
    engine::Http::send(req, [done = std::move(done)](const engine::HttpResponse& r) {
        auto none = [&](const std::string& why) {
            engine::log::warning("opponent photo not used (" + why + ")");
            done(std::nullopt);
        };
        if (r.networkError) return none(r.error);
        if (r.status != 200) return none("status " + std::to_string(r.status));
        static int downloads = 0;
        // A new name per download: a drawn picture is never swapped under a name already drawn.
        const std::string sprite = "opponent-photo-" + std::to_string(++downloads);
        std::string why;
        if (!engine::PictureImport::add(sprite, r.body, &why)) return none(why);
        done(sprite);
    });
}

void MenuSearchingTarvoent::MatchFound(int enemyCups, std::string nameEnemy, int photoId, int totalGames,
                                       int onlineWins, int highestTrophies, int cardFound,
                                       int opponentHighestWinStreak, std::string photoUrl, int opponentBgIndex) {
    // The values are matched to the fields by position: the photo id comes before the cups here,
    // unlike in the parameter list. Swapping two ints would still compile.
    startCoroutine(MatchFoundSequence(OnlinePlayerData{std::move(nameEnemy), photoId, enemyCups, totalGames, onlineWins,
                                                       highestTrophies, cardFound, opponentHighestWinStreak,
                                                       std::move(photoUrl), opponentBgIndex}));
}

engine::Coroutine MenuSearchingTarvoent::MatchFoundSequence(OnlinePlayerData d) {
    // Stored before anything is drawn, since ResetPhoto and the labels below read the opponent
    // from the manager.
    if (auto* pm = PlayerProfileManager::GetInstance())
        pm->SetOpponentAllValues(d.name, d.cups, d.photoId, d.totalGames, d.onlineWins, d.highestTrophies,
                                 d.cardsFound, d.highestWinStreak, d.photoUrl, d.bgIndex);
    ResetPhoto();
    // The fetch answers into shared state: the card may be gone before it does.
    auto fetched = std::make_shared<std::optional<std::optional<std::string>>>();
    // Only photo id 0 stands for a photo of the opponent's own; other ids skip the fetch and the
    // found card appears at once.
    if (d.photoId == 0) {
        // Only a real address is fetched; an empty one, or a fetch that fails, keeps the built-in picture.
        std::optional<std::string> picture;
        if (!d.photoUrl.empty() && DownloadPhoto) {
            // The outer optional says whether an answer came, the inner one whether it holds a
            // picture, so a failed fetch also ends the wait. The callback holds only the shared
            // state and not this screen. While frames pass, the searching look and the cancel
            // button stay.
            DownloadPhoto(d.photoUrl, [fetched](std::optional<std::string> sprite) { *fetched = std::move(sprite); });
            while (!fetched->has_value()) co_await engine::WaitForNextFrame();
            picture = **fetched;
        }
        if (picture) {
            GloalConstants::setOpponentProfilePhoto(picture);
        } else {
            if (!d.photoUrl.empty()) engine::log::info("match found: the opponent's photo could not be fetched; built-in picture");
            GloalConstants::resetOpponentProfilePhoto();
        }
        // Looked up only after the photo was set or reset above, so the manager receives the
        // outcome of this fetch.
        if (GloalConstants::instance) PlayerProfileManager::OpponentPhoto(GloalConstants::instance->GetOppenetPhoto(d.photoId));
    }
    show(objScrollSearch, false);
    show(imgEnemyPhotoFound, true);
    show(objMatchFoundText, true);
    show(objSerchingText, false);
    setText(txtEnemyCups, std::to_string(PlayerProfileManager::OpponentCups()));
    setText(txtNameEnemy, PlayerProfileManager::OpponentName());
    // This also ends cancelling by Escape, as update() checks this button.
    show(objButtonCancel, false);
    // The second pass shows the fetched photo; the one at the top ran before it was there.
    ResetPhoto();
}

// Builds a believable opponent around the player's own numbers. The order of the draws matters:
// moving one changes the values that later draws take from the same random sequence.
OnlinePlayerData MenuSearchingTarvoent::MadeUpOpponent() {
    using G = GloalConstants;
    auto R = [](int low, int high) { return engine::Random::range(low, high); };
    const int M = G::getMyCups(), T = G::GetMY_TOTAL_GAMES(), W = G::GetMy_WINS(),
              H = G::getMY_HIGHEST_TROPHY_OR_CUP(), F = G::FOUND_CARDS, S = G::GetMY_HIGHEST_WIN_STREAK();
    OnlinePlayerData d;
    // The cups never start below the player's: with 200 the range runs from 200 to 250.
    d.cups = R(M, M + 50);
    d.name = StringConstants::Guest_English + " " + std::to_string(Util::getRandom(1, 100));
    // The background alternates with the parity of the games played. It is written to the shared
    // PlayerBgIndex first and copied into the opponent below.
    G::PlayerBgIndex = T % 2;
    d.photoId = R(1, 9);
    // The lower end drops by 50 only above 50, so it cannot go negative: 120 games give a range
    // from 70 to 170, and 30 games one from 30 to 80.
    d.totalGames = R(T > 50 ? T - 50 : T, T + 50);
    d.onlineWins = R(W > 50 ? W - 50 : W, T + 50);
    d.highestTrophies = R(H > 50 ? H - 50 : H, H + 50);
    // From 14 found cards on the range starts five lower: 20 cards start it at 15, while 10 start
    // it at 10.
    d.cardsFound = R(F >= 14 ? F - 5 : F, G::TOTAL_CARDS);
    d.highestWinStreak = R(S > 50 ? S - 50 : S, (S > 50 ? S : H) + 50);
    d.photoUrl.clear();
    d.bgIndex = G::PlayerBgIndex;
    return d;
}

void MenuSearchingTarvoent::Found() {
    // The effect draws nothing, so playing it after all the draws keeps their order.
    OnlinePlayerData d = MadeUpOpponent();
    // The summary gets the same record that is shown, so the opponent is made up once and passed
    // on.
    MatchSummary::Set("opponent", d.toJson());
    MatchPlayEffect();
    MatchFound(d.cups, d.name, d.photoId, d.totalGames, d.onlineWins, d.highestTrophies, d.cardsFound,
               d.highestWinStreak, d.photoUrl, d.bgIndex);
}

// A full room and an occupied one open the same popup.
void MenuSearchingTarvoent::RoomFullActive() { show(menuRoomFull, true); }

void MenuSearchingTarvoent::RoomAlreadyOccupiedActive() { show(menuRoomFull, true); }
