#pragma once
// A lane of kinematic boxes run straight on Box2D, with the casts a unit makes each step (a box
// ahead and a ray), and no layer of ours in between. The physics benchmark measures our layer
// against it.
#include <memory>

namespace engine {

class BareLane {
public:
    explicit BareLane(int bodies);
    ~BareLane();
    BareLane(const BareLane&) = delete;
    BareLane& operator=(const BareLane&) = delete;
    void step();
    int hits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
