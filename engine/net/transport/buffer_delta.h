#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

// Replicated state as the runs in which it differs from the copy the receiver already
// has. A delta of two buffers of one size covers them from the first byte to the last in
// alternating runs: unchanged (u8 0, u32 n: the next n bytes stay) and changed (u8 1,
// u32 n, then the n new bytes). Equal buffers give one unchanged run of 5 bytes, two
// empty buffers an empty delta.

// The destination becomes the delta of `next` against `previous`. False, with the
// destination empty, when the two differ in size or the delta would not fit in 32 bits.
bool buffer_delta_encode(const mm_byte_buffer& previous, const mm_byte_buffer& next, mm_byte_buffer& destination);

// The destination becomes `previous` with the delta's changed runs written over it. A
// last run cut to fewer than 5 bytes ends the delta there and the rest stays as in
// `previous`; a tag other than 1 counts as an unchanged run. False, with the destination
// empty, for a delta that is not sound: a run reaching past the end of `previous`, or a
// changed run whose bytes are missing.
bool buffer_delta_apply(const mm_byte_buffer& previous, const mm_byte_buffer& delta, mm_byte_buffer& destination);
