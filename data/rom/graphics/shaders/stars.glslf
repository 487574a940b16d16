// The star's colour times additive_factor.
in vec4 vertex_color;

uniform float additive_factor;

out vec4 color_out;

void main()
{
    color_out = vec4(vertex_color.rgb * vertex_color.a * additive_factor, 1.0);
}
