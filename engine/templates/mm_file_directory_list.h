#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/e_sort_compare_result.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <string>

// One entry of a folder listing.
struct c_file_directory_entry
{
    // The listed folder's path (ending with "/") followed by the entry's name.
    std::u16string path;
    // Last-write time in whole seconds since 1970-01-01 00:00 UTC.
    uint64_t time = 0;
    // Free for the code that keeps the list; the listing clears it.
    uint8_t flag = 0;
    uint8_t is_folder = 0;
};

// Appends a record for each entry of one folder (not its sub-folders) to `list`, which is
// not cleared first. Sub-folders are listed only with `folders`, and never those whose
// name begins with ".". A non-empty `extension` (without its point, case counts) keeps
// only names whose text after their last "." equals it; names without a "." always pass.
// With `sort` the whole list is then sorted newest first; not after an enumeration error,
// which keeps the records found so far. An empty path returns at once; a missing folder
// or one whose path is longer than 257 characters adds nothing. Runs under the lock.
void file_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder);
// The same for a folder relative to the user data folder; a path that leaves it (by ".."
// or through a link) lists nothing, and links in the folder that lead out of the user
// data folder are left out.
void user_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder);

// Newer first: before when the first is newer, after when older, equal for equal times.
e_sort_compare_result file_directory_entry_compare_time(const c_file_directory_entry& a,
                                                        const c_file_directory_entry& b);
