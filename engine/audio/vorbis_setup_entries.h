#pragma once

#include <cstddef>
#include <cstdint>

// What the codebooks of a Vorbis setup header make a decoder allocate, counted in
// entries: every book's entries, plus entries × dimensions for a book with a value
// lookup. A few bytes of header can claim millions of entries per book; the decoder
// builds tables for all of them before it looks at any audio.
// UINT64_MAX when the packet is not a setup header or its codebooks run past its end.
uint64_t vorbis_setup_codebook_entries(const uint8_t* packet, size_t size);

// Encoders write a few thousand to some tens of thousands of entries per file.
constexpr uint64_t vorbis_setup_entry_budget = uint64_t(1) << 20;
