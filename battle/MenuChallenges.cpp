#include "battle/MenuChallenges.h"

#include "battle/EnemySpwaner.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/SceneManager.h"

void MenuChallenges::OnClickReplayOffline() {
    SoundManager::Play(SOUND::ATTACK_BUTTON);
    OfflineWaveCreator::SetCurrentLevel(levelCurrentSelected);
    PhotonSuperclass::isOffline = true;
    EnemySpwaner::Reset();
    LoadingScene::IS_OFFLINE_MODE = true;
    GloalConstants::isOpponentConnected = false;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}
