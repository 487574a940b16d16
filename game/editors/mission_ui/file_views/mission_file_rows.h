#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_file_directory_list.h"

#include <cstdint>

class c_ui_element_file_list;
class c_ui_element_file_list_entry;
class mm_ui_context;

// What a mission file view's rows look like: the sprite, deletability, key and colour.
struct mission_file_row_style
{
    const char* icon;
    bool deletable;
    int32_t key;
    uint32_t colour;
};

// The first row of the list with this key whose path equals `path` with ASCII letters folded,
// as the file views compare names; null when none.
c_ui_element_file_list_entry* mission_file_rows_find(const c_ui_element_file_list& list, const mm_string& path,
                                                     int32_t key);
// The text of a listed entry's path after its last "/".
mm_string mission_file_rows_entry_name(const c_file_directory_entry& entry);
// Lists the user folder `folder` (every entry, newest first) into the list as `folder` + "/"
// + name rows: a row already there only takes a changed date, others are added. Answers how
// many rows were added or re-dated.
uint32_t mission_file_rows_merge_user_folder(mm_ui_context& ctx, mm_file_system& files, c_ui_element_file_list& list,
                                             const char* folder, const mission_file_row_style& style);
// Adds the row, or gives the one found at its path the date when it differs; true when
// something changed.
bool mission_file_rows_put(mm_ui_context& ctx, c_ui_element_file_list& list, const mm_string& name, uint64_t time,
                           const mm_string& path, const mission_file_row_style& style);
