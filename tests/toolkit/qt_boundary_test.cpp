// Only the toolkit, the player program that hosts the plug-in (host/player, with its tests, its
// fuzzers and its benchmark), the tests' source of real user input (tests/input) and the tree
// benchmark's QTreeWidget anchor (bench/anchors) include Qt:
// no other file of the repository names a Qt header, and the toolkit's public headers do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Walks a directory tree, collects the source lines that include a Qt header, and fails the test
// when the list is not empty. The root comes from the environment through Repo. One test scans the
// whole repository except the directories allowed to use Qt, the other scans only the toolkit's
// public headers. Skipped directories are compared as whole paths, so they have to be built from
// the same root as the scan.
std::vector<std::string> QtIncludes(const fs::path& root, const std::vector<fs::path>& skip) {
    // Matches a module folder (<QtGui/), a class header (<QWidget>) or a name starting with
    // qglobal, in quotes or angle brackets. The second letter of a class header must be a capital,
    // so "Queue.h" does not match.
    const std::regex include(R"(^\s*#\s*include\s*[<"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>"]|qglobal))");
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        if (it->is_directory()) {
            const std::string name = path.filename().string();
            // rfind with position 0 tests only the start of the name, so "build-debug" is skipped
            // at any depth.
            const bool skipped = name == ".git" || name.rfind("build", 0) == 0 ||
                                 std::find(skip.begin(), skip.end(), path) != skip.end();
            if (skipped) {
                // This has to happen before the loop's increment, which is the step that would
                // enter the directory.
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::string ext = path.extension().string();
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc") {
            continue;
        }
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (std::regex_search(line, include)) {
                found.push_back(path.string() + ": " + line);
            }
        }
    }
    return found;
}

fs::path Repo() {
    const char* dir = std::getenv("MJ_REPO_DIR");
    // An unset variable gives null, which cannot be made into a path. The empty path tells the
    // tests to stop.
    return dir != nullptr ? fs::path(dir) : fs::path();
}

TEST(QtBoundary, NothingButTheToolkitAndThePlayerIncludesQt) {
    const fs::path repo = Repo();
    ASSERT_FALSE(repo.empty()) << "MJ_REPO_DIR is not set";
    const std::vector<std::string> found =
        QtIncludes(repo, {repo / "toolkit", repo / "host" / "player", repo / "tests" / "player",
                          repo / "tests" / "cli", repo / "tests" / "input",
                          repo / "tests" / "playlists", repo / "fuzz" / "player_settings",
                          repo / "fuzz" / "instance_request", repo / "fuzz" / "resume_positions",
                          repo / "bench" / "player", repo / "bench" / "anchors"});
    EXPECT_TRUE(found.empty()) << found.front();
}

TEST(QtBoundary, PublicToolkitHeadersDoNotIncludeQt) {
    const fs::path repo = Repo();
    // Without this stop, an empty root would turn the scan into one of a relative
    // "toolkit/include".
    ASSERT_FALSE(repo.empty());
    const std::vector<std::string> found = QtIncludes(repo / "toolkit" / "include", {});
    EXPECT_TRUE(found.empty()) << found.front();
}

}  // namespace
