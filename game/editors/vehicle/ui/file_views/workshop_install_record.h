#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/workshop_item_details.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_ui_element_file_grid;
class mm_ui_context;

// An installed Workshop item reported by a subscription query and not yet shown: its install
// folder and install time stamp as a listed entry, so it merges like a listed file.
struct workshop_install_record
{
    c_file_directory_entry entry;
    mm_string title;
};

// Queues a record for every installed item of a query page; items not installed are skipped.
void workshop_install_records_append(const mm_queue<workshop_item_details>& results,
                                     mm_queue<workshop_install_record>& records);
// Shows the queued items in the grid with the "steam" badge, each by the first ".xml" file
// its folder lists, with the folder's "workshop_preview.png": a new item is added, one shown
// under another time gets its preview and date again; a folder without such a file is
// skipped. Empties `records`; answers how many tiles were added or changed.
uint32_t workshop_install_records_merge(mm_ui_context& ctx, mm_file_system& files, c_ui_element_file_grid& grid,
                                        mm_queue<workshop_install_record>& records);
