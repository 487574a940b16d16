#include "game/session/states/c_game_state_spawning.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_tile_cells.h"

#include <cmath>

namespace
{

// Centred on the screen.
constexpr uint32_t anchor_centre = 4;

// Whether the player has a look of their own: a look chosen in the wardrobe is marked set.
bool player_has_character(const c_scene& scene)
{
    return scene.focus_object != nullptr && scene.focus_object->visual_data.is_generated;
}

} // namespace

c_game_state_spawning::~c_game_state_spawning()
{
    // A state that was never created has nothing on its screen.
    if (ui_created != 0)
        ui.release_resources();
}

void c_game_state_spawning::create(mm_platform& platform, mm_resource_manager& resources_in,
                                   c_application_data& data, c_audio_environment_manager&, c_scene&,
                                   c_event_logic_to_game_queue&)
{
    // The game's sprites, the loading indicator's spinner among them.
    build_ui_sprite_registry(platform.file_system, ui.ctx);
    ui.init(resources_in, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);
    ui_created = 1;
    // Far larger than any screen, so no edge of the world shows whatever the aspect.
    black_rectangle = static_cast<c_ui_element_rectangle*>(ui.add_leaf_child(
        ui.ctx, new c_ui_element_rectangle(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, mm_color8{0, 0, 0, 255})));
    if (services.hud != nullptr)
        loading_icon = services.hud->make_loading_icon(ui.ctx, ui, localisation_get_text(text_spawning));
}

void c_game_state_spawning::destroy_ui(mm_platform&, c_application_data&)
{
    if (ui_created == 0)
        return;
    ui.release_resources();
    ui_created = 0;
    black_rectangle = nullptr;
    loading_icon = nullptr;
}

void c_game_state_spawning::enter(mm_platform& platform, c_application_data& data, c_game_state_switch&)
{
    data.network.outgoing_requests.push(new c_client_to_server_request_notify_waiting_to_spawn());
    phase = phase_waiting_for_host;
    countdown = settle_updates;
    scene->audio_environment.stop_all(platform.file_system);
}

void c_game_state_spawning::leave(mm_platform&, c_application_data&, c_game_state_switch&)
{
    scene->audio_environment.resume();
}

void c_game_state_spawning::update(mm_platform& platform, c_application_data& data,
                                   c_game_state_switch& game_state_switch, c_event_game_to_logic_queue&,
                                   c_event_logic_to_game_queue& logic_to_game)
{
    ui.update(platform);

    // A client streams the world in around the player while the screen shows. The tile
    // layout steps once a logic tick: here only on a tick whose world tick did not step it.
    // The mark is taken, so a later update without a session tick steps the layout itself.
    const bool hosting = network_is_server();
    mm_network_api& session = data.network;
    if (!hosting)
    {
        const bool world_ticked = simulation != nullptr && simulation->logic.world_ticked != 0;
        if (simulation != nullptr)
            simulation->logic.world_ticked = 0;
        if (!world_ticked)
            scene->tile_layout.update(scene_tile_cells(*scene, *deferred_resources, &platform.file_system, session));
        scene->vehicles.request_loaded_vehicle_states(session.outgoing_requests);
    }

    if (phase == phase_host_ready)
    {
        if (countdown > 0)
            --countdown;
        if (!world_ready(hosting))
            return;
        if (countdown == 0)
            phase = phase_world_ready;
    }

    // Every player character takes the links its record names (seat, ladder, carried).
    if (phase == phase_world_ready)
    {
        if (simulation != nullptr)
            for (dynamic_object_data* record : scene->dynamic_objects.records)
                if (record->type == dynamic_object_type_character)
                    if (c_scene_object_character* character = applier_live_character(record))
                        simulation->logic.character_reconcile_attachments(&session, *character, &logic_to_game);
        phase = phase_done;
    }

    // Asked again every update until the application state switches.
    if (phase == phase_done)
        game_state_switch.requested =
            player_has_character(*scene) ? game_state_index_simulation : game_state_index_character_editor;
}

bool c_game_state_spawning::world_ready(bool hosting) const
{
    c_world_tile_layout& layout = scene->tile_layout;
    if (!hosting && scene->focus_object != nullptr)
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(scene->focus_object->transform);
        const c_pseudo_data_tile* own = layout.find_tile_at(std::floor(at.x), std::floor(at.z));
        if (own != nullptr && own->state != tile_live)
            return false;
    }
    // The records streaming keeps live round the players; the far ones stay parked.
    for (const c_pseudo_data_tile* record : layout.active_cells)
        if (record->state != tile_live)
            return false;
    return true;
}

void c_game_state_spawning::render(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                   c_game_state_renderer*, c_event_game_to_logic_queue&)
{
    ui.render(platform);
}

void c_game_state_spawning::notify_host_ready()
{
    if (phase == phase_waiting_for_host)
        phase = phase_host_ready;
}
