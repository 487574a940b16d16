// Rain and snow particles. Where they stand in the weather camera's view goes to the
// fragment stage, which hides them under shelter.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_to_weather_camera;

out vec3 normal_render;
out vec4 weather_clip;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    normal_render = mat3(mat_world) * vertex_normal_in;
    weather_clip = mat_world_to_weather_camera * world;
    clip_prev = mat_view_proj_prev * world;
    clip_next = mat_view_proj_next * world;
    gl_Position = mat_view_proj * world;
}
