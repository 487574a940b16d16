/*
 * Keeps resources in intrusive lists, with each resource's owner pointer naming the list that
 * holds it. Destruction, deletion and moves between lists go through remove, which keeps head,
 * tail and count in step.
 */
#include "engine/render/mm_resource.h"

mm_resource::~mm_resource()
{
    if (owner != nullptr)
        owner->remove(this);
}

void mm_resource::create(mm_file_system&) {}

void mm_resource::release_gl() {}

void mm_resource::update() {}

void mm_resource_list::push_back(mm_resource* r)
{
    if (r->owner != nullptr)
        r->owner->remove(r);
    r->previous = tail;
    r->next = nullptr;
    if (tail != nullptr)
        tail->next = r;
    else
        head = r;
    tail = r;
    r->owner = this;
    ++count;
}

void mm_resource_list::remove(mm_resource* r)
{
    if (r->owner != this)
        return;
    if (r->previous != nullptr)
        r->previous->next = r->next;
    else
        head = r->next;
    if (r->next != nullptr)
        r->next->previous = r->previous;
    else
        tail = r->previous;
    r->previous = nullptr;
    r->next = nullptr;
    r->owner = nullptr;
    --count;
}

void mm_resource_list::remove_and_delete(mm_resource* r)
{
    remove(r);
    delete r;
}

void mm_resource_list::delete_all()
{
    while (head != nullptr)
        remove_and_delete(head);
}

void mm_resource_list::move_all_to(mm_resource_list& other)
{
    // push_back would move the head to the tail of the same list, so the loop below would never
    // end.
    if (&other == this)
        return;
    // push_back unlinks the head from here first, so head advances.
    while (head != nullptr)
        other.push_back(head);
}
