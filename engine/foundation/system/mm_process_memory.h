#pragma once

#include <cstdint>

// The memory the process holds: its resident set now and the most it has held since it
// started, in bytes; 0 for a figure the system does not give.
struct mm_process_memory
{
    uint64_t resident_bytes = 0;
    uint64_t peak_bytes = 0;
};

mm_process_memory process_memory();

// Hands the pages the allocator holds free back to the system. The threads that build and
// run a session allocate from arenas of their own, which keep what the session freed
// resident after it ends; called once a large part of the heap was freed.
void process_memory_release_free();

// Sets the allocator up for a program that builds and drops whole sessions, before its
// threads start: blocks of 1 MiB and more are mapped on their own and unmapped when freed.
// Left to itself, glibc raises that bound to the largest such block freed so far (up to
// 32 MiB, and its arenas' trim bound with it), so from the second session on the large
// blocks a session frees stay in the threads' arenas, which release_free cannot reach, and
// each session left more resident than the one before.
void process_memory_configure();
