// Writes the manual page of the game's command line at build time, from the same flags that
// --help prints:
//   pyramid-manual FILE
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pyramid-manual FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << CommandLineManual();
    out.close();
    if (!out) {
        std::cerr << "pyramid-manual: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
