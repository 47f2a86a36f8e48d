#pragma once
// The ownership registry: four tables keyed by network view id that outlive scene loads.
#include <map>

#include "platform/engine/Component.h"

class PhotonSuperclass;
namespace engine {
class GameObject;
}

class SceneResync : public engine::Component {
public:
    static inline std::map<int, float> LastSpawnTimeDic;
    static inline std::map<int, int> GroupEnemySpwanCount;
    static inline std::map<int, bool> positions;
    static inline std::map<int, bool> objectsOffline;

    // Records an object created for a parent while the opponent is away, with the parent's side.
    static void Spwan(PhotonSuperclass* parent, engine::GameObject* created);
    // At each battle start and rematch.
    static void Clear();
};
