// The vantorra program: until the application shell lands, it only proves the build links.
#include <cstdio>

int main() {
    std::puts("Vantorra: the engine is being built; nothing to show yet.");
    return 0;
}
