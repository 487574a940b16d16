// The depth pyramid's levels hold view distances. From a depth buffer (previous_mip_level
// -1) the distance comes from the render camera's projection (mat_proj); from a level of the
// pyramid, the farthest of the four texels below.
in vec2 coord;

uniform mat4 mat_proj;
uniform sampler2D texture_diffuse;
uniform int previous_mip_level;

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
