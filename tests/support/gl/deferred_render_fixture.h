#pragma once

#include "engine/render/c_resource_manager_deferred.h"

#include "support/gl/render_fixture.h"

// A render fixture with a deferred request queue in front of its resource manager.
class deferred_render_fixture : public render_fixture
{
protected:
    // Runs the queue and gives the new resources their GL objects and their data, as a
    // running state's frame does.
    void frame()
    {
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
    }

    c_resource_manager_deferred deferred;
};
