#pragma once
// The battle start: each side's hero, crown tower and castle. Online each client creates its own
// side when the master's "StartGameProcess" arrives; offline this client creates both sides.
// Face: the match connection starts the battle when the opponent left before it began.
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Rpc.h"

class EnemySpwaner;
class TowerArcher;
class TowerCannon;

class GameStarter : public PhotonSuperclass {
public:
    static inline bool isStartGameProcessCall = false;
    static inline bool isOpponentHeroSpwan = false;

    engine::Ref<engine::GameObject> spwanPositionLeft, spwanPositionRight;
    engine::Ref<engine::GameObject> spwanQueenTowerPositionLeft, spwanQueenTowerPositionRight;
    engine::Ref<engine::GameObject> leftExtereme, rightExtreme;  // castle points
    engine::Ref<EnemySpwaner> spwaner;
    // The tutorial battle's opponent crown tower and castle, which its step 9 marks.
    engine::Ref<TowerArcher> objTowerArcherOnlyFTUE;
    engine::Ref<TowerCannon> objTowerCannonOnlyFTUE;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    void StartGameProcess();
    void ReceivedHeroOpponentSpwan(bool isHeroSpwan);
    void FourseSpwanOpponetHeroAndTowerAfterDesconnected();

private:
    void onStartGameProcessRpc(const engine::RpcInfo& info);
    // Creates a template at a point; the side flag is set before the object's first step.
    engine::GameObject* spawnAt(const char* templ, const engine::Ref<engine::GameObject>& point, bool mine);
};
