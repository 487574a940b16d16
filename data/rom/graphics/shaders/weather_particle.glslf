// A particle below the first thing the weather camera sees (a roof, a deck) is sheltered and
// not drawn. The particle's shape is its geometry's: rain comes as thin streaks. Its colour is
// already the light's (and the flash's), so it is shown as it is: lit once more it came out
// darker than the sky it falls against, black specks in a grey storm.
#include "gbuffer.glsl"

in vec3 normal_render;
in vec4 weather_clip;
in vec4 clip_prev;
in vec4 clip_next;

uniform sampler2D texture_depth;
uniform vec3 color_particle;

void main()
{
    vec3 w = weather_clip.xyz / weather_clip.w * 0.5 + 0.5;
    if (all(greaterThanEqual(w.xy, vec2(0.0))) && all(lessThanEqual(w.xy, vec2(1.0))) &&
        w.z > texture(texture_depth, w.xy).r + 0.002)
        discard;
    gbuffer_write(normal_render, 0.0, vec4(color_particle, 1.0), clip_prev, clip_next);
}
