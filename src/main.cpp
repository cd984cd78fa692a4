// The mobtown program: play in a window, or run headless (see --help).
int main(int, char**) { return 0; }
