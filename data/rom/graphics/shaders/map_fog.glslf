// The fog texture's red channel is 1 where the map is unknown and 0 where it was revealed;
// unknown parts lie under a dark blue-grey veil whose edge the texture's filtering softens.
in vec2 coord;

uniform sampler2D textureDiffuse;

out vec4 color_out;

void main()
{
    float fog = texture(textureDiffuse, coord).r;
    float veil = smoothstep(0.1, 0.9, fog) * 0.85;
    color_out = vec4(0.16, 0.19, 0.23, veil);
}
