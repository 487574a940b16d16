// What the lights that read the g-buffer share. A stage includes "gbuffer.glsl" first.

// The render-space point under texture coordinate uv at a depth-buffer value (0 to 1).
vec3 deferred_position(mat4 inverse_view_proj, vec2 uv, float depth)
{
    vec4 p = inverse_view_proj * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

// The share of the light lost to fog over a distance.
float deferred_fog(float density, float distance)
{
    return 1.0 - exp(-max(density, 0.0) * distance);
}

// A light's strength: 1 at its centre, falling smoothly to exactly 0 at its range.
float deferred_falloff(float distance, float range)
{
    float x = clamp(1.0 - (distance * distance) / max(range * range, 1e-6), 0.0, 1.0);
    return x * x;
}

// Noise from 0 to 1 per pixel that moves with the offset; a little of it hides banding.
float deferred_noise(vec2 pixel, vec2 offset)
{
    return fract(sin(dot(pixel + offset * 256.0, vec2(12.9898, 78.233))) * 43758.5453);
}

// Diffuse light from a direction towards the light, for a surface normal.
float deferred_diffuse(vec3 normal, vec3 to_light)
{
    return max(dot(normal, normalize(to_light)), 0.0);
}

// How much of a view ray runs through the fog inside a sphere (centre, radius), 0 to 1 of
// the radius: the halo of a light seen through fog.
float deferred_halo(vec3 eye, vec3 ray, float ray_length, vec3 centre, float radius)
{
    vec3 to_centre = centre - eye;
    float along = clamp(dot(to_centre, ray), 0.0, ray_length);
    float miss = length(to_centre - ray * along);
    return clamp(1.0 - miss / max(radius, 1e-4), 0.0, 1.0);
}
