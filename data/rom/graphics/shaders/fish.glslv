// Fish swim along +y with their sides facing x: a wave runs from the nose to the tail,
// bending the body sideways more towards the tail, by time_phase + time_phase_offset
// (radians) and animation_scale.
in vec3 vertex_position_in;
in vec4 vertex_color_in;
in vec3 vertex_normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform mat4 mat_world;
uniform mat4 mat_world_prev;
uniform mat4 mat_world_next;
uniform float animation_scale;
uniform float time_phase;
uniform float time_phase_offset;

out vec3 normal_render;
out vec4 vertex_color;
out vec4 clip_prev;
out vec4 clip_next;

void main()
{
    vec3 p = vertex_position_in;
    float phase = p.y * 6.0 - (time_phase + time_phase_offset);
    float tail = 0.3 + max(-p.y, 0.0) * 3.0;
    p.x += sin(phase) * animation_scale * 0.04 * tail;
    vec4 body = vec4(p, 1.0);
    normal_render = mat3(mat_world) * vertex_normal_in;
    vertex_color = vertex_color_in;
    clip_prev = mat_view_proj_prev * (mat_world_prev * body);
    clip_next = mat_view_proj_next * (mat_world_next * body);
    gl_Position = mat_view_proj * (mat_world * body);
}
