#pragma once

class c_resource_object_base;
class c_resource_manager_deferred;

// What a requester keeps of a deferred resource: the handle object, filled at once by a
// create request, and the deferred manager that queued it. Empty means object null.
struct c_resource_handle
{
    c_resource_object_base* object = nullptr;
    c_resource_manager_deferred* manager = nullptr;

    bool empty() const { return object == nullptr; }
};
