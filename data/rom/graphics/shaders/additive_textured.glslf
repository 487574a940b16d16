// The texture times the vertex colour and override_color, times additive_factor.
in vec4 vertex_color;
in vec2 coord;
in float facing;

uniform vec3 override_color;
uniform float additive_factor;
uniform sampler2D texture_diffuse;

out vec4 color_out;

void main()
{
    vec4 t = texture(texture_diffuse, coord);
    color_out = vec4(t.rgb * t.a * vertex_color.rgb * override_color * additive_factor * mix(0.5, 1.0, facing), 1.0);
}
