/*
 * Runs the start screen from launch to menu and checks the waiting, the fade, the consent flags
 * and the language chosen on the way. Tests set the state of the advertising, consent and device
 * services first, then launch and step frame by frame, because several expectations hold for one
 * exact frame. Reaching the menu and starting the consent check belong to the same frame, so the
 * number of info update requests tells whether the wait is over. The last group starts from a
 * finished launch and opens the consent step again through the manager that survived the scene
 * change.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/localization/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/options_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// Counts the errors since the log was last cleared, so an expected number includes whatever the
// launch itself logged unless the test clears the log first.
int errorCount() {
    int errors = 0;
    for (const auto& entry : engine::Log::entries()) errors += entry.level == engine::LogLevel::Error ? 1 : 0;
    return errors;
}

class StartScreenTest : public EngineTest {
protected:
    void SetUp() override { scenes::registerGame(engine_); }

    void launch() {
        started_ = true;
        engine_.start("StartScreen");
    }
    // The limit is compared with the engine's total frame count, not with the steps taken here:
    // once frame 60 is reached, a call with the default steps no further. Running into the limit
    // is not reported, so callers check inMenu() themselves.
    void stepUntilMenu(int frameLimit = 60) {
        while (!inMenu() && engine_.frameCount() < frameLimit) step();
    }

    bool inMenu() const { return engine_.activeSceneName() == "Menu"; }
    // A scene without a Loading object counts as not showing it, so this can also be asked after
    // the menu has replaced the start screen.
    bool loadingShown() {
        const engine::GameObject* loading = engine_.activeScene().find("Loading");
        return loading != nullptr && loading->activeSelf();
    }
    engine::Advertising& ads() { return engine_.advertising(); }
    engine::Consent& consent() { return engine_.services().consent; }
    engine::Mediation& mediation() { return engine_.services().mediation; }
    // An empty result means that the flag was never set, which differs from a flag set to false.
    std::optional<bool> flag(const char* name) { return mediation().consentFlag(name); }
};

// ------------------------------------------------------------ waiting for the advertising service

class AdsReadyTest : public StartScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(AdsReadyTest, TheMenuLoadsOneFrameAfterTheFirstFrameInWhichTheServiceIsReady) {
    ads().readyAfterFrames = GetParam();
    launch();
    // Stays -1 if the service never gets ready within the 60 frames, so that ASSERT_GT below fails
    // instead of comparing against a meaningless frame.
    int readyFrame = -1;
    while (!inMenu() && engine_.frameCount() < 60) {
        step();
        // The step that opens the menu also starts the consent check and removes the loading
        // display, so the two expectations below apply only to frames still spent on the start
        // screen.
        if (inMenu()) break;
        EXPECT_TRUE(loadingShown()) << "frame " << engine_.frameCount();
        EXPECT_EQ(consent().infoUpdateRequests, 0) << "frame " << engine_.frameCount();
        if (readyFrame < 0 && ads().isInitialized()) readyFrame = engine_.frameCount();
    }
    ASSERT_GT(readyFrame, 0);
    // If the service is first seen ready after frame 4, for example, the menu must be active after
    // frame 5, neither in the same frame nor later.
    EXPECT_EQ(engine_.frameCount(), readyFrame + 1);
    EXPECT_EQ(ads().initializeCalls, 1);
    EXPECT_EQ(consent().infoUpdateRequests, 1);  // started in the frame of the load
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FramesUntilReady, AdsReadyTest, ::testing::Values(0, 1, 3, 12));

TEST_F(StartScreenTest, AnAlreadyReadyServiceIsNotStartedAgainAndLoadingShowsForOneFrame) {
    ads().readyAfterFrames = 0;
    // This call is the single one counted at the end; a launch that initialized the service again
    // would make it 2.
    ads().initialize();
    launch();
    step();
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(inMenu());
    step();
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(ads().initializeCalls, 1);
}

TEST_F(StartScreenTest, AServiceThatNeverGetsReadyHoldsTheStartScreenForTenSecondsOnly) {
    // With no frame number the service never becomes ready. The checks at 9.9 s and 10.1 s enclose
    // the ten second limit, and giving up must log one error, still run the consent check and
    // leave the banners unshown.
    ads().readyAfterFrames = std::nullopt;
    launch();
    runFor(9.9);
    EXPECT_FALSE(inMenu());
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(consent().infoUpdateRequests, 0);

    runFor(0.2);
    ASSERT_TRUE(inMenu());
    EXPECT_EQ(consent().infoUpdateRequests, 1);
    EXPECT_EQ(errorCount(), 1);
    runFor(3.0);
    EXPECT_EQ(ads().bannersShown, 0);
    EXPECT_TRUE(flag("gdpr.consent").has_value());  // the consent check ran to its end
}

TEST_F(StartScreenTest, TheScreenIsBlackAtOnceAndClearsOverOneSecondWhileTheServiceStarts) {
    // At 60 frames a second, 600 frames are about ten seconds, which keeps the start screen up for
    // the whole fade. The overlay is looked at after one frame, halfway, and at about 1.1 s, just
    // past the end of the fade.
    ads().readyAfterFrames = 600;
    launch();
    step();
    const engine::GameObject& overlay = *FadeManager::instance->FadeNoir;
    const engine::Image& image = *overlay.getComponent<engine::Image>();
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
    EXPECT_TRUE(engine_.activeScene().find("Canvas_StartScreen")->getComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(engine_.targetFrameRate(), 60);
    runFor(0.5);
    EXPECT_GT(image.color().a, 0.0f);
    EXPECT_LT(image.color().a, 1.0f);
    runFor(0.6);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(loadingShown());
}

// A first scene of another name still launches: the menu opens as from the
// start screen, and no options window is looked for.
TEST_F(StartScreenTest, AManagerInAnotherFirstSceneRunsTheStartScreensSequence) {
    // This scene holds only the fader, the sound service and the manager, so the sequence has to
    // work without the start screen's canvas and Loading object. Having no errors at the end also
    // shows that the missing options window was not looked for.
    engine_.scenes().add("Lobby", [](engine::Scene& s) {
        prefabs::addFader(s);
        prefabs::addSoundService(s);
        s.createObject("GDPR_Ads_Manager").addComponent<GDPR_Ads_Manager>();
    });
    engine_.device().systemLanguage = "French";
    started_ = true;
    engine_.start("Lobby");
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::None);
    stepUntilMenu();
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(ads().initializeCalls, 1);
    EXPECT_EQ(engine_.localization().currentLanguage(), "French");
    EXPECT_EQ(errorCount(), 0);
}

// ------------------------------------------------------------ consent

struct ConsentCase {
    const char* name;
    bool formRequired;
    engine::ConsentAnswer answer;
    engine::ServiceError infoError;
    engine::ServiceError formError;
    bool consented;
    // Forms expected on screen: none when consent is not required or when the info update fails,
    // since the form comes after that update.
    int forms;
};

class ConsentFlagsTest : public StartScreenTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlagsTest, BothFlagsSayWhetherConsentWasObtained) {
    const ConsentCase& c = GetParam();
    consent().formRequired = c.formRequired;
    consent().answer = c.answer;
    consent().infoUpdate.error = c.infoError;
    consent().form.error = c.formError;
    // An earlier yes, which a failed check must not leave in place.
    mediation().setConsentFlag("gdpr.consent", true);
    mediation().setConsentFlag("privacy.consent", true);
    launch();
    stepUntilMenu();
    ASSERT_TRUE(inMenu());
    runFor(2.0);

    // The flag is an optional compared with a plain bool, so an unset flag does not pass for
    // false: a refused or failed check must write false over the earlier true.
    EXPECT_EQ(flag("gdpr.consent"), c.consented);
    EXPECT_EQ(flag("privacy.consent"), c.consented);
    EXPECT_EQ(consent().formsShown, c.forms);
    // No case sets both errors, so this picks the one that was set, or an empty one when the case
    // has none. Its text must then appear in the log exactly once.
    const engine::ServiceError& error = c.infoError ? c.infoError : c.formError;
    EXPECT_EQ(errorCount(), error ? 1 : 0);
    if (error) {
        EXPECT_EQ(engine::Log::count(*error), 1);
    }
}

// NotRequired expects false although its answer is Accept: no form is shown, so no consent is
// obtained.
INSTANTIATE_TEST_SUITE_P(
    StatusesAndErrors, ConsentFlagsTest,
    ::testing::Values(
        ConsentCase{"NotRequired", false, engine::ConsentAnswer::Accept, std::nullopt, std::nullopt, false, 0},
        ConsentCase{"Obtained", true, engine::ConsentAnswer::Accept, std::nullopt, std::nullopt, true, 1},
        ConsentCase{"Declined", true, engine::ConsentAnswer::Decline, std::nullopt, std::nullopt, false, 1},
        ConsentCase{"InfoUpdateFails", true, engine::ConsentAnswer::Accept, "consent info unavailable", std::nullopt,
                    false, 0},
        ConsentCase{"FormFails", true, engine::ConsentAnswer::Accept, std::nullopt, "consent form failed", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ launch language

struct LanguageCase {
    const char* name;
    const char* deviceLanguage;
    bool withJapanese;  // a translation that the options' languages do not name
    const char* expected;
};

class LaunchLanguageTest : public StartScreenTest, public ::testing::WithParamInterface<LanguageCase> {};

// Builds a translation file with nothing but its header, the entry with the empty msgid. That is
// enough to make a language known by name without translating any text.
std::string headerOnlyPo(const std::string& name) {
    return "msgid \"\"\nmsgstr \"X-Language-Name: " + name + "\\n\"\n";
}

TEST_P(LaunchLanguageTest, TheDeviceLanguageWhenTranslatedElseEnglish) {
    const LanguageCase& c = GetParam();
    if (c.withJapanese) {
        std::vector<engine::LocaleSource> sources;
        for (const char* name : {"English", "German", "Japanese"}) sources.push_back({name, headerOnlyPo(name)});
        engine_.localization() = engine::Localization(std::move(sources));
    }
    // Starting from German, which no case expects, proves that the launch chose the language: a
    // launch that left it alone would fail in every row. It comes after the replacement above,
    // which would otherwise discard it.
    engine_.localization().setLanguage("German");
    engine_.device().systemLanguage = c.deviceLanguage;
    launch();
    step();
    EXPECT_EQ(engine_.localization().currentLanguage(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DeviceLanguages, LaunchLanguageTest,
                         ::testing::Values(LanguageCase{"Translated", "French", false, "French"},
                                           LanguageCase{"NotTranslated", "Japanese", false, "English"},
                                           LanguageCase{"UnknownToTheDevice", "Unknown", false, "English"},
                                           LanguageCase{"TranslatedButNotOffered", "Japanese", true, "Japanese"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ asked again from the options

class ConsentFromOptionsTest : public StartScreenTest {
protected:
    // Brings the game to a settled state first: the launch is over, the menu is open and the log
    // is empty. Error counts in these tests therefore start at zero, while the consent requests of
    // the launch remain and have to be subtracted.
    void SetUp() override {
        StartScreenTest::SetUp();
        ads().readyAfterFrames = 0;
        launch();
        stepUntilMenu();
        runFor(1.0);
        GlobalVariablesManager::CurrentGameState = GameState::InGame;
        engine::Log::clear();
    }
    GDPR_Ads_Manager& manager() { return *GDPR_Ads_Manager::instance; }
};

TEST_F(ConsentFromOptionsTest, OnTheDesktopNoPopupOrCheckAndAMissingOptionsWindowIsOnlyLogged) {
    // The launch has already made its own request, so only the difference from this number
    // matters; on the desktop it must stay unchanged.
    const int checks = consent().infoUpdateRequests;
    manager().OpenGDPR_FromOptions(0);
    // The manager acts a frame after the call, so the missing window is not logged yet here.
    EXPECT_EQ(errorCount(), 0);
    step();
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(engine::Log::contains("OptionsManager is missing: the consent manager skips its step"));
    EXPECT_EQ(ads().consentPopupsShown, 0);
    EXPECT_EQ(consent().infoUpdateRequests, checks);
    EXPECT_TRUE(inMenu());
}

TEST_F(ConsentFromOptionsTest, OnTheDesktopTheOptionsWindowComesBackOneFrameLater) {
    auto& options = engine_.createObject("OptionsManager").addComponent<OptionsManager>();
    engine::GameObject& window = engine_.createObject("Window");
    options.Window = &window;
    step();
    // Hidden by hand, as if the player had left the window for the consent step; the manager must
    // show it again in the next frame, not during the call.
    window.setActive(false);
    manager().OpenGDPR_FromOptions(0);
    EXPECT_FALSE(window.activeSelf());
    step();
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(ads().consentPopupsShown, 0);
}

TEST_F(ConsentFromOptionsTest, OnAMobileEachCloseOfThePopupClicksAndChecksAgain) {
    engine_.device().isMobilePlatform = true;
    const int checks = consent().infoUpdateRequests;
    // The second round shows that closing the popup once does not use up the reaction to it: after
    // round 2 the requests stand at checks + 2, with one click sound for each close.
    for (int close = 1; close <= 2; ++close) {
        SCOPED_TRACE(close);
        manager().OpenGDPR_FromOptions(0);
        EXPECT_FALSE(ads().isConsentPopupShowing());
        step();
        ASSERT_TRUE(ads().isConsentPopupShowing());
        // Read again in each round, right before the click, so that the comparison below sees only
        // the sound of this close.
        const int selects = AudioManager::instance->Click_Select->playCount();
        engine_.interface().click({0.5f, 0.5f});
        step();
        EXPECT_FALSE(ads().isConsentPopupShowing());
        EXPECT_EQ(AudioManager::instance->Click_Select->playCount(), selects + 1);
        EXPECT_EQ(consent().infoUpdateRequests, checks + close);
        runFor(1.0);
    }
    EXPECT_EQ(ads().consentPopupsShown, 2);
    EXPECT_EQ(errorCount(), 2);  // no options window in the menu to return to, twice
}

}  // namespace
