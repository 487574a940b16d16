// Half size: the average of four texels around each target pixel.
in vec2 coord;

uniform sampler2D texture_diffuse;
uniform vec2 inv_resolution;

out vec4 color_out;

void main()
{
    vec2 o = 0.5 * inv_resolution;
    color_out = 0.25 * (texture(texture_diffuse, coord + vec2(-o.x, -o.y)) + texture(texture_diffuse, coord + vec2(o.x, -o.y)) +
                        texture(texture_diffuse, coord + vec2(-o.x, o.y)) + texture(texture_diffuse, coord + vec2(o.x, o.y)));
}
