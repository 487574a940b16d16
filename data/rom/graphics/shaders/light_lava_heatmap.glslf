// The lava's heat: its colour's brightness times its intensity, most where it faces up.
in vec4 color;
in float facing;

uniform float additive_intensity;

out vec4 color_out;

void main()
{
    float heat = max(color.r, max(color.g, color.b)) * additive_intensity * facing;
    color_out = vec4(heat, heat, heat, 1.0);
}
