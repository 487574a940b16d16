#pragma once

#include "game/editors/mission_ui/file_views/c_ui_mission_editor_file_view.h"

class c_ui_element_file_list_entry;

// The row of the tab's file list clicked last; null without a tab, a list or a click, and
// for a row whose files were deleted.
const c_ui_element_file_list_entry* mission_chosen_row(const c_ui_mission_editor_file_view::tab* tab);
