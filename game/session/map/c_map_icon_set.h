#pragma once

#include "engine/render/c_resource_handle.h"

#include <cstdint>

class c_map_render_list;
class c_map_tiles;
class c_resource_manager_deferred;
class c_scene;
class mm_network_api;
class mm_platform_base;
struct map_object;

// The map's drawing resources: the icon atlas, one ready-made quad per map icon (sprite,
// tint and scale fixed at load), plain and textured quads and the dot and line textures.
// draw_map turns the world's map content into a render list. The session logic keeps one
// (with the map screen's detail flags and its tick count); the map screen another.
class c_map_icon_set
{
public:
    // The icon slots in member order.
    enum e_slot : uint32_t
    {
        slot_waypoint,
        slot_target_circle,
        slot_survivor,
        slot_fire,
        slot_ice,
        slot_mystery,
        slot_crate,
        slot_player_circle_light,
        slot_player_circle_dark,
        slot_player_circle_red,
        slot_player_circle_white,
        slot_circle_dark,
        slot_circle_light,
        slot_circle_red,
        slot_dashed_circle_red,
        slot_circle_dark_red,
        slot_circle_green,
        slot_mission_marker,
        slot_question_mark,
        slot_vehicle,
        slot_hangar,
        slot_home,
        slot_home_purchase,
        slot_network,
        slot_cross_a,
        slot_cross_b,
        slot_wreckage,
        slot_terminal,
        slot_military,
        slot_heritage,
        slot_rig,
        slot_industrial,
        slot_hospital,
        slot_science,
        slot_airport,
        slot_coastguard,
        slot_lighthouse,
        slot_fuel_buy,
        slot_fuel_sell,
        slot_cargo_dropoff,
        slot_cargo_pickup,
        slot_flag_1,
        slot_flag_2,
        slot_house,
        slot_car,
        slot_plane,
        slot_tank,
        slot_helicopter,
        slot_ship,
        slot_small_boat,
        slot_attack,
        slot_defence,
        slot_count,
    };

    c_map_icon_set() = default;
    // Gives every resource back through the deferred manager that made it.
    ~c_map_icon_set();
    c_map_icon_set(const c_map_icon_set&) = delete;
    c_map_icon_set& operator=(const c_map_icon_set&) = delete;

    // Requests every resource through the deferred manager (the atlas description is read
    // at once, so the icons are built now); call once. The network is kept for the owner.
    void load(c_resource_manager_deferred& resources, mm_platform_base& platform, mm_network_api* network);
    // The icon slots, in their fixed build order.
    void build_icons(c_resource_manager_deferred& resources);
    // One icon quad: the sprite's rectangle at (r - l) x W / 64 x scale half-size, tinted.
    void build_icon(e_slot slot, const char* sprite_name, c_resource_manager_deferred& resources, uint32_t colour,
                    float scale);
    // The world's map content within the list's view into the list's queues, with the
    // palette and render parameters; the queues are emptied first.
    void draw_map(c_scene& world, const c_map_tiles& tiles, c_map_render_list& list);
    // One scripted map object: its circle and its marker or icon.
    void draw_map_object(const map_object& object, c_scene& world, c_map_render_list& list);

    c_resource_handle atlas;
    c_resource_handle icons[slot_count];
    // Position and colour only.
    c_resource_handle line_quad;
    c_resource_handle red_quad;
    c_resource_handle white_quad;
    c_resource_handle dark_quad;
    // Position, uv and colour over (-1, -1)..(1, 1).
    c_resource_handle textured_white_quad;
    c_resource_handle textured_dark_quad;
    c_resource_handle dot_texture;
    c_resource_handle solid_line_texture;
    c_resource_handle dashed_line_texture;
    mm_network_api* owner_network = nullptr;

    // The map is zoomed in below 60 km and below 15 km of view.
    uint8_t map_detail_near = 0;
    uint8_t map_detail_close = 0;

    // The two detail switches for a map view of this half-height in metres (the map
    // screen's zoom).
    static void detail_for_zoom(float zoom, uint8_t& near, uint8_t& close);
    void set_detail_for_zoom(float zoom) { detail_for_zoom(zoom, map_detail_near, map_detail_close); }
    // Counted up once per session tick.
    uint32_t logic_tick_count = 0;
};
