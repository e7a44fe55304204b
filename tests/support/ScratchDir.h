#pragma once
// A scratch folder of the running test process (the test main gives each process its own under
// PH_TEST_TMP, since CTest runs cases side by side): emptied and made afresh, with `subfolders`.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

std::filesystem::path scratch_dir(const std::string& name, const std::vector<std::string>& subfolders = {});

}  // namespace testing_support
