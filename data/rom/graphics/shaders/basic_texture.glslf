// The texel times the vertex colour and a multiply colour, faded by alpha.
in vec2 vertex_coord0;
in vec4 vertex_color;

uniform sampler2D textureDiffuse;
uniform float alpha;
uniform vec4 multiply_color;

out vec4 color_out;

void main()
{
    color_out = texture(textureDiffuse, vertex_coord0) * vertex_color * multiply_color;
    color_out.a *= alpha;
}
