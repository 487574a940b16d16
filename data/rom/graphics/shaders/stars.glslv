// Stars: positions and colours of 16-byte vertices; each twinkles at a phase of its own.
in vec3 vertex_position_in;
in vec4 vertex_color_in;

uniform mat4 mat_world;
uniform mat4 mat_view_proj;
uniform int animation_tick;

out vec4 vertex_color;

void main()
{
    float phase = fract(sin(dot(vertex_position_in.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    float twinkle = 0.75 + 0.25 * sin(float(animation_tick % 6000) * 0.05 + phase);
    vertex_color = vec4(vertex_color_in.rgb * twinkle, vertex_color_in.a);
    gl_Position = mat_view_proj * (mat_world * vec4(vertex_position_in, 1.0));
}
