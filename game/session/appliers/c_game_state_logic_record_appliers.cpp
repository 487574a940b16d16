/*
 * Writes a number to a player's record and marks map cells as bought, leaving everything unchanged
 * when the player's live character or the cell is not found.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

namespace
{

constexpr uint32_t master_data_limit = 3;

} // namespace

void c_game_state_logic::apply_set_master_data(mm_network_api* session, uint16_t peer_id, uint32_t value)
{
    // Values 0 to 3 pass; 4 is dropped, not clamped to 3.
    if (session == nullptr || value > master_data_limit)
        return;
    dynamic_object_data* record = scene->find_player_record(*session, peer_id);
    if (record == nullptr || record->instance == nullptr || record->instance->character == nullptr)
        return;
    record->master_data = value;
}

void c_game_state_logic::apply_purchase_island(int32_t cell_x, int32_t cell_z)
{
    c_pseudo_data_tile* cell = scene->tile_layout.find_tile_at_cell(cell_x, cell_z);
    // A cell the layout does not have is kept out of the saved list too.
    if (cell == nullptr)
        return;
    cell->purchased = true;
    // The saved list of bought cells.
    scene->tile_layout.add_purchased_cell({cell_x, cell_z});
}
