// What fishbone-sim reads its script from: a regular file or a pipe, never a folder or a device,
// and no line longer than the runner takes, however much more of it there is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "scenes/game.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

/// A scratch folder of the test's own, removed with what is in it.
class Scratch {
public:
    Scratch()
        : m_path(fs::path(::testing::TempDir()) / ("fishbone-sim-script-" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

struct Ran {
    int code;
    std::string out, err;
};

/// fishbone-sim with the script at path.
Ran sim(const std::string& path) {
    std::vector<std::string> words = {"fishbone-sim", path};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = scenarioMain(int(argv.size()), argv.data(), registerGame);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
}

struct NoScript {
    const char* name;
    /// The path given as the script (made in the scratch folder when it is the test's own).
    std::function<std::string(const fs::path& scratch)> place;
    const char* says;
};

void PrintTo(const NoScript& c, std::ostream* os) { *os << c.name; }

class NoScriptTest : public ::testing::TestWithParam<NoScript> {};

TEST_P(NoScriptTest, IsRefusedInOneLineWithExitCode2) {
    Scratch scratch;
    const std::string path = GetParam().place(scratch.path());
    Ran r = sim(path);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "fishbone-sim: can't read " + path + ": " + GetParam().says + "\n");
    EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoScriptTest,
    ::testing::Values(NoScript{"AFolder",
                               [](const fs::path& scratch) {
                                   fs::create_directory(scratch / "scripts.sim");
                                   return (scratch / "scripts.sim").string();
                               },
                               "it is a folder, not a script"},
                      NoScript{"DevZero", [](const fs::path&) { return std::string("/dev/zero"); },
                               "it is a device, not a script"},
                      NoScript{"ALinkToDevZero",
                               [](const fs::path& scratch) {
                                   fs::create_symlink("/dev/zero", scratch / "zero.sim");
                                   return (scratch / "zero.sim").string();
                               },
                               "it is a device, not a script"},
                      NoScript{"AFileThatIsNotThere",
                               [](const fs::path& scratch) { return (scratch / "none.sim").string(); },
                               "No such file or directory"}),
    [](const ::testing::TestParamInfo<NoScript>& info) { return std::string(info.param.name); });

// A pipe is a script as a file is (a shell's <(...) gives one).
TEST(ScriptFileTest, APipeIsReadToItsEnd) {
    Scratch scratch;
    const fs::path fifo = scratch.path() / "script.sim";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] { std::ofstream(fifo) << "frames 2\nprint frame\n"; });
    Ran r = sim(fifo.string());
    writer.join();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "frame = 2\n");
}

/// A comment line of length characters ("#", then as many as it takes of "a").
std::string commentOf(std::size_t length) { return "#" + std::string(length - 1, 'a'); }

TEST(ScriptFileTest, ALineLongerThan64KiBStopsTheScriptAndAsLongALineRuns) {
    Scratch scratch;
    const fs::path script = scratch.path() / "long.sim";
    std::ofstream(script) << "frames 1\n"
                          << commentOf(ScenarioRunner::kMaxLine) << "\nprint frame\n"
                          << commentOf(ScenarioRunner::kMaxLine + 1) << "\nprint frame\n";
    Ran r = sim(script.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "frame = 1\n") << "a line of 64 KiB runs";
    EXPECT_EQ(r.err, "line 4: too long (over 65536 characters)\n");
}

/// Standard input as `cat /dev/zero` makes it: NUL bytes, no end of line, no end (here 1 GiB, and
/// the count of what was taken).
class Zeros : public std::streambuf {
public:
    std::size_t taken = 0;

protected:
    int_type underflow() override {
        if (taken >= (std::size_t(1) << 30)) return traits_type::eof();
        taken += sizeof m_zeros;
        setg(m_zeros, m_zeros, m_zeros + sizeof m_zeros);
        return 0;
    }

private:
    char m_zeros[4096] = {};
};

TEST(ScriptFileTest, AnEndlessLineIsReadNoFurtherThanTheLongestLine) {
    HeadlessGame game(HeadlessOptions{}, registerGame);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), 1.f / 60, out, err);
    Zeros zeros;
    std::istream in(&zeros);
    EXPECT_EQ(runner.run(in), 2);
    EXPECT_EQ(err.str(), "line 1: too long (over 65536 characters)\n");
    EXPECT_LE(zeros.taken, ScenarioRunner::kMaxLine + 4096);
}

}  // namespace
}  // namespace fb::test
