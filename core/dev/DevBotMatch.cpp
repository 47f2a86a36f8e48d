#include "core/dev/DevBotMatch.h"

#include "battle/BotMatchStart.h"
#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"

KR_COMPONENT(DevBotMatch);

void DevBotMatch::update() {
    if (started_ || !engine::Settings::getBool(SettingKey)) return;
    if (engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Home) || engine::SceneManager::loadPending())
        return;
    started_ = true;
    GloalConstants::IS_FTUE_ON = false;
    BotMatchStart::Start();
}
