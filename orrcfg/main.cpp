// The configuration program. Its screens are not built yet: say so rather than pretend.
#include <cstdio>

int main() {
    std::fputs("orrcfg: el programa de configuración aún no está disponible en esta versión.\n", stderr);
    return 1;
}
