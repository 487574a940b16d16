// Sprayed water: camera-facing quads along a jet, built each frame by the jet strips.
// vertex_spray_in: two random values of the jet point (moved along the jet) and its age
// term, 1 when sprayed falling to 0 when it is gone.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec2 vertex_uv_in;
in vec3 vertex_spray_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;

out vec3 position_render;
out vec4 spray_color;
out vec2 spray_uv;
out vec3 spray;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_render = world.xyz;
    spray_color = vertex_color_in;
    spray_uv = vertex_uv_in;
    spray = vertex_spray_in;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
