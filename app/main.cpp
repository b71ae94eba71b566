#include <cstdio>

int main() {
    std::puts("squad");
    return 0;
}
