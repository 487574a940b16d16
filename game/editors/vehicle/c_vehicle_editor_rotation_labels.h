#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/render/materials/c_material_opaque_solid_color.h"

class mm_camera;
class mm_platform_api;

// Three coloured bars from the selected component's faces towards its rotation labels, drawn
// through the vehicle so that they always show. The editor loads the mesh, sets up the
// material and writes the anchor every frame.
class c_vehicle_editor_rotation_labels
{
public:
    virtual ~c_vehicle_editor_rotation_labels() = default;

    // One bar per axis on the camera's side, 0.1 × the camera distance long, from the face
    // `extent` metres out from the anchor; depth test and writes are off while they draw.
    virtual void render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& parent,
                        float extent_x, float extent_y, float extent_z);

    // "meshes/axis_bar.mesh": along +Y from 0 to 1.
    mm_shared_data<c_resource_mesh> mesh;
    c_material_opaque_solid_color material;
    mm_vec3_f64 anchor;
};

// +1 when the camera looks along the axis' negative direction or across it, so the label
// sits on the side of the axis that faces the camera; otherwise -1.
float rotation_label_side(float camera_forward_component);
