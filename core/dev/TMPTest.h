#pragma once
// The developer test battle's panel: cycles through test units, a test tower and a flying target.
// Developer builds only.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Rigidbody2D;
class Text;
}  // namespace engine

class TMPTest : public engine::Component {
public:
    static inline TMPTest* instance = nullptr;

    std::vector<engine::Ref<engine::GameObject>> listEnemy;
    int counter = 0;
    engine::Ref<engine::GameObject> Tower;
    engine::Ref<engine::Rigidbody2D> Enemy;
    engine::Ref<engine::Text> txtName;
    std::vector<engine::Ref<engine::GameObject>> tmpObjDisplay;
    engine::Ref<engine::GameObject> objTMPButtons;
    int counterOnAir = 0;
    int counterAttacke = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void start() override;

    void OnClickTowerActiveDeActive();
    void OnClickEnemyOnAir();
    void OnClickNextEnemyActive();
    void OnClickPriviousEnemyActive();
    void OnClickEnemyReleased() { EnemyRelease(); }
    void OnClickOnAirEnemy() {}
    void NextEnemy();
    void PriviousEnemy();
    void EnemyRelease();
    void Attacked(bool isNext);

private:
    // Every index runs modulo the list's length, wrapping below 0 to the end.
    int indexOf(int c) const;
    engine::GameObject* entry(int c) const;
    void showName(int c);
    void hideEntry(int c);
    void prepare(engine::GameObject* unit, float x, bool release);
};
