// Foam on the sea's surface: the patch heaved as the ocean surface is, the vertex's u its
// foam amount.
#define SEA_MAP_SWITCH 1
#include "sea_surface.glsl"

in vec3 vertex_position_in;
in vec3 vertex_normal_in;
in vec2 vertex_uv_in;

uniform mat4 mat_view;
uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;

out vec3 position_render;
out vec3 normal_render;
out float foam_amount;
out float view_distance;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec3 p = sea_surface_position(vertex_position_in, mat_world);
    position_render = p;
    normal_render = mat3(mat_world) * vertex_normal_in;
    foam_amount = vertex_uv_in.x;
    view_distance = -(mat_view * vec4(p, 1.0)).z;
    clip_prev = mat_view_proj_prev * vec4(p, 1.0);
    clip_next = mat_view_proj_next * vec4(p, 1.0);
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
