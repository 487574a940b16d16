// The sprite's texel tinted by the quad colour.
in vec2 vertex_coord0;

uniform sampler2D textureDiffuse;
uniform vec4 quad_color;

out vec4 color_out;

void main()
{
    color_out = texture(textureDiffuse, vertex_coord0) * quad_color;
}
