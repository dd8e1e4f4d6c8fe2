// The chart database editor. Its screens are not built yet: say so rather than pretend.
#include <cstdio>

int main() {
    std::fputs("chartdb: el editor de la base de cartas aún no está disponible en esta versión.\n", stderr);
    return 1;
}
