#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class c_application_data;
class c_audio_environment_manager;
class c_event_game_to_logic_queue;
class mm_camera;
class c_map_render_data;
class c_mission_map_base;
class c_resource_manager_deferred;
class c_scene;
class c_ui_element_composite_ext;
class c_ui_element_list_container;
class component_definition_library;
class mm_font;
class mm_platform;
class mm_resource_manager;
class mm_resource_texture;
class mm_ui_context;
class mm_ui_element;
class mm_ui_element_composite;

// The HUD's service to a game state. The HUD sits above the session and implements it; a
// game state without one draws no map. The widgets it makes are the HUD's own kinds, handed
// back as their engine base: the state only shows and hides them and passes them back to
// the service's other operations.
class c_game_state_hud
{
public:
    // Called by the map's notification list with the kind of every card it shows.
    using notification_callback = void (*)(void* user, int32_t kind);

    virtual ~c_game_state_hud() = default;

    // Draws the world's map as the data's camera and colours frame it.
    virtual void render_map(c_scene& scene, c_map_render_data& data, const mm_font& font,
                            c_resource_manager_deferred& requests) = 0;

    // A labelled bar (the HUD's stat bar; an empty label shows none) appended as an item of
    // `list` at the list's width less 0.1, with its capsule behind it coloured `capsule`.
    virtual c_ui_element_composite_ext* make_tooltip_stat_bar(mm_ui_context&, c_ui_element_list_container&,
                                                              const mm_string&, float, uint32_t, mm_color8,
                                                              mm_color8, mm_color8)
    {
        return nullptr;
    }
    // The saving indicator, the sleep menu (box, anchor) and the incapacitated menu (box,
    // anchor), each added to `parent`; the state hides them.
    virtual mm_ui_element* make_saving_icon(mm_ui_context&, mm_ui_element_composite&) { return nullptr; }
    virtual mm_ui_element* make_sleep_menu(mm_ui_context&, mm_ui_element_composite&, float, float, float, float,
                                           uint32_t)
    {
        return nullptr;
    }
    virtual mm_ui_element* make_incapacitated_menu(mm_ui_context&, mm_ui_element_composite&, float, float, float,
                                                   float, uint32_t)
    {
        return nullptr;
    }

    // The world map screen with its four layout values, owned by the caller from then on.
    virtual c_mission_map_base* make_map(float, float, float, float) { return nullptr; }
    // The map's resources and screens (on the loading worker: requests only), and the
    // callback its notification list calls with the kind of each card it shows.
    virtual void init_map(c_mission_map_base&, mm_platform&, mm_resource_manager&, c_resource_manager_deferred&,
                          c_application_data&, c_audio_environment_manager&, const mm_shared_data<mm_font>&,
                          mm_resource_texture*, notification_callback, void*)
    {
    }
    // The research view's buttons, one per research node of the library.
    virtual void build_research_buttons(c_mission_map_base&, component_definition_library&) {}

    // Spawning screen and saving indicator: a loading indicator (spinner and text) centred in
    // `parent`, and a new text for one.
    virtual mm_ui_element* make_loading_icon(mm_ui_context&, mm_ui_element_composite&, const mm_string&)
    {
        return nullptr;
    }
    virtual void set_loading_icon_text(mm_ui_context&, mm_ui_element&, const mm_string&) {}

    // Frame sync: which children of the HUD interface show this frame, and the map screen's
    // frame step with the simulation's camera.
    struct frame_visibility
    {
        bool minimap_notifications = false;
        bool stats = false;
        bool inventory_bar = false;
        bool inventory_key_hints = false;
        bool notifications = false;
        bool mask_image = false;
        bool controller_icon = false;
        bool speaker_icon = false;
    };
    virtual void set_frame_visibility(const frame_visibility&) {}
    virtual void update_map_frame(c_mission_map_base&, mm_platform&, c_application_data&, c_event_game_to_logic_queue&,
                                  const mm_camera&)
    {
    }
};
