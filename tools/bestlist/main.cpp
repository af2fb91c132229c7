#include <iostream>
#include <string_view>
#include <vector>

#include "tools/bestlist/bestlist_run.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return bestlist::RunBestList(args, std::cout, std::cerr);
}
