// The sea surface as the ocean floats things: a patch vertex's wave height (its y) scaled by
// the sea map, which calms the waves near land, plus the one rogue wave or whirlpool.
//   texture_wave_height_scale: the sea map, one byte a texel, one repeat every
//                              1 / world_to_texture_scale metres, centred on world_offset.
//   wave_origin, wave_magnitude: the rogue wave's centre (render space) and size.
//   wave_timer:       how far a tsunami's front has run out from its centre.
//   whirlpool_factor: 0 for a tsunami, 1 for a whirlpool.
// A program that may draw without a sea map defines SEA_MAP_SWITCH before this file and
// gets is_scale_height (0: waves at full height everywhere).

uniform sampler2D texture_wave_height_scale;
uniform float world_to_texture_scale;
uniform vec3 world_offset;
#ifdef SEA_MAP_SWITCH
uniform int is_scale_height;
#endif
uniform float wave_timer;
uniform vec3 wave_origin;
uniform float wave_magnitude;
uniform float whirlpool_factor;

const float sea_pi = 3.14159265;

float sea_map_factor(vec3 render_position)
{
#ifdef SEA_MAP_SWITCH
    if (is_scale_height == 0)
        return 1.0;
#endif
    vec2 uv = (render_position.xz - world_offset.xz) * world_to_texture_scale + 0.5;
    return textureLod(texture_wave_height_scale, uv, 0.0).r;
}

// The rogue wave's lift (or the whirlpool's funnel) at a distance from its centre.
float sea_rogue_offset(float dist)
{
    if (wave_magnitude <= 0.0)
        return 0.0;
    float tsunami = 0.0;
    float s = dist * 0.01 - wave_timer;
    if (abs(s) < sea_pi - 0.1)
        tsunami = (1.0 / (s * s + 1.0) - 0.1) * 100.0 * wave_magnitude;
    float funnel = 0.0;
    float f = dist * 0.01;
    if (f < sea_pi)
        funnel = -(0.33 / (f * f + 0.33) - 0.033) * 100.0 * wave_magnitude;
    return mix(tsunami, funnel, whirlpool_factor);
}

// The whirlpool turns the water about its centre, more near it.
vec2 sea_swirl(vec2 xz)
{
    if (wave_magnitude <= 0.0 || whirlpool_factor <= 0.0)
        return xz;
    vec2 d = xz - wave_origin.xz;
    float dist = length(d);
    float h = dist * 0.005;
    if (h >= sea_pi)
        return xz;
    float theta = (cos(h) + 1.0) * 0.5 * wave_magnitude * 500.0 / (dist + 50.0) * whirlpool_factor;
    float c = cos(theta);
    float s = sin(theta);
    return wave_origin.xz + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// A patch vertex placed by its world matrix (no rotation): where the surface is drawn.
vec3 sea_surface_position(vec3 vertex, mat4 world)
{
    vec3 base = (world * vec4(vertex.x, 0.0, vertex.z, 1.0)).xyz;
    float dist = length(base.xz - wave_origin.xz);
    float height = base.y + sea_map_factor(base) * vertex.y + sea_rogue_offset(dist);
    return vec3(sea_swirl(base.xz), height).xzy;
}
