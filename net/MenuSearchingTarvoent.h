#pragma once
// The matchmaking screen: the player's card and an unknown opponent while the search runs, an
// estimated waiting time, the opponent's card once a match is found, the room code in friend mode,
// and the made-up opponent of a bot match.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/OnlinePanel.h"
#include "net/OnlinePlayerData.h"
#include "platform/engine/Math.h"

namespace engine {
class Text;
class Image;
class ParticleEffect;
}  // namespace engine
class PhotonLauncher;
class LoadingScene;

class MenuSearchingTarvoent : public OnlinePanel {
public:
    static inline MenuSearchingTarvoent* instance = nullptr;
    engine::Ref<PhotonLauncher> photonLauncher;
    engine::Ref<engine::Image> imgHeroPhoto, imgEnemyPhotoFound;
    engine::Ref<engine::GameObject> objScrollSearch;
    engine::Ref<engine::Text> txtNameHero, txtNameEnemy, txtHeroCups, txtEnemyCups;
    engine::Ref<engine::GameObject> objSerchingText, objMatchFoundText;
    engine::Ref<engine::ParticleEffect> particleEffctStarBlast;
    engine::Ref<engine::GameObject> objButtonCancel;
    std::vector<engine::Ref<engine::Image>> cardsImg;
    engine::Ref<engine::Text> txtEstimateTime;
    float timeEstimate = 0;
    static inline float randomBaotTime = 17;  // OPPONENT_BOAT_TIME_MIN until the first draw
    engine::Ref<engine::GameObject> pnlPlayWithFriend;
    engine::Ref<engine::Text> txtCode;
    engine::Ref<LoadingScene> loadingScene;
    engine::Ref<engine::Text> TxtSearching, TxtForTarvoent, TxtMatch, txtRoomCode, txtConnectFriendRoom,
        txtOnlineBattleDeck;
    engine::Ref<engine::GameObject> menuRoomFull;

    // Fetches a picture from an address and answers with its sprite, or none when it failed (the
    // match-found card then keeps the built-in one). FetchPhoto by default; tests put their own.
    using PhotoDownload = std::function<void(const std::string& url, std::function<void(std::optional<std::string>)>)>;
    static void FetchPhoto(const std::string& url, std::function<void(std::optional<std::string>)> done);
    static inline PhotoDownload DownloadPhoto = &MenuSearchingTarvoent::FetchPhoto;
    static constexpr size_t PhotoMaxBytes = 2u << 20;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    void SetTxtLAll() override;
    void MatchPlayEffect();
    void MatchFound(int enemyCups, std::string nameEnemy, int photoId, int totalGames, int onlineWins,
                    int highestTrophies, int cardFound, int opponentHighestWinStreak, std::string photoUrl,
                    int opponentBgIndex);
    void ResetPhoto();
    void Found();
    void RoomFullActive();
    void RoomAlreadyOccupiedActive();

    // The made-up opponent of a bot match, drawn from the player's own record.
    static OnlinePlayerData MadeUpOpponent();
    // "Estimate time 40 sec" (the number as the game has always printed it).
    static std::string EstimateText(float seconds);

private:
    engine::Coroutine WaitEstimateTime();
    engine::Coroutine MatchFoundSequence(OnlinePlayerData d);
    void showPhoto(engine::Image* img, const std::string& sprite, const std::string& name);
    void showDeck();
};
