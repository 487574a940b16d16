// Meshes whose vertices move on their own (ropes): vertex_velocity_in is how far the vertex
// moved in render space since the previous tick; without motion vectors it is not fed.
// mat_vp_orig is part of the interface and not used.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;
in vec3 vertex_velocity_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_prev;
uniform mat4 mat_world_next;
uniform mat4 mat_vp_orig;

out vec3 position_render;
out vec3 normal_render;
out vec4 vertex_color;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 p = vec4(vertex_position_in, 1.0);
    vec4 world = mat_world * p;
    position_render = world.xyz;
    normal_render = mat3(mat_world) * vertex_normal_in;
    vertex_color = vertex_color_in;
    clip_prev = mat_view_proj_prev * (mat_world_prev * vec4(vertex_position_in - vertex_velocity_in, 1.0));
    clip_next = mat_view_proj_next * (mat_world_next * p);
    gl_Position = mat_view_proj * world;
}
