// The depth pyramid's levels hold view distances. From a depth buffer (previous_mip_level
// -1) the distance comes from the render camera's projection (mat_proj): along the view's
// axis, or with is_ray_distance along the pixel's own ray, as far as the sea measures its
// surface; from a level of the pyramid, the farthest of the four texels below.
in vec2 coord;

uniform mat4 mat_proj;
uniform sampler2D texture_diffuse;
uniform int previous_mip_level;
uniform int is_ray_distance;

out vec4 color_out;

void main()
{
    if (previous_mip_level < 0)
    {
        float ndc = texture(texture_diffuse, coord).r * 2.0 - 1.0;
        // View z from the perspective projection's third and fourth rows.
        float a = mat_proj[2][2];
        float b = mat_proj[3][2];
        float distance = b / (ndc + a);
        if (is_ray_distance != 0)
        {
            // The ray through the pixel, one unit along the axis.
            vec2 across = (coord * 2.0 - 1.0) / vec2(mat_proj[0][0], mat_proj[1][1]);
            distance *= sqrt(1.0 + dot(across, across));
        }
        color_out = vec4(distance, 0.0, 0.0, 1.0);
        return;
    }
    vec2 texel = 1.0 / vec2(textureSize(texture_diffuse, previous_mip_level));
    float lod = float(previous_mip_level);
    float d = max(max(textureLod(texture_diffuse, coord + texel * vec2(-0.5, -0.5), lod).r,
                      textureLod(texture_diffuse, coord + texel * vec2(0.5, -0.5), lod).r),
                  max(textureLod(texture_diffuse, coord + texel * vec2(-0.5, 0.5), lod).r,
                      textureLod(texture_diffuse, coord + texel * vec2(0.5, 0.5), lod).r));
    color_out = vec4(d, 0.0, 0.0, 1.0);
}
