#pragma once
// The area-damage blast: sounds on every copy, and on the copy that runs it deals its damage once
// to every opposing health component in its box, raised by its owner's rage, then goes after 1 s.
// Tower debris derive from it with their own life.
#include <string>

#include "combat/AreaBlast.h"
#include "core/EnemyType.h"

class BlastEffect : public AreaBlast {
public:
    float damage = 1;
    bool isBlastEffectWithoutDamage = false;

    void fields(engine::Fields& f) override;
    void start() override;
    // Tear-down at the end of an online match.
    void fixedUpdate() override;

    void SetIsAllies_InOfflineMode(bool allies);
    float calculateDamage(float d) const;
    void applyUpgradeSystem();
    void PlaySoundBlast() const;
    void collisionCheck() override;
    // The life the running copy lives: damage at once, then the networked destroy.
    virtual engine::Coroutine callMethods();

    // The blast sound of a kind; the dwarf entry blast is known by its name.
    static void PlaySoundBlast(const std::string& objectName, EnemyType kind);

protected:
    // Stat damage, sound and (on the running copy) the life: the start of every blast of this family.
    void startBlast();
};
