#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info.h"

#include <cstdint>

class c_scene_object;
class c_scene_object_edit_grid;
class c_scene_object_light_omni;
class c_scene_object_light_spot;
class c_scene_object_light_tube;
class c_scene_object_physics_dynamic;
class c_scene_object_physics_mesh_static;
class c_scene_object_physics_static;
class c_scene_object_screen;
class c_scene_object_static_mesh;
class c_scene_object_tile_marker;
class c_scene_object_interactable;
class c_scene_object_tile_zone;
class c_scene_object_ladder;
class c_scene_object_fire;
class c_scene_object_dynamic_marker;
class c_scene_object_logic_two_pos;
class c_scene_object_logic_light;
class c_scene_object_logic_rotation;
class c_scene_object_logic_multi_switch;
class c_scene_object_logic_audio;
class c_scene_object_perch;
class c_scene_object_train_track;
class c_ladder_registry;

// The records the tile editor keeps of a deleted object, to make it again on undo. Each
// holds what its kind's create operation takes; the records own their strings, so a copy
// (`construct_copy`, or the copy constructor) is a deep copy of the same kind.

// The base fields from an object: its numeric id and id, no second name, its position.
void scene_object_construction_info_from_object(c_scene_object_construction_info& info, c_scene_object& object);

class c_scene_object_construction_info_static_mesh : public c_scene_object_construction_info
{
public:
    mm_string file_name;

    void construct_from_object(c_scene_object_static_mesh& object);
};

// The file only: a re-made object starts with the default material and no flags.
class c_scene_object_construction_info_physics_static : public c_scene_object_construction_info
{
public:
    mm_string file_name;

    void construct_from_object(c_scene_object_physics_static& object);
};

// The file only, as the physics static.
class c_scene_object_construction_info_physics_static_mesh : public c_scene_object_construction_info
{
public:
    mm_string file_name;

    void construct_from_object(c_scene_object_physics_mesh_static& object);
};

class c_scene_object_construction_info_physics_dynamic : public c_scene_object_construction_info
{
public:
    float mass = 0.0f;
    mm_vec3 size{};

    void construct_from_object(c_scene_object_physics_dynamic& object);
};

class c_scene_object_construction_info_light_omni : public c_scene_object_construction_info
{
public:
    mm_vec3 color{};
    float radius = 0.0f;
    bool is_render_halo = false;

    void construct_from_object(c_scene_object_light_omni& object);
};

// The range only.
class c_scene_object_construction_info_light_spot : public c_scene_object_construction_info
{
public:
    float range = 0.0f;

    void construct_from_object(c_scene_object_light_spot& object);
};

// Also the whole transform, which the editor puts back on the re-made tube.
class c_scene_object_construction_info_light_tube : public c_scene_object_construction_info
{
public:
    mm_vec3 color{};
    float length = 0.0f;
    float radius = 0.0f;
    mm_mat4_f64 transform;

    void construct_from_object(c_scene_object_light_tube& object);
};

class c_scene_object_construction_info_edit_grid : public c_scene_object_construction_info
{
public:
    mm_vec3 size{};
    uint32_t grid_size = 0;
    bool is_invisible_vehicle = false;
    mm_string default_vehicle;
    bool is_static = false;

    void construct_from_object(c_scene_object_edit_grid& object);
};

class c_scene_object_construction_info_screen : public c_scene_object_construction_info
{
public:
    uint32_t type = 0;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t resolution_x = 0;
    uint32_t resolution_y = 0;
    mm_vec4 background_color{};

    void construct_from_object(c_scene_object_screen& object);
};

// Usually filled by the tile editor itself.
class c_scene_object_construction_info_tile_marker : public c_scene_object_construction_info
{
public:
    uint32_t marker_type = 0;

    void construct_from_object(c_scene_object_tile_marker& object);
};

class c_scene_object_construction_info_interactable : public c_scene_object_construction_info
{
public:
    mm_vec3 size{};
    uint32_t interact_type = 0;
    uint32_t use_case = 0;
    mm_string label;
    bool is_purchased = false;

    void construct_from_object(c_scene_object_interactable& object);
};

class c_scene_object_construction_info_dynamic_marker : public c_scene_object_construction_info
{
public:
    uint32_t item_type = 0;

    void construct_from_object(c_scene_object_dynamic_marker& object);
};

class c_scene_object_construction_info_tile_zone : public c_scene_object_construction_info
{
public:
    mm_vec3 size{};
    mm_vec3 outer_scale{};
    mm_vec3 outer_offset{};
    float audio_reverb_gain = 0.0f;
    float audio_reverb_amount = 0.0f;
    uint32_t zone_type = 0;

    void construct_from_object(c_scene_object_tile_zone& object);
};

// A re-made ladder registers itself in `registry` (the editor's, not owned).
class c_scene_object_construction_info_ladder : public c_scene_object_construction_info
{
public:
    c_ladder_registry* registry = nullptr;
    mm_mat4_f64 transform;
    float height = 0.0f;

    void construct_from_object(c_scene_object_ladder& object, c_ladder_registry* ladders);
};

class c_scene_object_construction_info_fire : public c_scene_object_construction_info
{
public:
    float magnitude = 0.0f;
    float size = 0.0f;

    void construct_from_object(c_scene_object_fire& object);
};

// Kinds made again from the base fields alone; each object kind has its own record kind.
template <class object_t>
class c_scene_object_construction_info_base_only : public c_scene_object_construction_info
{
public:
    void construct_from_object(object_t& object) { scene_object_construction_info_from_object(*this, object); }
};

using c_scene_object_construction_info_logic = c_scene_object_construction_info_base_only<c_scene_object_logic_two_pos>;
using c_scene_object_construction_info_logic_light =
    c_scene_object_construction_info_base_only<c_scene_object_logic_light>;
using c_scene_object_construction_info_logic_rotation =
    c_scene_object_construction_info_base_only<c_scene_object_logic_rotation>;
using c_scene_object_construction_info_logic_multi_switch =
    c_scene_object_construction_info_base_only<c_scene_object_logic_multi_switch>;
using c_scene_object_construction_info_logic_audio =
    c_scene_object_construction_info_base_only<c_scene_object_logic_audio>;
using c_scene_object_construction_info_perch = c_scene_object_construction_info_base_only<c_scene_object_perch>;
using c_scene_object_construction_info_train_track =
    c_scene_object_construction_info_base_only<c_scene_object_train_track>;

// A new record of the source's kind equal to it; the caller owns it.
template <class info_t>
info_t* construct_copy(const info_t& source)
{
    return new info_t(source);
}
