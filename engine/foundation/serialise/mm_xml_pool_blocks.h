#pragma once

#include <cstddef>

// The XML parser's pool asks for one block of about 1 KiB whenever it runs out, so a large
// file costs tens of thousands of allocations. These hand the blocks out of 64 KiB chunks
// instead, one chunk at a time per thread, taken from huge pages (mm_huge_page_chunks: the
// tree is walked node by node after the parse); a chunk is given back once every block
// carved from it is freed, on whichever thread. Larger requests get a block of their own.
// The allocation throws std::bad_alloc rather than return null, as the pool requires.
void* mm_xml_pool_block_alloc(std::size_t size);
// Null is allowed.
void mm_xml_pool_block_free(void* block);
