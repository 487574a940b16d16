// Underwater plants sway with the current: the higher a vertex stands above the plant's
// root, the further it moves, by animation_tick (logic ticks, 60 a second).
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_prev;
uniform mat4 mat_world_next;
uniform float animation_tick;

out vec3 position_render;
out vec3 normal_render;
out vec4 vertex_color;
out vec4 clip_prev;
out vec4 clip_next;

vec4 swayed(mat4 world, vec3 p, float tick)
{
    vec4 w = world * vec4(p, 1.0);
    float phase = tick / 60.0 * 1.3 + w.x * 0.4 + w.z * 0.3;
    w.xz += vec2(sin(phase), cos(phase * 0.8)) * 0.12 * max(p.y, 0.0);
    return w;
}

void main()
{
    vec4 world = swayed(mat_world, vertex_position_in, animation_tick);
    position_render = world.xyz;
    normal_render = mat3(mat_world) * vertex_normal_in;
    vertex_color = vertex_color_in;
    clip_prev = mat_view_proj_prev * swayed(mat_world_prev, vertex_position_in, animation_tick - 1.0);
    clip_next = mat_view_proj_next * swayed(mat_world_next, vertex_position_in, animation_tick);
    gl_Position = mat_view_proj * world;
}
