// Keeps the test run away from the user's own registry hive and Wine prefix: before any test
// runs, the hive's location is pointed at a fresh temporary folder (removed at the end) and Wine
// is turned off, unless the run names a hive folder itself. The folder is emptied before each
// test, so that a test starts with no settings whether or not others ran before it in the same
// process (ctest runs a suite's tests in one process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedHive : public ::testing::EmptyTestEventListener {
public:
    IsolatedHive() {
        if (std::getenv("QUORVANTA_REGISTRY_DIR")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-hive-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        ::setenv("QUORVANTA_REGISTRY_DIR", folder_.c_str(), 1);
        ::setenv("QUORVANTA_WINEPREFIX", "", 1);
    }
    ~IsolatedHive() override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        if (folder_.empty()) return;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    std::string folder_;
};

// gtest owns the listeners it is given and deletes them when the run ends.
const bool isolatedHiveListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedHive);
    return true;
}();

}  // namespace
