/*
 * Covers what the engine reads from its machine, the language and the memory, and the volume and
 * quality settings. The parsing of locale variables and of meminfo text is tested with given
 * input, then readSystem() on the real system. LocaleEnvironment changes the variables of the
 * whole process, so a test holds one for as long as it alters them, and the destructor puts the
 * old values back. The settings tests also check that a refused value leaves the earlier one in
 * force.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/device.h"
#include "engine/render/render_settings.h"
#include "support/engine_fixture.h"

namespace {

// In order of precedence; the value arrays below use the same order.
constexpr std::array<const char*, 4> kLocaleVariables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        // Copies the text, since a later setenv may invalidate the pointer that getenv gave. A
        // variable that was not set stays empty here and is unset again at the end.
        for (std::size_t i = 0; i < kLocaleVariables.size(); ++i)
            if (const char* value = std::getenv(kLocaleVariables[i])) saved_[i] = value;
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) set(kLocaleVariables[i], saved_[i]);
    }
    // Each variable's value; nullptr leaves it unset.
    void use(const std::array<const char*, 4>& values) {
        for (std::size_t i = 0; i < kLocaleVariables.size(); ++i)
            set(kLocaleVariables[i], values[i] != nullptr ? std::optional<std::string>(values[i]) : std::nullopt);
    }

private:
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::array<std::optional<std::string>, 4> saved_;
};

TEST(DeviceTest, TheSystemLanguageIsTheFirstLocaleVariableThatIsSet) {
    // An empty variable counts as unset, as in the Hindi row, but "C" in LC_ALL is an answer and
    // ends the search: that row gives Unknown although LANG is German. Of a list in LANGUAGE the
    // first entry counts.
    const struct {
        std::array<const char*, 4> values;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* expected;
    } cases[] = {
        {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, "Portuguese"},
        {{"de_AT:fr_FR:en", nullptr, nullptr, "pt_BR.UTF-8"}, "German"},
        {{"", "", "hi_IN", "fr_FR.UTF-8"}, "Hindi"},
        {{nullptr, "id_ID.UTF-8", nullptr, "fr_FR.UTF-8"}, "Indonesian"},
        {{nullptr, nullptr, nullptr, "fr_CA.ISO-8859-1@euro"}, "French"},
        {{nullptr, nullptr, nullptr, "EN-us"}, "English"},
        {{nullptr, "C", nullptr, "de_DE.UTF-8"}, "Unknown"},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, "Unknown"},
        {{nullptr, nullptr, nullptr, "POSIX"}, "Unknown"},
        {{nullptr, nullptr, nullptr, "xx_YY.UTF-8"}, "Unknown"},
        {{nullptr, nullptr, nullptr, nullptr}, "Unknown"},
    };
    LocaleEnvironment environment;
    for (const auto& c : cases) {
        environment.use(c.values);
        EXPECT_EQ(engine::systemLanguageFromEnvironment(), c.expected)
            << (c.values[0] ? c.values[0] : "-") << " " << (c.values[1] ? c.values[1] : "-") << " "
            << (c.values[2] ? c.values[2] : "-") << " " << (c.values[3] ? c.values[3] : "-");
    }
}

TEST(DeviceTest, MemoryIsReadFromTheTotalLineOfMeminfo) {
    // 16384256 kB / 1024 is 16000.25, cut to whole megabytes.
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemTotal:       16384256 kB\nMemFree:         1000000 kB\n"), 16000);
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemFree: 1 kB\nMemTotal: 3173376 kB\n"), 3099);
    // Without a readable total the result is empty, not 0.
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemFree: 1000 kB\n"), std::nullopt);
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemTotal: lots\n"), std::nullopt);
}

TEST(DeviceTest, ReadingTheSystemFillsBothFromThisMachine) {
    LocaleEnvironment environment;
    environment.use({nullptr, nullptr, nullptr, "id_ID.UTF-8"});
    engine::Device device;
    // A value that cannot pass the check below, which therefore shows that readSystem() wrote its
    // own.
    device.systemMemoryMB = -1;
    device.readSystem();
    EXPECT_EQ(device.systemLanguage, "Indonesian");
    EXPECT_GT(device.systemMemoryMB, 0);
}

class SettingsTest : public EngineTest {};

TEST_F(SettingsTest, MasterVolumeInDecibelsGivesTheMixersGain) {
    engine::AudioMixer mixer("Main");
    EXPECT_FLOAT_EQ(mixer.masterGain(), 1.0f);  // unset: 0 dB
    // Gain is 10^(dB / 20), so 20 dB gives 10; higher levels stay there. At -80 dB the formula
    // would give 0.0001, but the mixer is silent from there down, and the tolerance of 0.00001 is
    // fine enough to tell the two apart.
    const struct {
        float decibels;
        float gain;
    } cases[] = {
        {0.0f, 1.0f},   {-6.0206f, 0.5f}, {20.0f, 10.0f}, {35.0f, 10.0f}, {-79.0f, std::pow(10.0f, -79.0f / 20.0f)},
        {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(mixer.setFloat("MasterVolume", c.decibels));
        EXPECT_NEAR(mixer.masterGain(), c.gain, 1e-5f) << c.decibels;
    }
    ASSERT_TRUE(mixer.setFloat("MasterVolume", -6.0206f));
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(mixer.setFloat("MasterVolume", bad));
    EXPECT_NEAR(mixer.masterGain(), 0.5f, 1e-5f);
}

TEST_F(SettingsTest, ThreeQualityLevelsAndALevelOutsideThemIsRefusedWithALogLine) {
    engine::QualitySettings& quality = engine_.quality();
    EXPECT_EQ(quality.names(), (std::vector<std::string>{"Performance", "Balanced", "Quality"}));
    ASSERT_TRUE(quality.setLevel(1));
    const int changes = quality.changeCount();
    // Levels run from 0 to 2, so -1 and 3 are the nearest ones outside.
    for (const int bad : {-1, 3, 100}) {
        engine::Log::clear();
        EXPECT_FALSE(quality.setLevel(bad));
        EXPECT_EQ(engine::Log::entries().size(), 1u) << bad;
    }
    EXPECT_EQ(quality.level(), 1);
    EXPECT_EQ(quality.changeCount(), changes);
}

}  // namespace
