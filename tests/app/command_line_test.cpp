#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the program with the arguments, standard error folded into the output.
ProgramRun runProgram(const std::string& arguments) {
    // The program keeps its save file in a folder of the test's own.
    const std::string data = ::testing::TempDir() + "stormysea-command-line";
    const std::string command = "XDG_DATA_HOME='" + data + "' " + STORMYSEA_BINARY + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, BadArgumentsExitWithTwoAndSayWhy) {
    for (const char* arguments : {"--frames", "--frames ten", "--frames -3", "--seed x", "--bogus", "--scene Nowhere"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("stormysea: "), std::string::npos);
    }
}

TEST(CommandLineTest, OutputThatCannotBeWrittenFailsTheRun) {
    for (const char* arguments : {"--help", "--headless --scene Menu --frames 2"}) {
        SCOPED_TRACE(arguments);
        // Standard error goes to the full device too, so only the status tells.
        EXPECT_EQ(runProgram(std::string(arguments) + " >/dev/full").exitCode, 1);
    }
}

TEST(CommandLineTest, HelpDescribesTheHeadlessRun) {
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_NE(run.output.find("--frames N"), std::string::npos);
    EXPECT_NE(run.output.find("--mute"), std::string::npos);
}

TEST(CommandLineTest, TheHeadlessRunOpensNoSoundDevice) {
    for (const char* arguments : {"--headless --frames 5", "--headless --mute --frames 5"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Sound"), std::string::npos) << run.output;
    }
}

TEST(CommandLineTest, HeadlessLevelShowsItsStartUpInOrder) {
    const ProgramRun run = runProgram("--headless --scene Game --frames 240 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* line : {"Scene \"Game\" running", "Quality level 0", "Player placed at", "Boat placed at",
                             "Game state InGame", "Fade overlay shown", "Walking on", "In-game music playing", "Player on the ground",
                             "Fade overlay hidden", "Landing sounds on"}) {
        SCOPED_TRACE(line);
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << run.output;
        at = found;
    }
}

}  // namespace
