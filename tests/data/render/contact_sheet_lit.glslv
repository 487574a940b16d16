#version 130
// Contact sheet of meshes: positions arrive already placed in the sheet; one directional light.
in vec3 position;
in vec3 normal;
in vec4 colour;
out vec3 lit_normal;
out vec4 lit_colour;
void main()
{
    lit_normal = normal;
    lit_colour = colour;
    gl_Position = vec4(position, 1.0);
}
