/*
 * Passes the arguments after the program name to PuzzleLab::Run and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "PuzzleLab.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return PuzzleLab::Run(args, std::cout, std::cerr);
}
