#pragma once

#include "engine/render/mm_resource.h"
#include "engine/templates/mm_pointer_set.h"

class mm_file_system;

// The resources of one kind in a resource manager. Members are destroyed in reverse
// order: the update list (which owns nothing) first, then the release, live and pending
// lists, each deleting what it still holds.
class mm_resource_pool
{
public:
    // Created CPU-side; `create` has not run.
    mm_resource_list pending;
    // GL objects exist.
    mm_resource_list live;
    // The last reference is gone; the GL objects still exist.
    mm_resource_list released;
    // Resources to `update` at the next flush, each once however often it was watched.
    mm_pointer_set<mm_resource> update_list;

    // Appends a new resource to the pending list with one reference.
    template <class R>
    R* add(R* r)
    {
        r->reference_count = 1;
        pending.push_back(r);
        return r;
    }

    // Drops one reference; a count already at 0 stays there. At 0 the resource leaves the
    // update list and goes to the release list when live, or is deleted at once when
    // still pending (it never had GL objects).
    void release(mm_resource* r);
    // Released resources (no reference left) are not watched.
    void watch(mm_resource* r);

    // `create` on the first pending resource, which becomes live. False when none is left.
    bool create_one(mm_file_system& files);
    // `release_gl` and delete on the first resource of the release list; false when empty.
    bool release_first();
    // The same for every resource of the release list.
    void release_all_released();
    // `update` on every member of the update list in address order, then empties it.
    void update_watched();
    // The pool's part of a state's teardown: the update list goes, pending resources are
    // deleted and every live one joins the release list whatever its references.
    void collect_released();
};
