// The program of the exit cases. Run as
//   <program> --case NAME ENDING DIRECTORY
// it is a host: it loads the plug-in, brings it into the case's state and ends by ENDING:
//   return   returns from main with the plug-in loaded;
//   exit     calls exit() from inside a function, with the plug-in loaded;
//   unload   lets go of everything, unloads the plug-in with FreeLibrary, then returns.
// Run without those arguments it is a GoogleTest program whose tests run every case with every
// ending as a child process of itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ExitHost.h"
#include "mjplatform/windows.h"

#ifdef MJ_EXIT_HOST_OPENS_TOOLKIT
#include "mjgui/Gui.h"
#endif

namespace fs = std::filesystem;

std::vector<ExitCase>& ExitCases() {
    static std::vector<ExitCase> cases;
    return cases;
}

namespace {

const char* const kEndings[] = {"return", "exit", "unload"};
const char kEndMarker[] = "exit host: the case ends by ";

// Static, so that what the host still holds at exit stays reachable, as a host's own state is.
ExitHost host;

const ExitCase* FindCase(const std::string& name) {
    for (const ExitCase& c : ExitCases()) {
        if (name == c.name) {
            return &c;
        }
    }
    return nullptr;
}

bool Unload(const ExitCase& c) {
    if (c.leave != nullptr) {
        c.leave(host);
    }
    if (!FreeLibrary(host.plugin)) {
        Complain("FreeLibrary refused the plug-in");
        return false;
    }
#ifndef MJ_EXIT_HOST_LINKS_PLUGIN
    HMODULE still = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, "libfavorites.so",
                           &still)) {
        Complain("the plug-in is still loaded after FreeLibrary");
        return false;
    }
#endif
    return true;
}

[[noreturn]] __attribute__((noinline)) void ExitFromInside() {
    std::exit(0);
}

int RunCase(const std::string& name, const std::string& ending, const std::string& directory) {
    const ExitCase* c = FindCase(name);
    if (c == nullptr) {
        Complain("no case " + name);
        return 2;
    }
#ifdef MJ_EXIT_HOST_OPENS_TOOLKIT
    // A host that uses the toolkit itself opens it before it loads any plug-in.
    MJGuiInitialize(0);
#endif
    host.directory = directory;
    if (!LoadPlugin(host) || !c->enter(host)) {
        return 2;
    }
    std::fprintf(stderr, "%s%s\n", kEndMarker, ending.c_str());
    if (ending == "exit") {
        ExitFromInside();
    }
    if (ending == "unload" && !Unload(*c)) {
        return 2;
    }
    return 0;
}

// ---- the test side

struct ChildResult {
    int status = -1;
    std::string output;  // stdout and stderr
};

ChildResult RunChild(const std::vector<std::string>& arguments) {
    const fs::path outputFile =
        fs::temp_directory_path() / ("exit_host_" + std::to_string(::getpid()) + ".log");
    std::vector<char*> argv;
    static char self[] = "/proc/self/exe";
    argv.push_back(self);
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ChildResult result;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(self, argv.data());
        ::_exit(127);
    }
    // A host that hangs on its way out is as broken as one that crashes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (::waitpid(child, &result.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &result.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    fs::remove(outputFile);
    return result;
}

// One case with one ending, run as a child process.
class ExitRunTest : public ::testing::Test {
public:
    ExitRunTest(std::string caseName, std::string ending)
        : caseName_(std::move(caseName)), ending_(std::move(ending)) {}

    void TestBody() override {
        const fs::path directory =
            fs::temp_directory_path() / ("exit_host_favorites_" + std::to_string(::getpid()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        const ChildResult child = RunChild({"--case", caseName_, ending_, directory.string()});
        fs::remove_all(directory);

        EXPECT_NE(child.output.find(kEndMarker + ending_), std::string::npos) << child.output;
        ASSERT_TRUE(WIFEXITED(child.status)) << "ended by signal " << WTERMSIG(child.status) << "\n"
                                             << child.output;
        EXPECT_EQ(WEXITSTATUS(child.status), 0) << child.output;
        for (const char* report : {"Sanitizer", "runtime error", "double free", "corruption"}) {
            EXPECT_EQ(child.output.find(report), std::string::npos) << child.output;
        }
    }

private:
    std::string caseName_;
    std::string ending_;
};

// Tests named <kind of host>Exit.<case>_by_<ending>, so that the three programs' tests have names
// of their own.
void RegisterExitTests() {
#define MJ_STRINGIFY(x) #x
#define MJ_SUITE_NAME(kind) MJ_STRINGIFY(kind) "Exit"
    for (const ExitCase& c : ExitCases()) {
        for (const char* ending : kEndings) {
            const std::string name = std::string(c.name) + "_by_" + ending;
            const std::string caseName = c.name;
            const std::string endingName = ending;
            ::testing::RegisterTest(MJ_SUITE_NAME(MJ_EXIT_HOST_KIND), name.c_str(), nullptr,
                                    nullptr, __FILE__, __LINE__,
                                    [caseName, endingName]() -> ::testing::Test* {
                                        return new ExitRunTest(caseName, endingName);
                                    });
        }
    }
#undef MJ_SUITE_NAME
#undef MJ_STRINGIFY
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--case") {
        return RunCase(argv[2], argv[3], argv[4]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    RegisterExitTests();
    return RUN_ALL_TESTS();
}
