#pragma once
// The mother dwarf (kind 34): fights from range as a plain unit and, every seven seconds, sets off a
// small blast and puts a soldier at each of its release points.
#include <vector>

#include "units/EnemyMovement.h"

class MotherDwarf : public EnemyMovement {
public:
    std::vector<engine::Ref<engine::GameObject>> spwanPosList;
    engine::TemplateRef nameOfSpwanSolider;
    engine::TemplateRef nameOfBlastSpwanSoliderBlast;
    float spwaningTime = 7;

    void fields(engine::Fields& f) override;
    void start() override;
    engine::Vec3 posiitonToCehck() override;
    std::vector<std::string> templateProblems() override;

private:
    engine::Coroutine SwpanDwarf();
    void release();
};
