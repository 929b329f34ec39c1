/*
 * Hands the arguments after the program name to RunLunarCli, whose result becomes the exit code.
 */
#include "tools/LunarCli.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return tulma::RunLunarCli(args, std::cin, std::cout, std::cerr);
}
