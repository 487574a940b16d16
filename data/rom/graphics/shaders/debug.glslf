// The g-buffer's debug views: texture_index 0 depth (near dark, far light), 1 normals as
// colours with the light factor ignored, 2 colour, 3 ambient occlusion, 4 velocity (red and
// green, 0.5 still), 5 water depth; 6 paints color_override (the stencil view's tint).
in vec2 coord;

uniform sampler2D gdepth;
uniform sampler2D gnormal;
uniform sampler2D gcolor;
uniform sampler2D texture_ssao;
uniform sampler2D texture_velocity;
uniform sampler2D texture_water_depth;
uniform vec3 color_override;
uniform int texture_index;

out vec4 color_out;

void main()
{
    vec3 c = color_override;
    if (texture_index == 0)
        c = vec3(pow(texture(gdepth, coord).r, 32.0));
    else if (texture_index == 1)
        c = texture(gnormal, coord).xyz * 0.5 + 0.5;
    else if (texture_index == 2)
        c = texture(gcolor, coord).rgb;
    else if (texture_index == 3)
        c = texture(texture_ssao, coord).rrr;
    else if (texture_index == 4)
        c = vec3(texture(texture_velocity, coord).xy * 10.0 + 0.5, 0.0);
    else if (texture_index == 5)
        c = vec3(pow(texture(texture_water_depth, coord).r, 32.0));
    color_out = vec4(c, 1.0);
}
