// A faint streak in the sky's colour, laid over the picture by its alpha. The ribbon's soft
// shape, thin across and fading towards both ends, is the texture's alpha; its colour
// channels are plain white.
in vec2 coord;
in float fade;

uniform sampler2D texture_diffuse;
uniform vec3 sky_color;

out vec4 color_out;

void main()
{
    float shape = texture(texture_diffuse, coord).a;
    color_out = vec4(sky_color, clamp(shape * fade, 0.0, 1.0));
}
