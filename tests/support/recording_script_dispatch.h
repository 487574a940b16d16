#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "game/world/addons/c_playlist_script_dispatch.h"

#include <vector>

// Stands in for the running addon scripts: keeps every callback the session logic raises,
// in order, for a test to read.
class recording_script_dispatch : public c_playlist_script_dispatch
{
public:
    struct tsunami_call
    {
        mm_mat4_f64 transform;
        float magnitude = 0.0f;
    };

    void dispatch_on_destroy() override {}
    void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude) override
    {
        tsunamis.push_back({transform, magnitude});
    }

    std::vector<tsunami_call> tsunamis;
};
