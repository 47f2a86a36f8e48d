#pragma once
// The forced-update popup: stands before every online entry while the server's version of the app
// is newer; its button opens the app's store page.
#include <string>

#include "net/OnlinePanel.h"

namespace engine {
class Text;
}

class MenuUpdateOnline : public OnlinePanel {
public:
    engine::Ref<engine::Text> txtUpdateGame, txtPleaseUpdateGameFromPlayStore, txtUpdate, txtCancle;

    void fields(engine::Fields& f) override;
    void awake() override;
    void SetTxtLAll() override;
    void OnClickUpateOnline();
    void OnClickBack();

    // The app's store page.
    static std::string appUrl();
    // Shows the popup instead of going on when an update is required; true when it did.
    static bool Gate(engine::GameObject* popup);
};
