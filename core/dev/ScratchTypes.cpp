/*
 * Registers the four scratch components and gives two of them field bindings and a small start
 * action, a yellow tint and a first sprite.
 */
#include "core/dev/ScratchTypes.h"

#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"

KR_COMPONENT(TmpCheckTitOnChar);
KR_COMPONENT(TestButton);
KR_COMPONENT(TestCompression);
KR_COMPONENT(TMPStuctClass);

void TmpCheckTitOnChar::fields(engine::Fields& f) { f("mySkeletonAnimation", mySkeletonAnimation); }

void TmpCheckTitOnChar::start() {
    if (mySkeletonAnimation) mySkeletonAnimation->setColor({1, 0.92f, 0.016f, 1});
}

void TestButton::fields(engine::Fields& f) {
    f("image", image);
    f("list", list);
    f("index", index);
    f("charactorId", charactorId);
}

void TestButton::start() {
    // An empty list or an unset image leaves the sprite as it is; otherwise the first name is
    // used, whatever index says.
    if (image && !list.empty()) image->sprite = list.front();
}
