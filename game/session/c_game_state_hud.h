#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class c_application_data;
class c_audio_environment_manager;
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
struct mm_platform_cursor;
struct mm_vec2;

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

    // The simulation's input and render pass: the map screen's state and input, its context
    // menu and drawing, and the HUD markers. Without a HUD the map stays closed.
    virtual bool is_map_open(c_mission_map_base&) { return false; }
    virtual void set_map_open(c_mission_map_base&, bool) {}
    // Whether the map shows one of its own views (research, notes) over the chart.
    virtual bool is_map_view_shown(c_mission_map_base&) { return false; }
    // Each answers whether the map's UI took the input.
    virtual bool map_on_mouse_move(c_mission_map_base&, mm_platform&, const mm_platform_cursor&, float, float,
                                   int32_t)
    {
        return false;
    }
    virtual bool map_on_mouse_button(c_mission_map_base&, mm_platform&, const mm_platform_cursor&, uint32_t, uint32_t)
    {
        return false;
    }
    virtual bool map_on_gamepad_axis(c_mission_map_base&, mm_platform&, const mm_vec2&) { return false; }
    virtual bool map_on_gamepad_button(c_mission_map_base&, mm_platform&, uint32_t, uint32_t, uint32_t, uint32_t)
    {
        return false;
    }
    // The context menu at the clicked map point, and closing it.
    virtual void map_open_context_menu(c_mission_map_base&, mm_platform&, const mm_platform_cursor&) {}
    virtual void map_close_context_menu(c_mission_map_base&) {}
    // The chart from the frame's map picture, its developer drawing, and the map's UI.
    virtual void render_map_screen(c_mission_map_base&, mm_platform&, c_map_render_data&) {}
    virtual void render_map_debug(c_mission_map_base&, mm_platform&) {}
    virtual void render_map_ui(c_mission_map_base&, mm_platform&) {}
    // Every world marker of the HUD moved to the frame's blend `f` between two ticks.
    virtual void update_markers(mm_ui_context&, float) {}
};
