/*
 * Numbers the pages the microcontroller interface can show; in the logic view focus_node asks for
 * page 2 when nothing is focused and page 3 when a node is.
 */
#pragma once

#include <cstdint>

// What the microcontroller interface shows; 20 to 22 are not used.
enum e_microprocessor_editor_page : int32_t
{
    microprocessor_page_none = 0,
    microprocessor_page_design = 1,
    microprocessor_page_logic = 2,
    microprocessor_page_logic_focused = 3,
    microprocessor_page_save = 4,
    microprocessor_page_load = 5,
    microprocessor_page_clear = 6,
    microprocessor_page_name = 7,
    microprocessor_page_delete = 8,
    microprocessor_page_overwrite = 9,
    microprocessor_page_workshop = 10,
    microprocessor_page_upload = 11,
    microprocessor_page_workshop_overwrite = 12,
    microprocessor_page_cannot_upload = 13,
    microprocessor_page_upload_failed = 14,
    microprocessor_page_upload_complete = 15,
    microprocessor_page_update_failed = 16,
    microprocessor_page_update_complete = 17,
    microprocessor_page_update_block = 18,
    microprocessor_page_script = 19,
    // The values are not dense: a table indexed by page needs 25 entries, not one per name.
    microprocessor_page_loading = 23,
    microprocessor_page_thumbnail = 24,
};
