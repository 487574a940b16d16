#pragma once

#include <cstdint>

class mm_file_system;
class mm_resource_list;

// The CPU-side wrapper of GL objects: it exists, holding the data to upload, before its GL
// objects do. The resource manager decides when `create`, `update` and `release_gl` run,
// always on the thread that owns the GL context. Destructors free CPU-side data only.
class mm_resource
{
public:
    // Managed by the resource manager; never goes below 0.
    int32_t reference_count = 0;
    // GPU bytes this resource currently accounts for in the GPU statistics.
    uint32_t byte_total = 0;
    // Links of the intrusive list that holds it; null while unlisted.
    mm_resource* previous = nullptr;
    mm_resource* next = nullptr;
    mm_resource_list* owner = nullptr;

    mm_resource() = default;
    mm_resource(const mm_resource&) = delete;
    mm_resource& operator=(const mm_resource&) = delete;
    // Leaves the list that still holds it, so no list keeps a dangling link.
    virtual ~mm_resource();

    // Makes the GL objects; files are read through `files`.
    virtual void create(mm_file_system& files);
    virtual void release_gl();
    // Uploads what changed since `create`.
    virtual void update();
};

// An intrusive doubly linked list of resources. A resource is in at most one list; its
// owner pointer says which.
class mm_resource_list
{
public:
    mm_resource* head = nullptr;
    mm_resource* tail = nullptr;
    uint32_t count = 0;

    mm_resource_list() = default;
    mm_resource_list(const mm_resource_list&) = delete;
    mm_resource_list& operator=(const mm_resource_list&) = delete;
    ~mm_resource_list() { delete_all(); }

    bool empty() const { return count == 0; }
    bool contains(const mm_resource* r) const { return r->owner == this; }

    // Takes the resource out of whatever list holds it, then appends it here.
    void push_back(mm_resource* r);
    // Takes the resource out of this list; it stays alive.
    void remove(mm_resource* r);
    void remove_and_delete(mm_resource* r);
    void delete_all();
    // Appends every member of this list, in order, to `other`.
    void move_all_to(mm_resource_list& other);
};
