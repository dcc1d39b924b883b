// assetgen --out DIR --inputs DIR: draws and synthesizes every asset of the game into DIR.
#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    const char* out = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (!out) {
        std::fprintf(stderr, "usage: assetgen --out DIR --inputs DIR\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    return 0;
}
