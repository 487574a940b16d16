#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_game_state_hud;
class c_ui_vehicle_component_data_table;
class mm_ui_context;

// One row of the interaction tooltip: a coloured chip (a logic port's name and value) or a
// plain line of text.
struct tooltip_content_row
{
    bool is_chip = false;
    mm_string label;
    mm_string text;
    uint32_t chip_color = 0;
    uint32_t text_color = 0;
};

// The tooltip markup: lines are separated by "###0"; a line holding "###1" is a chip made
// of a label, a text and a logic kind number. Long labels are cut; chips take the current
// palette's colour of their kind and a text colour that reads on it.
void parse_tooltip_content(const mm_string& markup, mm_queue<tooltip_content_row>& rows);

// Empties the chip table and fills it from the markup through the HUD, which owns the
// table's kind. Nothing without a table or a HUD.
void build_tooltip_content(c_game_state_hud* hud, mm_ui_context& ctx, c_ui_vehicle_component_data_table* table,
                           const mm_string& markup);
