#pragma once
// The emoji chat's bubbles: eight quick messages (1-4 emojis, 5-8 short texts) shown for 2 s beside
// the sender's portrait here and beside the opponent's portrait on the other device.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}
class MenuChat;

class MenuChatInSmiles : public engine::Component {
public:
    engine::Ref<engine::GameObject> objSmileGroupHero, objSmileThumbHero, objSmileLafHero, objSmileAngryHero,
        objSmileCryHero, objTxtGroupHero, objTxtWellPlayedHero, objTxtWowHero, objTxtGoodGameHero, objTxtOppsHero;
    engine::Ref<engine::GameObject> objSmileGroupEnemy, objSmileThumbEnemy, objSmileLafEnemy, objSmileAngryEnemy,
        objSmileCryEnemy, objTxtGroupEnemy, objTxtWellPlayedEnemy, objTxtWowEnemy, objTxtGoodGameEnemy, objTxtOppsEnemy;
    engine::Ref<MenuChat> menuChat;
    engine::Ref<engine::Text> txtWellPlayed, txtWow, txtGoodGame, txtOpps;
    engine::Ref<engine::Text> txtWellPlayed1, txtWow1, txtGoodGame1, txtOpps1;
    engine::Ref<engine::Text> txtWellPlayed2, txtWow2, txtGoodGame2, txtOpps2;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;

    void OnClickSmiles(int idSmile);
    template <int N>
    void OnClickSmilesN() { OnClickSmiles(N); }
    void ShowSmile(int idSmile);
    void ShowSmileEnemy(int idSmile);
    void Reset();
    void SetTxtLAll();

private:
    // One side's bubble: the emoji group and its four emojis, the text group and its four texts.
    struct Bubble {
        engine::GameObject* group;
        std::array<engine::GameObject*, 4> items;
    };
    std::array<Bubble, 2> bubbles(bool hero) const;
    void show(bool hero, int idSmile);
    bool chatOn() const;
};
