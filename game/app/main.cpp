// The program's entry point. For now it only starts and ends cleanly; the application
// spine replaces it.
int main()
{
    return 0;
}
