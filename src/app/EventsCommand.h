#pragma once
// `prankhouse --events [--data-dir D]`: the analytics events saved in the data folder, oldest first,
// one a line: "<id> <recorded at> <name>". Exit 0, also when there are none; 1 when the saved data
// cannot be read.
#include <cstdio>
#include <string>

namespace app {

int print_events(const std::string& data_dir, std::FILE* out, std::FILE* err);

}  // namespace app
