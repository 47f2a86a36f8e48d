/*
 * Declares four small components, two of which carry bound fields and a start action, next to a
 * few plain value types. The components depend on the engine's registration and field binding,
 * while the value types stand apart from the engine.
 */
#pragma once
// Leftover scratch types of the developer tools; nothing in the game uses them. Developer builds only.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Skeleton;
class Image;
}  // namespace engine

class TmpCheckTitOnChar : public engine::Component {
public:
    // May be unset; start checks it before tinting.
    engine::Ref<engine::Skeleton> mySkeletonAnimation;
    void fields(engine::Fields& f) override;
    void start() override;
};

class TestButton : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    // start reads the first entry alone, so the order matters.
    std::vector<std::string> list;  // sprite names
    int index = 0;
    int charactorId = 0;
    void fields(engine::Fields& f) override;
    void start() override;
    int getCharactorId() const { return charactorId; }
    void setCharactorId(int id) { charactorId = id; }
    int getIndex() const { return index; }
};

class TestCompression : public engine::Component {};
class TMPStuctClass : public engine::Component {};

struct OSTmp {
    int x, y;
    OSTmp(int x_, int y_) : x(x_), y(y_) {}
};

struct STmp {
    int a, b;
    STmp(int a_, int b_) : a(a_), b(b_) {}
    void SetA() { throw std::logic_error("not implemented"); }
    void SetB() { throw std::logic_error("not implemented"); }
};

class OTmp {
public:
    int x = 0;
    void ATmp() {}
};

class CTmp : public OTmp {
public:
    // STmp has no default constructor, so its two values must be given here.
    STmp sss{0, 0};
    void SetA() {
        // The write comes before the throw, so sss.a stays 10 after the exception has left.
        sss.a = 10;
        throw std::logic_error("not implemented");
    }
    void SetB() { throw std::logic_error("not implemented"); }
};
