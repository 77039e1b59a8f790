// The runner's command list as a reader meets it, checked against the runner's own table: the list at
// the top of scenario.h and the one fishbone-sim --help prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/scenario.h"

namespace fb::test {
namespace {

// Whether text names the command words: it is them, or they and then its arguments.
bool names(const std::string& text, const std::string& words) {
    return text.rfind(words, 0) == 0 && (text.size() == words.size() || text[words.size()] == ' ');
}

// The commands the list at the top of scenario.h shows: the first column of each of its lines, split
// at " | " ("down X Y | drag X Y | up" shows three).
std::vector<std::string> commandsOfTheHeader() {
    std::filesystem::path header =
        std::filesystem::path(__FILE__).parent_path() / "../../src/platform/app/scenario.h";
    std::ifstream in(header);
    EXPECT_TRUE(in) << "can't read " << header;
    std::vector<std::string> shown;
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "// clang-format off") inList = true;
        if (line == "// clang-format on") break;
        // A command's line: three spaces after the slashes, then the command; a note's line goes on
        // deeper.
        if (!inList || line.rfind("//   ", 0) != 0 || line.size() < 6 || line[5] == ' ') continue;
        std::string column = line.substr(5, line.find("  ", 5) - 5);
        for (std::size_t at = 0;;) {
            std::size_t bar = column.find(" | ", at);
            shown.push_back(column.substr(at, bar - at));
            if (bar == std::string::npos) break;
            at = bar + 3;
        }
    }
    return shown;
}

// What fishbone-sim --help prints, and its exit code.
std::pair<int, std::string> help() {
    std::ostringstream err;
    std::streambuf* was = std::cerr.rdbuf(err.rdbuf());
    char program[] = "fishbone-sim", flag[] = "--help";
    char* argv[] = {program, flag, nullptr};
    int code = scenarioMain(2, argv, [](Engine&, ClassRegistry&) {});
    std::cerr.rdbuf(was);
    return {code, err.str()};
}

TEST(CommandListTest, TheHeadersListNamesEveryCommandOfTheTable) {
    std::vector<std::string> shown = commandsOfTheHeader();
    ASSERT_GT(shown.size(), 40u);
    for (const ScenarioRunner::CommandRow& row : ScenarioRunner::commands()) {
        bool found = false;
        for (const std::string& s : shown) found = found || names(s, row.words);
        EXPECT_TRUE(found) << "scenario.h's list lacks \"" << row.words << "\"";
    }
}

// The list shows no command the runner doesn't have: each of its commands starts with a row's words.
TEST(CommandListTest, EveryCommandTheHeaderShowsIsARowOfTheTable) {
    for (const std::string& s : commandsOfTheHeader()) {
        bool found = false;
        for (const ScenarioRunner::CommandRow& row : ScenarioRunner::commands())
            found = found || (!row.hasSubcommands && names(s, row.words));
        EXPECT_TRUE(found) << "scenario.h's list shows \"" << s << "\", which the runner has no row for";
    }
}

TEST(CommandListTest, TheHelpPrintsEveryCommandOfTheTableWithItsArguments) {
    auto [code, text] = help();
    EXPECT_EQ(code, 0);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') lines.push_back(line.substr(2));
    for (const ScenarioRunner::CommandRow& row : ScenarioRunner::commands()) {
        std::string spelled = row.words + (row.args.empty() ? "" : " " + row.args) + row.note;
        bool found = false;
        for (const std::string& l : lines)
            found = found || (row.hasSubcommands ? names(l, row.words) : l == spelled);
        EXPECT_TRUE(found) << "--help lacks \"" << spelled << "\":\n" << text;
    }
}

// The command line's own usage still comes first, as it always has.
TEST(CommandListTest, TheHelpStartsWithTheCommandLine) {
    auto [code, text] = help();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(
        text.rfind(
            "usage: fishbone-sim [--seed N] [--dt SECONDS] [--store PATH|:memory:] [--timing] SCRIPT\n", 0),
        0u)
        << text;
    EXPECT_NE(text.find("6 the last\nchanges could not be saved\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace fb::test
