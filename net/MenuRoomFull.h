#pragma once
// The room-full popup of the matchmaking scene: its button ends the search.
#include "net/OnlinePanel.h"

namespace engine {
class Text;
}
class LoadingScene;

class MenuRoomFull : public OnlinePanel {
public:
    static inline MenuRoomFull* instnce = nullptr;
    engine::Ref<engine::Text> txtRoomFull, txtCurrentlyRoomIsFull, txtOk;
    engine::Ref<LoadingScene> loadingScene;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void SetTxtLAll() override;
    void OnClickBack();
};
