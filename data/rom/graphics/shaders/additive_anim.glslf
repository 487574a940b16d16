// The skinned glow: the vertex colour, or the override colour when asked, times additive_factor.
in vec4 vertex_color;

uniform vec4 override_color;
uniform int is_override_color;
uniform float additive_factor;

out vec4 color_out;

void main()
{
    vec3 color = is_override_color != 0 ? override_color.rgb : vertex_color.rgb;
    color_out = vec4(color * additive_factor, 1.0);
}
