// Fragments above the water surface are dropped: the water camera looks straight down, so
// its depth map, mapped back through its inverse, gives the surface's height there.
in vec3 position_render;

uniform mat4 mat_view_proj_frag;
uniform mat4 mat_world_to_water_camera;
uniform mat4 mat_world_to_water_camera_inverse;
uniform sampler2D texture_water_depth;

void main()
{
    vec4 clip = mat_world_to_water_camera * vec4(position_render, 1.0);
    vec3 ndc = clip.xyz / clip.w;
    vec2 uv = ndc.xy * 0.5 + 0.5;
    if (all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0))))
    {
        float depth = texture(texture_water_depth, uv).r * 2.0 - 1.0;
        vec4 surface = mat_world_to_water_camera_inverse * vec4(ndc.xy, depth, 1.0);
        if (position_render.y > surface.y / surface.w)
            discard;
    }
}
