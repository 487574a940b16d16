// A faint streak in the sky's colour, brighter along its middle, laid over the picture by
// its alpha.
in vec2 coord;
in float fade;

uniform sampler2D texture_diffuse;
uniform vec3 sky_color;

out vec4 color_out;

void main()
{
    float shape = texture(texture_diffuse, coord).r * (1.0 - abs(coord.y * 2.0 - 1.0));
    color_out = vec4(sky_color * 1.2, clamp(shape * fade, 0.0, 1.0));
}
