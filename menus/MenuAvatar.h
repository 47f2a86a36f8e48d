#pragma once
// The avatar picker inside the profile screen: a tick on the chosen photo id; Use stores it and
// refreshes every photo on screen, Cancel drops the choice. The preview is the account photo.
#include <vector>

#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MenuAvatar : public engine::Component, public TextRefresh {
public:
    static constexpr int PHOTO_COUNT = 10;
    static inline engine::Ref<MenuAvatar> instance;
    engine::Ref<engine::Text> txtAvatar, txtAvatarMsg, txtUse;
    engine::Ref<engine::Image> myPhoto;
    std::vector<engine::Ref<engine::GameObject>> imgTicks;  // one per photo id

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void Reset();
    void SetTxtLAll() override;
    // Ids outside 0..9 are ignored.
    void SelectImage(int photoId);
    void ResetTicks();
    void OnClickUse();
    void OnClickCancel();
    void SetImgMyPhoto();
    int PhotoId() const { return photoId_; }

    // The account photo, or built-in photo 0 when there is none.
    static std::string GetDefaultPhoto();

private:
    template <int N>
    void SelectImageN() {
        SelectImage(N);
    }
    int photoId_ = 0;
};
