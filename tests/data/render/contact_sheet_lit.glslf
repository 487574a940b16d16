#version 130
in vec3 lit_normal;
in vec4 lit_colour;
out vec4 fragment;
uniform vec3 light_direction;
void main()
{
    float diffuse = max(dot(normalize(lit_normal), -light_direction), 0.0);
    fragment = vec4(lit_colour.rgb * (0.3 + 0.7 * diffuse), 1.0);
}
