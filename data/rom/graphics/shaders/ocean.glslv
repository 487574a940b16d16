// The sea's surface over the lit scene: the patch heaved as the ocean floats things.
#define SEA_MAP_SWITCH 1
#include "sea_surface.glsl"

in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view;
uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec3 position_render;
out vec3 normal_render;
out vec3 position_view;

void main()
{
    vec3 p = sea_surface_position(vertex_position_in, mat_world);
    position_render = p;
    normal_render = mat3(mat_world) * vertex_normal_in;
    position_view = (mat_view * vec4(p, 1.0)).xyz;
    gl_Position = mat_view_proj * vec4(p, 1.0);
}
