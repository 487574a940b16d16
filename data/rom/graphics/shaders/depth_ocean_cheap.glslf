// Depth only: the fixed depth write is all this pass needs.
void main()
{
}
