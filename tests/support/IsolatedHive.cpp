// Keeps the test run away from the user's own registry hive and Wine prefix: before any test
// runs, the hive's location is pointed at a fresh temporary folder (removed at the end) and Wine
// is turned off, unless the run names a hive folder itself.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedHive {
public:
    IsolatedHive() {
        if (std::getenv("QUORVANTA_REGISTRY_DIR")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-hive-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        ::setenv("QUORVANTA_REGISTRY_DIR", folder_.c_str(), 1);
        ::setenv("QUORVANTA_WINEPREFIX", "", 1);
    }
    ~IsolatedHive() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

const IsolatedHive isolatedHive;

}  // namespace
