#pragma once
// Where code above the kit raises one-shot angle requests for a free-look rig: a script on the
// rig's object that also derives from this. The rig looks its requests up on its object every
// frame it turns, so a cloned rig brings them along like any other script.
//
// Each call reports whether its request is raised and lowers it in the same breath, so a
// request acts once. Of each pair the rig asks the tyre view first and asks the paint view only
// when the tyre view was not raised, so a paint request raised with a tyre request stays raised
// for a later frame.
namespace trelm {

class FreeLookRequests {
public:
    // Turn to the tyre view's look angle.
    virtual bool takeTyreView() { return false; }
    // Turn to the paint view's look angle.
    virtual bool takePaintView() { return false; }
    // Tilt to the tyre view.
    virtual bool takeTyreTilt() { return false; }
    // Tilt to the paint view.
    virtual bool takePaintTilt() { return false; }

protected:
    ~FreeLookRequests() = default;
};

}
