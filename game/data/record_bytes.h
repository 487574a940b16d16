#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"

// A record turned into bytes and back through the nameless child element, as dynamic
// objects travel to peers. The record's serialise(document, node) is called with a binary
// document, where names play no part.

template <class record_t>
void record_to_buffer(record_t& record, mm_byte_buffer& out)
{
    mm_document document(mm_document_binary, 1);
    document.serialise_child(nullptr, "", record);
    document.to_buffer(out);
}

// False when the bytes did not hold the whole record; the fields read so far stay.
template <class record_t>
bool record_from_buffer(const mm_byte_buffer& bytes, record_t& record)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(bytes);
    document.serialise_child(nullptr, "", record);
    return !document.failed();
}
