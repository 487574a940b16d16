#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <string>

class c_ui_element_file_grid;
class mm_ui_context;

// How the tiles of a merged listing are named.
enum e_file_grid_entry_naming : uint32_t
{
    // The file's base name as it is.
    file_grid_naming_base = 0,
    // The base name with "_" as blanks and every word capitalised ("big_red_boat": "Big Red Boat").
    file_grid_naming_words = 1,
    // "autosave" for every tile; backups differ only by their dates.
    file_grid_naming_autosave = 2,
};

// Where the files of a listing live and how their tiles look.
struct file_grid_listing_rule
{
    // Put before the base name for the tile's file and preview paths, e.g. "data/vehicles/".
    mm_string prefix;
    uint32_t naming = file_grid_naming_base;
    bool deletable = false;
    // The file root the tiles read their previews from.
    uint32_t location_kind = 0;
};

// The last part of a listed path, cut before its last "." ("a/boat.mk2.xml": "boat.mk2").
mm_string file_listing_base_name(const std::u16string& path);

// Merges a folder listing into a grid, newest first: a file already shown (found by its path,
// ignoring case) gets its preview and date again when its time changed; a new one is added
// behind the tiles there. Nothing is ever removed: tiles leave only through the grid. Sorts
// `listing`; answers how many tiles were added or changed.
uint32_t file_grid_merge_listing(mm_ui_context& ctx, c_ui_element_file_grid& grid,
                                 mm_queue<c_file_directory_entry>& listing, const file_grid_listing_rule& rule);
