#pragma once
// What a player could see of a component, written into the object dump as "key=value" words.
// Components opt in by also deriving from Describable; values are formatted so the text is stable
// from run to run (numbers rounded to 3 decimals, colours as #RRGGBB, texts quoted and escaped).
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class Description {
public:
    Description& raw(const std::string& key, const std::string& value);
    Description& text(const std::string& key, const std::string& value);
    Description& number(const std::string& key, double value);
    Description& flag(const std::string& key, bool value);
    Description& vec(const std::string& key, Vec2 value);
    // "color=#RRGGBB alpha=A"; alpha is given separately so callers can pass the effective one.
    Description& color(const std::string& key, Color c, float alpha);
    const std::string& str() const { return s_; }

    static std::string formatNumber(double v);
    static std::string quote(const std::string& s);

private:
    std::string s_;
};

class Describable {
public:
    virtual ~Describable() = default;
    virtual void describe(Description& d) const = 0;
};

}  // namespace engine
