#pragma once
// The engine side of a networked object: ties a GameObject to its room View. Scene objects carry a
// fixed `sceneViewId`; instantiated objects get theirs from the room client. Every component of the
// object offers its remote-call table, and components that are Observed join the stream.
#include "platform/engine/Component.h"
#include "platform/room/View.h"

namespace engine::room {

class NetworkView : public engine::Component {
public:
    int sceneViewId = 0;  // fixed id of a scene view (1..999); 0 for instantiated objects
    int syncMode = 0;     // 0 off, 1 unreliable, 2 unreliable on change

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    View* view() const { return view_; }
    // Binds the view (the room client does this for instantiated objects).
    void bind(View* v);
    void unbind();

    int viewId() const { return view_ ? view_->id() : 0; }
    bool isMine() const { return !view_ || view_->isMine(); }
    int ownerActor() const { return view_ ? view_->ownerActor() : 0; }
    void rpc(const std::string& method, RpcTarget target, engine::ValueArray args = {});

private:
    View* view_ = nullptr;
    int removedHandler_ = 0;  // its handler of lone component removals
};

}  // namespace engine::room
