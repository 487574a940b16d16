// The map's environment layer by render_mode: 0 the texture as it is (terrain), 1 the sea
// shimmering with time_factor, 2 the season's tint (season_factor 0 summer, 1 winter white),
// 3 the day's light (daytime_factor 0 night, 1 noon), 4 the texture sampled at sample_pos
// (a weather reading) as a flat colour; any other mode the vertex colour.
in vec2 coord;
in vec4 vertex_color;

uniform sampler2D textureDiffuse;
uniform int render_mode;
uniform float time_factor;
uniform float season_factor;
uniform float daytime_factor;
uniform vec2 sample_pos;

out vec4 color_out;

void main()
{
    vec4 t = texture(textureDiffuse, coord) * vertex_color;
    vec4 c = vertex_color;
    if (render_mode == 0)
        c = t;
    else if (render_mode == 1)
        c = vec4(t.rgb * (0.9 + 0.1 * sin(time_factor * 6.2832 + coord.x * 40.0)), t.a);
    else if (render_mode == 2)
        c = vec4(mix(t.rgb, vec3(0.95), clamp(season_factor, 0.0, 1.0) * 0.6), t.a);
    else if (render_mode == 3)
        c = vec4(t.rgb * mix(0.25, 1.0, clamp(daytime_factor, 0.0, 1.0)), t.a);
    else if (render_mode == 4)
        c = texture(textureDiffuse, sample_pos) * vertex_color;
    color_out = c;
}
