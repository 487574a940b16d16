/*
 * Runs the wardrobe screen: the player's character turns in place before a camera while panel
 * widgets edit its look. Widgets queue command codes, which update drains into handle_ui_command;
 * that writes the character's appearance, then re-applies the affected part or rebuilds the whole
 * character. bind_character attaches the live character, retried in update_after_logic until one
 * exists, and edits of the look do nothing before that. Yaw, zoom and the picker's preview also
 * take effect in update_after_logic, and render draws the result. Exit and Complete both save the
 * look and send it to the server.
 */
#include "game/session/states/c_game_state_character_editor.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/render/mm_gl.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/elements/mm_ui_element_button_push.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/data/character_colors.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/drain_ui_command_queue.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr int32_t zoom_blend_mode = 2;
// The blend is advanced once per call of update, so a zoom is spread over 20 of them.
constexpr float zoom_blend_steps = 20.0f;
// Goes into the blend's overshoot field, which create sets after constructing it.
constexpr float zoom_blend_exponent = 1.7f;
// The zoom moves by 0.6 per unit of wheel distance, and a notch is 120 units: one notch
// always reaches the head or the whole body.
constexpr float zoom_per_wheel_unit = 0.6f;
constexpr float wheel_units_per_step = 120.0f;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t mouse_button_left = 0;
// Emotes a click may ask for: 0 to 6, the third swapped for the eighth.
constexpr uint32_t emote_draw_count = 7;
constexpr uint32_t emote_excluded = 3;
constexpr uint32_t emote_instead = 7;

// The colour of the look one picker answer code edits: skin, hair, shirt, trousers, shoes,
// hat, clothing, glasses, mask.
mm_color8& colour_slot(character_appearance& look, uint32_t answer_code)
{
    // The result is a reference into the look, so assigning to it edits the look itself. Code 28
    // has no case of its own: it and anything outside 20 to 27 land on the mask colour.
    switch (answer_code)
    {
    case 20:
        return look.color_skin;
    case 21:
        return look.color_mesh_hair;
    case 22:
        return look.color_base_top;
    case 23:
        return look.color_base_legs;
    case 24:
        return look.color_base_feet;
    case 25:
        return look.color_mesh_hat;
    case 26:
        return look.color_mesh_clothing;
    case 27:
        return look.color_glasses;
    default:
        return look.color_mesh_mask;
    }
}

// The answer code of a picker opened by a colour button (29 to 37).
uint32_t picker_answer_code(uint32_t open_code)
{
    // Indexed by the distance from the first open code, so the caller must have checked the range.
    // The order is not a plain run: 29 gives 20, but 34 gives 26 (clothing) and 35 gives 25 (hat).
    static constexpr uint32_t answers[9] = {20, 21, 22, 23, 24, 26, 25, 27, 28};
    return answers[open_code - c_game_state_character_editor::command_picker_first];
}

e_key_code digit_key(uint32_t digit)
{
    // Relies on the digit keys having consecutive codes from key_0 up.
    return e_key_code(uint32_t(key_0) + digit);
}

bool same_colour(mm_color8 a, mm_color8 b)
{
    // Alpha counts too: colours that differ only there are different.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

mm_color8 random_colour(const mm_queue<mm_color8>& colours)
{
    // The unsigned remainder is a valid index: a draw of 12 over 5 colours picks entry 2. An empty
    // palette yields opaque white, as a remainder by zero is undefined.
    return colours.empty() ? mm_color8{255, 255, 255, 255} : colours.get(uint32_t(mm_rand()) % colours.size());
}

} // namespace

c_game_state_character_editor::c_game_state_character_editor(c_resource_manager_deferred& deferred_resources_in,
                                                             mm_resource_manager& resources_in, c_scene& scene_in)
    : deferred_resources(&deferred_resources_in), resources(&resources_in), scene(&scene_in)
{
    camera.field_of_view = field_of_view;
    camera.near_plane = near_distance;
    camera.far_plane = far_distance;
    // Indexed by body type, 0 female and 1 male, as the gender command computes it. Both start as
    // defaults, so the first switch shows the other type's default look.
    remembered[0].is_male = false;
    remembered[0].reset_to_defaults();
    remembered[1].is_male = true;
    remembered[1].reset_to_defaults();
}

c_game_state_character_editor::~c_game_state_character_editor()
{
    // destroy_ui clears this flag, so resources it has already released are not released again
    // here.
    if (ui_created != 0)
        ui.release_resources();
}

void c_game_state_character_editor::create(mm_platform& platform, mm_resource_manager& resources_in,
                                           c_application_data& data, c_audio_environment_manager&, c_scene&,
                                           c_event_logic_to_game_queue&)
{
    camera.far_plane = far_distance;
    camera.field_of_view = field_of_view;
    // Starts at 0, the whole-body view; 1 is the view of the head.
    zoom = c_math_blend_value<float>(0.0f, zoom_blend_steps, zoom_blend_mode, blend_curve_polynomial);
    zoom.overshoot = zoom_blend_exponent;
    yaw = 0.0f;
    dragging = 0;
    // The added 0.2 keeps the character turnable at zero sensitivity: 0 gives 1.6 and 0.5 gives
    // 5.6 radians per unit of cursor movement. A later change of the setting is not followed until
    // create runs again.
    rotation_speed = (data.persistent.mouse_sensitivity + 0.2f) * 8.0f;

    // The panel's sprites (rings, icons, the Reset and Randomise pictures); a second create
    // finds them registered and only loads their pages again.
    if (ui.ctx.atlases.empty())
        build_ui_sprite_registry(platform.file_system, ui.ctx);
    ui.init(resources_in, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);
    ui_created = 1;
    // Without the menus service no panel is made, which is why later uses test both pointers.
    if (services.menus != nullptr)
        creator = services.menus->make_character_creator(ui.ctx, ui, creator_codes);
    // Over the character, fully transparent: a click released on it asks for an emote.
    const mm_string outline("main_ui_rectangle_outline");
    auto* emote_button = new mm_ui_element_button_push(0.6f, 0.0f, 0.6f, outline, outline, outline, 0, command_emote);
    const mm_color8 clear{255, 255, 255, 0};
    emote_button->normal_color = clear;
    emote_button->active_color = clear;
    emote_button->disabled_color = clear;
    ui.add_leaf_child(ui.ctx, emote_button);
    // Its sprite would size it; it covers the character instead.
    emote_button->width = 0.6f;
    emote_button->height = 2.0f;
}

void c_game_state_character_editor::destroy_ui(mm_platform&, c_application_data&)
{
    // A second call, or one before create, does nothing.
    if (ui_created == 0)
        return;
    ui.release_resources();
    ui_created = 0;
    // The panel was built into the UI just released, so the pointer is dropped with it.
    creator = nullptr;
}

bool c_game_state_character_editor::bind_character(mm_platform& platform, c_application_data& data)
{
    // The set-up below runs once per visit; repeating it would overwrite the entry snapshot with
    // an edited look.
    if (character != nullptr)
        return true;
    dynamic_object_data* record = scene->focus_object;
    c_scene_object_character* live = applier_live_character(record);
    if (live == nullptr || live->appearance == nullptr)
        return false;
    character = live;
    character_appearance& look = *character->appearance;
    // A character whose look was not generated yet starts from the saved default one.
    if (!look.is_generated)
        look.assign(data.persistent.default_appearance);
    character->load_rig(*deferred_resources, platform.file_system);
    character->apply_appearance(*deferred_resources, platform.file_system,
                                record->inventory_data.slots[c_character_inventory::outfit_slot]);
    // The snapshot Exit goes back to. It is taken after the default look was filled in, so Exit
    // returns to that and not to the look before it.
    entry_appearance.assign(look);
    refresh_panel();
    return true;
}

void c_game_state_character_editor::enter(mm_platform& platform, c_application_data& data, c_game_state_switch&)
{
    // Each visit starts at half a turn, wherever the last one ended.
    yaw = -std::numbers::pi_v<float>;
    dragging = 0;
    // Done before binding, which may copy this look onto the character.
    data.persistent.default_appearance.remove_out_of_season_items(game_settings_get().season_flags);
    // The answer is ignored: if no live character is there yet, update_after_logic tries again.
    bind_character(platform, data);
    // Silences the world's ambience for the visit; leave resumes it.
    scene->audio_environment.stop_all(platform.file_system);
}

void c_game_state_character_editor::leave(mm_platform&, c_application_data&, c_game_state_switch&)
{
    // Makes the next enter bind afresh, and keeps the state from holding on to a character between
    // visits.
    character = nullptr;
    // Otherwise the colour preview would carry on at the next visit.
    picker_code = 0;
    scene->audio_environment.resume();
}

void c_game_state_character_editor::update_after_logic(mm_platform& platform, c_application_data& data,
                                                       c_game_state_switch&)
{
    // Everything below relies on the bound character this check guarantees.
    if (!bind_character(platform, data))
        return;
    // Turned in place about the vertical axis; the character faces the negated third column.
    mm_mat3 rotation;
    math_mat3_rotation_y(rotation, yaw);
    character->set_rotation(&scene->physics, rotation);
    character->facing_vector = {rotation.m[6], rotation.m[7], rotation.m[8]};

    const mm_mat4_f64 transform = character->get_world_transform(false, false);
    const float capsule_height = character->capsule != nullptr ? character->capsule->height : 0.0f;
    const float capsule_offset = character->capsule != nullptr ? character->capsule->radius : 0.0f;
    // The point lies above the character's origin by half the sum of 1.2 times the capsule height
    // and the radius: height 1.0 and radius 0.3 give (1.2 + 0.3) * 0.5 = 0.75. Without a capsule
    // both are 0 and the point is the origin itself.
    const mm_vec3_f64 head =
        math_mat4_f64_transform_point(transform, {0.0, double((capsule_height * 1.2f + capsule_offset) * 0.5f), 0.0});
    // Blends linearly between the two camera offsets: 0 is the far one, 1 the near one, 0.25 a
    // quarter of the way in.
    const float z = zoom.get();
    const mm_vec3 offset{far_offset.x + (near_offset.x - far_offset.x) * z,
                         far_offset.y + (near_offset.y - far_offset.y) * z,
                         far_offset.z + (near_offset.z - far_offset.z) * z};
    // The offset is added along the world's axes, so the camera does not swing round with the
    // character.
    math_mat4_f64_translation(camera.transform) = {head.x + offset.x, head.y + offset.y, head.z + offset.z};

    // The picker's colour shows on the character while the player moves it.
    mm_color8 colour;
    // The comparison keeps a picker at rest from re-applying the same colour, and the parts that
    // wear it, on every call. picker_code is 0 while no picker is open.
    if (picker_code != 0 && creator != nullptr && services.menus != nullptr &&
        services.menus->character_creator_picker_colour(*creator, colour) && character->appearance != nullptr &&
        !same_colour(colour, colour_slot(*character->appearance, picker_code)))
        apply_colour(platform, picker_code, colour);

    scene->ambient_particles.build_frame(*deferred_resources, camera.up, camera.right);
}

void c_game_state_character_editor::update(mm_platform& platform, c_application_data& data,
                                           c_game_state_switch& game_state_switch,
                                           c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue&)
{
    // Stepped whether or not a character is bound.
    zoom.update();
    // A single-player world stands still while the wardrobe shows; the character still moves.
    if (character != nullptr && !network_session_is_open())
        character->update(deferred_resources, scene->physics, scene->noise_events, &scene->ocean, &scene->weather,
                          &scene->water_splashes, scene->tick_vehicle_bodies);
    // The UI goes first, so commands it queues here are handled in the same call.
    ui.update(platform);
    drain_ui_command_queue(*this, platform, data, game_state_switch, game_to_logic, ui.commands);
}

void c_game_state_character_editor::render(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                           c_game_state_renderer* renderer, c_event_game_to_logic_queue&)
{
    const int32_t width = platform.window_width;
    // A window of height 0 would make the aspect ratio below a division by zero.
    const int32_t height = platform.window_height > 0 ? platform.window_height : 1;
    glViewport(0, 0, width, height);
    const float grey = float(studio_grey) / 255.0f;
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.update(float(width) / float(height));
    // Without a renderer the cleared background and the panel are still drawn.
    if (renderer != nullptr)
        renderer->render_studio(platform, *deferred_resources, *scene, camera, view_distance);
    // Drawn last, to lie over the character.
    ui.render(platform);
}

bool c_game_state_character_editor::on_text_input(mm_platform&, c_application_data&, c_game_state_switch&,
                                                  c_event_game_to_logic_queue&, uint32_t code_point)
{
    // Text goes only to a modal element; without one it is left to the default handling.
    mm_ui_element* modal = ui.ctx.modal;
    return modal != nullptr && modal->on_char(ui.ctx, ui.commands, code_point);
}

bool c_game_state_character_editor::on_key(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                           c_event_game_to_logic_queue&, e_key_code key, uint32_t action)
{
    mm_ui_element* modal = ui.ctx.modal;
    // An open modal has first claim on the key, so a digit it takes never reaches the presets
    // below.
    if (modal != nullptr && modal->on_key(platform, ui.ctx, ui.commands, key, action))
        return true;
    if (character == nullptr || character->appearance == nullptr || !preset_allowed())
        return false;
    character_appearance& look = *character->appearance;
    (void)action;
    // Key 0 sets a female preset, 8 and 9 male ones. Each resets the look first, so fields not
    // named here hold defaults and not earlier edits.
    if (key == key_0)
    {
        look.is_male = false;
        look.reset_to_defaults();
        look.hair_mesh = 2;
        look.chest_style = 1;
        look.color_mesh_hair = mm_color8{120, 60, 30, 255};
        look.color_base_top = mm_color8{40, 90, 160, 255};
    }
    else if (key == digit_key(8) || key == digit_key(9))
    {
        look.is_male = true;
        look.reset_to_defaults();
        // Key 8 gives hair 1, lower mesh 1 and chest style 2 with a near-black top; key 9 gives 3,
        // 2 and 1 with a red one.
        const bool eight = key == digit_key(8);
        look.hair_mesh = eight ? 1 : 3;
        look.lower_mesh = eight ? 1 : 2;
        look.chest_style = eight ? 2 : 1;
        look.color_base_top = eight ? mm_color8{30, 30, 30, 255} : mm_color8{180, 40, 40, 255};
    }
    else
        return false;
    // The region colours follow from the look's colours, so they are refreshed before the rebuild
    // uses them.
    look.update_region_colours();
    rebuild_character(platform);
    return false;
}

void c_game_state_character_editor::on_mouse_move(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                                  c_event_game_to_logic_queue&, const mm_platform_cursor& mouse,
                                                  float dx, float dy, int32_t wheel_steps)
{
    ui.on_cursor_move(platform, mouse, dx, dy, wheel_steps);
    // Only the angle changes here; update_after_logic turns the character by it.
    if (dragging != 0)
        yaw -= rotation_speed * dx;
    // Over the panel's scroll area the wheel belongs to the panel, so the zoom is left alone.
    const bool over_panel = creator != nullptr && services.menus != nullptr &&
                            services.menus->character_creator_is_over_scroll_area(*creator, mouse);
    // One step is 120 * 0.6 = 72, far beyond the range of 0 to 1, so the clamp turns any positive
    // step into 1 and any negative one into 0, wherever the blend stands.
    if (wheel_steps != 0 && !over_panel)
        set_zoom_target(
            std::clamp(float(wheel_steps) * wheel_units_per_step * zoom_per_wheel_unit + zoom.get(), 0.0f, 1.0f));
}

void c_game_state_character_editor::on_mouse_button(mm_platform& platform, c_application_data&,
                                                    c_game_state_switch&, c_event_game_to_logic_queue&,
                                                    const mm_platform_cursor& mouse, uint32_t button,
                                                    uint32_t pressed)
{
    ui.on_mouse_button(platform, mouse, button, pressed);
    // A press starts the turn even over a widget, since the clear emote button covers the
    // character; the release ends it wherever the cursor is.
    if (button == mouse_button_left)
        dragging = pressed != 0 ? 1 : 0;
}

void c_game_state_character_editor::on_gamepad(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                               c_event_game_to_logic_queue&, const mm_platform_pad& pad)
{
    // The axes of an absent pad are not forwarded.
    if (pad.present != 0)
        ui.on_gamepad_axis(platform, mm_vec2{pad.axes[0], pad.axes[1]});
}

void c_game_state_character_editor::on_key_binding(mm_platform& platform, c_application_data&,
                                                   c_game_state_switch&, c_event_game_to_logic_queue&,
                                                   const mm_platform_pad& pad, uint32_t button, uint32_t pressed)
{
    ui.on_gamepad_button(platform, 0, uint32_t(pad.id), button, pressed);
}

void c_game_state_character_editor::set_zoom_target(float target)
{
    // A target already set is not set again, so repeated wheel steps or commands leave a running
    // blend undisturbed.
    if (target == zoom.target)
        return;
    zoom.set_target(target);
}

uint32_t c_game_state_character_editor::random_emote_index()
{
    // A draw of 3 becomes 7, so the possible answers are 0, 1, 2, 4, 5, 6 and 7.
    const uint32_t index = uint32_t(mm_rand()) % emote_draw_count;
    return index == emote_excluded ? emote_instead : index;
}

bool c_game_state_character_editor::row_value(uint32_t code, int32_t& value) const
{
    // On false there is no value to use, and callers leave the look as it was.
    if (creator == nullptr || services.menus == nullptr || character == nullptr || character->appearance == nullptr)
        return false;
    return services.menus->character_creator_row_value(*creator, code, character->appearance->is_male, value);
}

void c_game_state_character_editor::refresh_panel()
{
    // Pushes the look into the panel, the opposite direction to row_value. Needed after changes
    // made outside the panel's rows, such as a reset or a random look.
    if (creator != nullptr && services.menus != nullptr && character != nullptr && character->appearance != nullptr)
        services.menus->character_creator_set_appearance(ui.ctx, *creator, *character->appearance);
}

void c_game_state_character_editor::rebuild_character(mm_platform& platform)
{
    // The outfit comes from the owner's inventory, so without an owner record nothing is rebuilt,
    // nor is the panel refreshed.
    if (character == nullptr || character->owner_record == nullptr)
        return;
    // The rig is loaded before the appearance is put on it, as when binding. This is the full
    // path, for changes that may touch the body type; single parts go through their own apply
    // calls.
    character->load_rig(*deferred_resources, platform.file_system);
    character->apply_appearance(*deferred_resources, platform.file_system,
                                character->owner_record->inventory_data.slots[c_character_inventory::outfit_slot]);
    refresh_panel();
}

void c_game_state_character_editor::apply_colour(mm_platform& platform, uint32_t answer_code, mm_color8 colour)
{
    // Callers must have checked that a character with an appearance is bound; it is not tested
    // here.
    character_appearance& look = *character->appearance;
    colour_slot(look, answer_code) = colour;
    if (creator != nullptr && services.menus != nullptr)
        services.menus->character_creator_set_colour(ui.ctx, *creator, answer_code, colour);
    look.update_region_colours();
    c_resource_manager_deferred& requests = *deferred_resources;
    mm_file_system& files = platform.file_system;
    // Only what wears the colour is re-applied, so a picker being moved does not reload the rig at
    // each change.
    switch (answer_code)
    {
    // Hair, eyebrows, moustache and beard share the one hair colour.
    case 21:
        character->apply_hair(requests, files);
        character->apply_eyebrows(requests, files);
        character->apply_moustache(requests, files);
        character->apply_beard(requests, files);
        break;
    case 25:
        character->apply_hat(requests, files);
        break;
    case 27:
        character->apply_glasses(requests, files);
        break;
    case 28:
        character->apply_mask(requests, files);
        break;
    // Clothing is re-applied through the whole appearance, which needs the outfit slot of the
    // owner's record.
    case 26:
        if (character->owner_record != nullptr)
            character->apply_appearance(
                requests, files, character->owner_record->inventory_data.slots[c_character_inventory::outfit_slot]);
        break;
    default:
        // Skin and the base clothes colour the body through its region colours.
        character->apply_colour_keys(requests, files);
        break;
    }
}

bool c_game_state_character_editor::preset_allowed() const
{
    // An account not in the list gets no presets, and an empty list allows none.
    const uint64_t account = steam_get_local_id();
    for (uint64_t allowed : preset_accounts)
        if (allowed == account)
            return true;
    return false;
}

void c_game_state_character_editor::randomise(mm_platform& platform)
{
    // The body type is kept, as it decides which options the rows offer.
    character_appearance& look = *character->appearance;
    const bool male = look.is_male;
    mm_queue<int32_t> options;
    // A random entry of the panel's row, or its first with `first`; nothing without one.
    auto pick = [&](uint32_t code, int32_t& field, bool first) {
        // All picks share this queue, so it is emptied first; otherwise one row's options could
        // leak into the next.
        options.clear();
        if (creator != nullptr && services.menus != nullptr)
            services.menus->character_creator_row_options(*creator, code, male, options);
        // With no options the field keeps its value, which also avoids a remainder by zero.
        if (!options.empty())
            field = options.get(first ? 0u : uint32_t(mm_rand()) % options.size());
    };
    pick(command_shirt, look.chest_style, false);
    // One coin toss for hat, glasses and mask together: on an even draw each gets a random entry,
    // on an odd one each gets its row's first.
    const bool extras = (mm_rand() & 1) == 0;
    pick(command_hat, look.hat_mesh, !extras);
    pick(command_glasses, look.glasses_mesh, !extras);
    pick(command_mask, look.mask_mesh, !extras);
    pick(command_clothes, look.clothing_mesh, false);
    pick(command_hair, look.hair_mesh, false);
    // For a female look these three fields stay as they were.
    if (male)
    {
        pick(command_eyebrows, look.upper_mesh, false);
        pick(command_moustache, look.mid_mesh, false);
        pick(command_beard, look.lower_mesh, false);
    }
    pick(command_trousers, look.leg_style, false);
    pick(command_shoes, look.feet_style, false);
    const character_colors& colours = character_colors_get();
    look.color_skin = random_colour(colours.skin_colors);
    look.color_mesh_hair = random_colour(colours.hair_colors);
    // Each piece draws separately from the one clothing palette, so two may get the same colour.
    for (mm_color8* clothing : {&look.color_mesh_hat, &look.color_glasses, &look.color_mesh_mask,
                                &look.color_mesh_clothing, &look.color_base_top, &look.color_base_legs,
                                &look.color_base_feet})
        *clothing = random_colour(colours.clothing_colors);
    // Comes after the last colour is chosen, so the region colours match what the rebuild shows.
    look.update_region_colours();
    rebuild_character(platform);
}

void c_game_state_character_editor::handle_ui_command(mm_platform& platform, c_application_data& data,
                                                      c_game_state_switch&, c_event_game_to_logic_queue&,
                                                      uint32_t command)
{
    // Handled before the character check, since the request carries only an emote index and edits
    // no look.
    if (command == command_emote)
    {
        auto* request = new c_client_to_server_request_play_emote_index();
        request->emote_index = random_emote_index();
        data.network.outgoing_requests.push(request);
        return;
    }
    if (character == nullptr || character->appearance == nullptr)
        return;
    character_appearance& look = *character->appearance;
    c_resource_manager_deferred& requests = *deferred_resources;
    mm_file_system& files = platform.file_system;
    int32_t value = 0;

    switch (command)
    {
    // Both ways out share one path; Exit merely puts the entry look back first, so it too saves
    // and sends.
    case command_exit:
    case command_complete:
    {
        if (command == command_exit)
            look.assign(entry_appearance);
        // Set before the copies below so that they carry it; without it bind_character would
        // replace the look with the saved default.
        look.is_generated = true;
        data.persistent.default_appearance.assign(look);
        data.persistent.save(files);
        dynamic_object_data* record = character->owner_record;
        // The appearance may be the record's own visual data, in which case there is nothing to
        // copy.
        if (record != nullptr && &record->visual_data != &look)
            record->visual_data.assign(look);
        if (record != nullptr)
            character->apply_appearance(requests, files,
                                        record->inventory_data.slots[c_character_inventory::outfit_slot]);
        // A character being carried is dressed again too, from its own record's outfit slot.
        if (c_scene_object_character* carried = character->carried != nullptr ? character->carried->as_character()
                                                                                : nullptr)
            if (carried->owner_record != nullptr)
                carried->apply_appearance(requests, files,
                                          carried->owner_record->inventory_data.slots[c_character_inventory::outfit_slot]);
        // The final look travels in binary form inside the request to leave; no state switch is
        // made here.
        mm_document document(mm_document_binary, 1);
        look.serialise(document, nullptr);
        auto* request = new c_client_to_server_request_leave_wardrobe();
        document.to_buffer(request->outfit);
        data.network.outgoing_requests.push(request);
        return;
    }
    case command_reset:
        look.reset_to_defaults();
        rebuild_character(platform);
        return;
    case command_randomise:
        randomise(platform);
        return;
    case command_picker_cancel:
        if (creator != nullptr && services.menus != nullptr)
            services.menus->character_creator_close_picker(ui.ctx, *creator);
        // Undoes the preview if it changed anything. picker_code is cleared only afterwards, as it
        // names the slot to restore.
        if (picker_code != 0 && !same_colour(colour_slot(look, picker_code), picker_start_colour))
            apply_colour(platform, picker_code, picker_start_colour);
        picker_code = 0;
        return;
    case command_tab:
    {
        const uint32_t page = creator != nullptr && services.menus != nullptr
                                  ? services.menus->character_creator_page(*creator)
                                  : 0u;
        if (creator != nullptr && services.menus != nullptr)
            services.menus->character_creator_show_page(ui.ctx, *creator, page);
        // Page 1 is viewed at the head, any other with the whole body; without a panel the page
        // counts as 0.
        set_zoom_target(page == 1 ? 1.0f : 0.0f);
        return;
    }
    case command_gender:
    {
        // The look of this body type is kept for a later switch back.
        const uint32_t own = look.is_male ? 1u : 0u;
        remembered[own].assign(look);
        look.assign(remembered[1u - own]);
        rebuild_character(platform);
        return;
    }
    case command_hair:
        if (!row_value(command, value))
            return;
        // The same four parts are re-applied as for a new hair colour.
        look.hair_mesh = value;
        character->apply_hair(requests, files);
        character->apply_eyebrows(requests, files);
        character->apply_moustache(requests, files);
        character->apply_beard(requests, files);
        return;
    case command_eyebrows:
        if (row_value(command, value))
        {
            look.upper_mesh = value;
            character->apply_eyebrows(requests, files);
        }
        return;
    case command_moustache:
        if (row_value(command, value))
        {
            look.mid_mesh = value;
            character->apply_moustache(requests, files);
        }
        return;
    case command_beard:
        if (row_value(command, value))
        {
            look.lower_mesh = value;
            character->apply_beard(requests, files);
        }
        return;
    case command_shirt:
    case command_trousers:
    case command_shoes:
        // The command picks the field: shirt the chest, trousers the legs, shoes the feet. These
        // styles have no apply call of their own here, so the whole character is rebuilt.
        if (!row_value(command, value))
            return;
        (command == command_shirt ? look.chest_style : command == command_trousers ? look.leg_style : look.feet_style) =
            value;
        look.update_region_colours();
        rebuild_character(platform);
        return;
    case command_hat:
        // The view moves to the head even when the row yields no value.
        set_zoom_target(1.0f);
        if (row_value(command, value))
        {
            look.hat_mesh = value;
            character->apply_hat(requests, files);
        }
        return;
    case command_clothes:
        set_zoom_target(0.0f);
        // Without an owner record the field is left unchanged too, so the look and what is worn do
        // not drift apart.
        if (row_value(command, value) && character->owner_record != nullptr)
        {
            look.clothing_mesh = value;
            character->apply_appearance(
                requests, files, character->owner_record->inventory_data.slots[c_character_inventory::outfit_slot]);
        }
        return;
    case command_glasses:
        set_zoom_target(1.0f);
        if (row_value(command, value))
        {
            look.glasses_mesh = value;
            character->apply_glasses(requests, files);
        }
        return;
    case command_mask:
        set_zoom_target(1.0f);
        if (row_value(command, value))
        {
            look.mask_mesh = value;
            character->apply_mask(requests, files);
        }
        return;
    default:
        break;
    }

    // A colour was accepted in the picker; the command is itself the code of the slot it edits.
    if (command >= command_colour_first && command <= command_colour_last)
    {
        // Starts as the present colour, so without a panel the slot keeps its value.
        mm_color8 colour = colour_slot(look, command);
        if (creator != nullptr && services.menus != nullptr)
            services.menus->character_creator_apply_picker(ui.ctx, *creator, colour);
        // Ends the preview; update_after_logic would otherwise go on reading the picker's colour.
        picker_code = 0;
        apply_colour(platform, command, colour);
        // Hat, glasses and mask are shown at the head, clothing at full length; the other colours
        // leave the zoom alone.
        if (command == 25 || command == 27 || command == 28)
            set_zoom_target(1.0f);
        else if (command == 26)
            set_zoom_target(0.0f);
    }
    else if (command >= command_picker_first && command <= command_picker_last)
    {
        // From here on update_after_logic previews the picker's colour, and the starting colour is
        // kept for a cancel. The first open code, 29, maps to 20 (skin) and is the only one to
        // pass true as the last argument below.
        picker_code = picker_answer_code(command);
        picker_start_colour = colour_slot(look, picker_code);
        if (creator != nullptr && services.menus != nullptr)
            services.menus->character_creator_open_picker(ui.ctx, *creator, picker_code, picker_start_colour,
                                                          command == command_picker_first);
    }
}
