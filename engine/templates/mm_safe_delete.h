#pragma once

// Deletes what an owning pointer variable holds (through the virtual destructor for
// polymorphic types) and leaves the variable null. The variable is nulled before the
// delete, so a destructor that looks back at its owner finds it already empty.
template <typename T>
void mm_safe_delete(T*& owner)
{
    T* old = owner;
    owner = nullptr;
    delete old;
}

// Deletes the current object the same way and stores the replacement (which may be null).
// Replacing an object with itself keeps it.
template <typename T>
void mm_safe_delete(T*& owner, T* replacement)
{
    if (replacement == owner)
        return;
    T* old = owner;
    owner = replacement;
    delete old;
}
