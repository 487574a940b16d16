#pragma once

#include <cstddef>
#include <cstdint>

// Looks over a whole Ogg Vorbis file before the decoder may open it. The decoder trusts
// the sizes a header claims, and it seeks around the file, where it also finds pages
// hidden inside other pages that a front-to-back reading never sees. True (refused)
// unless the file is one logical stream of consecutive pages, only the first marked as
// its start and only its last as its end, with no valid page hidden inside a page, and
// its setup header's codebooks stay within vorbis_setup_entry_budget.
bool ogg_vorbis_screen(const uint8_t* bytes, size_t size);
