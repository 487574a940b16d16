// The vertex colour times a multiply colour, faded by alpha.
in vec4 vertex_color;

uniform float alpha;
uniform vec4 multiply_color;

out vec4 color_out;

void main()
{
    color_out = vertex_color * multiply_color;
    color_out.a *= alpha;
}
