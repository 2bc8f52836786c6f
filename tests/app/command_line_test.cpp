/*
 * Runs the built program through the shell, once for each argument string, and judges it from
 * outside by its exit code and its text. runProgram joins environment, program and arguments into
 * one command line, reads the pipe to its end and turns the wait status into an exit code. The
 * tests then search the captured output for messages, or for start-up lines in a fixed order. The
 * runs share one data folder under the test temp directory, so a save left by one run is there for
 * the next.
 */
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the program with the arguments (and the environment's settings, if
// any), standard error folded into the output.
ProgramRun runProgram(const std::string& arguments, const std::string& environment = "") {
    // The program keeps its save file in a folder of the test's own.
    const std::string data = ::testing::TempDir() + "stormysea-command-line";
    // The settings stand before the program name, so the shell passes them to this run alone. The
    // redirection of standard error comes after the arguments, so a redirection inside the
    // arguments takes both streams with it.
    const std::string command = "SDL_VIDEODRIVER=offscreen " + environment + " XDG_DATA_HOME='" + data + "' " +
                                STORMYSEA_BINARY + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = ::pclose(pipe);
    // A run that didn't exit normally gives -1, which matches none of the codes 0, 1 and 2 that
    // the tests expect.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, BadArgumentsExitWithTwoAndSayWhy) {
    // Among these are missing values, malformed numbers, unknown names, a frame number of 0, and
    // options refused because of what they are, or aren't, combined with.
    for (const char* arguments :
         {"--frames", "--frames ten", "--frames -3", "--seed x", "--bogus", "--scene Nowhere", "--window 1280",
          "--window 12x720", "--window 1280x0", "--window widexhigh", "--screenshot shot.png", "--headless --benchmark",
          "--press Esc@3", "--press Escape", "--press Escape@0", "--press @4", "--headless --press Escape@2"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("stormysea: "), std::string::npos);
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--frames N", "--scene NAME", "--seed N", "--window WxH", "--fullscreen",
                               "--touch", "--screenshot FILE", "--press KEY@N", "--benchmark", "--mute"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, TheWindowedRunWritesItsLastFrameAndTheBenchmarkFigures) {
    const std::string shot = ::testing::TempDir() + "stormysea-shot.png";
    // Deletes the picture of an earlier run, so the file opened below can only come from this one.
    std::remove(shot.c_str());
    const ProgramRun run =
        runProgram("--scene Menu --frames 20 --window 320x180 --benchmark --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("benchmark: 20 frames, frame time median"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("99th percentile"), std::string::npos);
    FILE* file = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[4] = {};
    EXPECT_EQ(std::fread(signature, 1, 4, file), 4u);
    std::fclose(file);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the second byte is P.
    EXPECT_EQ(signature[1], 'P');
}

TEST(CommandLineTest, OutputThatCannotBeWrittenFailsTheRun) {
    // Writes to /dev/full fail with a no-space error, which the program has to turn into exit code
    // 1.
    for (const char* arguments : {"--help", "--headless --scene Menu --frames 2"}) {
        SCOPED_TRACE(arguments);
        // Standard error goes to the full device too, so only the status tells.
        EXPECT_EQ(runProgram(std::string(arguments) + " >/dev/full").exitCode, 1);
    }
}

TEST(CommandLineTest, TheHeadlessRunOpensNoSoundDevice) {
    for (const char* arguments : {"--headless --frames 5", "--headless --mute --frames 5"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Sound"), std::string::npos) << run.output;
    }
}

TEST(CommandLineTest, TheWindowedLevelRunsWithASoundDeviceAndWithNone) {
    // SDL's stand-in sound device takes the mix and drops it.
    for (const char* audio : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(audio);
        const ProgramRun run = runProgram("--scene Game --frames 90", std::string("SDL_AUDIODRIVER=") + audio);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

TEST(CommandLineTest, HeadlessLevelShowsItsStartUpInOrder) {
    const ProgramRun run = runProgram("--headless --scene Game --frames 240 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* line : {"Scene \"Game\" running", "Quality level 0", "Player placed at", "Boat placed at",
                             "Game state InGame", "Fade overlay shown", "Walking on", "In-game music playing",
                             "Player on the ground", "Fade overlay hidden", "Landing sounds on"}) {
        SCOPED_TRACE(line);
        // Each search starts where the previous line was found, so the order is checked while
        // other output may stand in between.
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << run.output;
        at = found;
    }
}

}  // namespace
