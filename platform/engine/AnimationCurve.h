#pragma once
// A curve of keyframes evaluated at a time, as templates author flight paths: between two keys a
// cubic Hermite segment through their values with their slopes; before the first key and after the
// last one it holds that key's value.
#include <string>
#include <vector>

namespace engine {

class Fields;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving it
    void fields(Fields& f);
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in rising time order

    float Evaluate(float t) const;
    // Empty when the keys are usable: at least one, finite, strictly rising in time.
    std::string problem() const;
    void fields(Fields& f);
};

}  // namespace engine
