#pragma once
// The profile screen: the player's records, the login-streak medal, the name (with its rules) and
// the avatar picker, and the account buttons. Closing returns to the state it was opened from.
// Face: the sign-in flow asks it to redraw its Google label.
#include <string>

#include "core/TextRefresh.h"
#include "menus/GameState.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine
class MenuAvatar;

class MenuEditProfile : public engine::Component, public HomePage, public TextRefresh {
public:
    static inline bool ResetGoogle = false;
    engine::Ref<engine::Text> txtCrounCount, txtCupsCount, txtWinsCount, txtCardFoundCound, txtHighestWinStreakCount,
        txtHighestTropiesCount, txtTotalGamesCount, txtLevelsCopletedCount;
    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::Text> txtFbLogin, txtGoogleLogin;
    engine::Ref<engine::Image> myPhoto, imgMedal;
    std::string imgBrowns = "medal_bronze", imgSilver = "medal_silver", imgGold = "medal_gold";
    engine::Ref<engine::Text> txt12day;
    engine::Ref<engine::GameObject> objLogInStreak;
    engine::Ref<engine::Text> txtPlayerProfile, txtMax9Characters, txtEnterNameHere, txtStatus, txtOnlineWin, txtCardFound,
        txtHighestWinStreak, txtHighestTrophies, txtTotalGames, txtLevelsCompleted;
    engine::Ref<MenuAvatar> avatarObject;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void Reset(GameState previous);
    void SetTxtLAll() override;
    void SetMedaleDaySteak();
    void SetImgMyPhoto();
    void OnEndEditName(const std::string& name);
    void OnClickPhoto();
    void OnClickGoogleLogin();
    void OnClickFaceBookLogin();
    void OnClickCancel();
    void OnClickBack();

    void Entered(GameState previous) override { Reset(previous); }
    void Back() override { OnClickBack(); }

    // ---- the rules ---------------------------------------------------------------------------
    // More than 2 characters (code points) other than the space.
    static bool HasNormalCharcterLength(const std::string& text);
    static bool HasConsecutiveSpaces(const std::string& text);
    enum class Medal { None, Bronze, Silver, Gold };
    static Medal MedalFor(int dayStreak);
    // "(MAX_UNLOCK_LEVEL - 1)/TOTAL_LEVEL".
    static std::string LevelsCompletedText(int maxUnlockLevel);
    // The login streak the medal reads.
    static int CurrentDayStreak();

    // Every photo of the player on screen, after a change of photo.
    static void ResetPhoto();
    static MenuEditProfile* Instance() { return instance.get(); }

private:
    static inline engine::Ref<MenuEditProfile> instance;
    GameState previousGameState = GameState::StateMenuBattle;
    void SetAccountLabels();
    int languageSub_ = 0;
};
