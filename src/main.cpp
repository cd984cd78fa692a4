// The mobtown program: play in a window, or run headless (see --help).
#include "content/Main.h"

int main(int argc, char** argv) { return mobtown::content::Main(argc, argv); }
