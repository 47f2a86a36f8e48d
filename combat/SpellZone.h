#pragma once
// What the three spell zones share: sized by this client's card level, a start sound, a life after
// which the client that runs the zone removes it for both (the other copy is only hidden, and only
// once the opponent has gone), and the checks of its template. A zone keeps its template's layer in
// every mode: the side is told by isMineUpdated, and the unit layers ignore each other, so a zone
// moved onto one of them would touch nothing.
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/SOUND.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

class SpellZone : public PhotonSuperclass {
public:
    int enemyType = -1;  // the card's kind; the zone's logic does not read it
    float lifeTime = 30;
    // Set when its life is over, before it is destroyed or hidden.
    bool isEnding = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    virtual void applyUpgradeSystem() = 0;
    // What is wrong with the template; logged when the zone wakes.
    std::vector<std::string> templateProblems() const;

protected:
    virtual EnemyType cardKind() const = 0;
    virtual const char* zoneTag() const = 0;
    virtual SOUND loopSound() const { return SOUND::NONE; }
    // Rage is also removed by either device of a local match.
    virtual bool removedWhenOffline() const { return false; }
    virtual void onStart() {}
    // Keeps the template value when the sheet holds -1.
    static void take(float& field, float sheetValue);

private:
    engine::Coroutine KillSelf();
};
