#pragma once

#include <cstddef>

// The heap of the vehicle blocks (component objects). A block made while a vehicle is read
// on its thread is carved from a chunk of 64 KiB the thread fills in turn, one after the
// last, rather than asking the C library once per block: a read makes thousands of blocks
// of some hundred kinds and sizes, and the C library's bins, left in pieces by the last
// vehicle it freed, cost more to sort than the blocks cost to fill. Every other block comes
// from the C library as before.
// A block keeps its own lifetime: it may be deleted at any time, from any thread, and
// whether its body still holds it or not (a block the editor's history keeps outlives its
// vehicle). Each chunk counts the blocks it holds and goes back to the C library once the
// last of them is deleted and its thread has moved on; its room is not reused before. A
// thread keeps the chunk it is filling from one read to the next, so a small vehicle does
// not take a chunk of its own.
// Every block carries one 16-byte word in front of it: the chunk it lies in, or none.
void* component_block_allocate(std::size_t size);
// Never carved, with the same word: for storage that grows and shrinks (a block's ports).
void* component_block_allocate_plain(std::size_t size);
// Keeps the first bytes up to the smaller size; a carved block moves to the C library.
void* component_block_resize(void* block, std::size_t size);
// Any of the above; null is allowed.
void component_block_free(void* block) noexcept;

// While one lives on a thread, the blocks made on that thread are carved from chunks.
// Scopes nest.
class component_read_chunks_scope
{
public:
    component_read_chunks_scope();
    ~component_read_chunks_scope();
    component_read_chunks_scope(const component_read_chunks_scope&) = delete;
    component_read_chunks_scope& operator=(const component_read_chunks_scope&) = delete;
};
