#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

// Placed lights. The saved colour defaults to black: a file without "color" gives a dark
// light.

class c_scene_object_light_omni : public c_scene_object
{
public:
    c_scene_object_light_omni* as_light_omni() override { return this; }
    mm_vec3 color{};
    float radius = 0.0f;
    bool is_render_halo = false;
    bool is_on = true;

    // "color", "radius", "is_render_halo".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

class c_scene_object_light_spot : public c_scene_object
{
public:
    c_scene_object_light_spot* as_light_spot() override { return this; }
    mm_vec3 color{};
    float range = 0.0f;
    // Radians.
    float fov = 0.0f;
    mm_string texture;
    bool is_on = true;

    // "color", "range", "fov", "texture".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

class c_scene_object_light_tube : public c_scene_object
{
public:
    c_scene_object_light_tube* as_light_tube() override { return this; }
    mm_vec3 color{};
    float length = 0.0f;
    float radius = 0.0f;
    bool is_on = true;

    // "color", "length", "radius".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
