/*
 * Drives the engine's outside services (advertising, consent, store review, links) one frame at a
 * time and checks when their answers arrive and what covers the game meanwhile. Requests go into a
 * queue shared by the services, and a test must step the engine before an answer is delivered. The
 * consent tests add a service that can be rebuilt, so that what was saved to disk is read back by
 * a fresh one. Input goes through the interface as clicks, and a counter on the game's own button
 * tells whether the game or a service's overlay took them.
 */
#include "engine/services/services.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/save/file_calls.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"

namespace {

// A fraction of the screen with y running upwards: the banner test expects the top right corner at
// (1, 1).
constexpr glm::vec2 kCentre{0.5f, 0.5f};

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("Menu", [this](engine::Scene& s) { buildMenu(s); });
    }

    // A full-screen button of the game, on a canvas as high as the game's fader.
    void buildMenu(engine::Scene& s) {
        engine::GameObject& canvas = s.createObject("Canvas");
        // The canvas sits this high so that an overlay which merely matched an ordinary game
        // canvas would fail the tests: advertisements, popups and forms have to cover even this
        // one.
        canvas.addComponent<engine::Canvas>().sortOrder = 32767;
        engine::GameObject& play = s.createObject("Play", &canvas);
        play.addComponent<engine::Image>();
        play.addComponent<engine::Button>().onClick.push_back([this] { ++gameClicks_; });
    }

    engine::Services& services() { return engine_.services(); }
    // True means that something took the click, not that the game did: a click that closes an
    // advertisement also gives true. Tests that must tell the two apart compare gameClicks_ as
    // well.
    bool press(glm::vec2 point = kCentre) { return engine_.interface().click(point); }
    // Looks without clicking, so it neither closes an overlay nor changes gameClicks_. Nothing
    // under the point counts as not on top.
    bool gameIsOnTop() {
        const engine::Image* top = engine_.interface().hitTest(kCentre);
        return top != nullptr && top->gameObject().name() == "Play";
    }
    // Steps until `done` holds, at most `limit` real seconds; returns the seconds taken.
    template <class Done>
    double secondsUntil(Done done, double limit = 30.0) {
        // The condition is tested before the first step, so one that already holds returns without
        // moving a frame. Running into the limit is not reported as a failure: callers have to
        // check the condition or the returned time themselves.
        const double start = now();
        while (!done() && now() - start < limit) step();
        return now() - start;
    }

    // Counts clicks that reached the Play button, over all scenes built by buildMenu() in one
    // test.
    int gameClicks_ = 0;
};

// ---------------------------------------------------------------- delivery

class Recorder : public engine::Component {
public:
    // Must be set before the first step, since both the update and the routine write through it.
    // The vector has to outlive the stepping.
    std::vector<std::string>* events = nullptr;

protected:
    void beforeFirstFrame() override { startRoutine(everyFrameRoutine()); }
    void everyFrame() override { events->push_back("update"); }

private:
    engine::Routine everyFrameRoutine() {
        for (;;) {
            events->push_back("routine");
            // Hands control back until the next frame; without it the loop would never let the
            // frame end.
            co_await engine::nextFrame();
        }
    }
};

TEST_F(ServicesTest, AnswersComeAtTheFramesDeliveryAfterTheRoutinesNeverInsideTheCall) {
    std::vector<std::string> events;
    engine_.createObject("Recorder").addComponent<Recorder>().events = &events;
    // Gets the recorder's first frame, where the routine is started, out of the way. What it
    // records is dropped by the clear() below, so the comparison sees one ordinary frame only.
    step();
    // Even with no latency the answer has to wait for the next frame's delivery; a caller may
    // therefore finish its own setup after making the request.
    services().consent.infoUpdate.latencySeconds = 0.0;
    services().consent.requestInfoUpdate([&](const engine::ServiceError&) { events.push_back("answer"); });
    services().review.request.latencySeconds = 0.0;
    const engine::ReviewRequest request = services().review.requestReviewFlow();
    EXPECT_FALSE(request->done);
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"update", "routine", "answer"}));
    EXPECT_TRUE(request->done);
}

// ---------------------------------------------------------------- advertising

TEST_F(ServicesTest, AdvertisingIsReadyAtOnceAfterSomeFramesOrNever) {
    const struct {
        std::optional<int> readyAfterFrames;
        // The expected count of steps after initialize(), which for 0 means ready as soon as the
        // call returns.
        int framesUntilReady;  // -1: never
    } cases[] = {{0, 0}, {3, 3}, {1, 1}, {std::nullopt, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readyAfterFrames.value_or(-1));
        // A fresh object for each case, because the one in services() would stay initialised from
        // the case before. It shares the engine's queue, so step() moves it along.
        engine::Advertising ads(services().queue);
        ads.readyAfterFrames = c.readyAfterFrames;
        // A frame passes before initialize() to show that the count starts with the call and not
        // with construction; even the case with 0 frames is not ready yet.
        step();
        EXPECT_FALSE(ads.isInitialized());
        ads.initialize();
        int frames = 0;
        // With 3 frames the loop steps three times and leaves with frames at 3. A service that
        // never gets ready runs into the cap, and 100 is then the expected value.
        while (!ads.isInitialized() && frames < 100) {
            step();
            ads.initialize();  // asking again does not start the count again
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilReady < 0 ? 100 : c.framesUntilReady);
    }
}

TEST_F(ServicesTest, InterstitialsFollowTheirScriptThenTheSetting) {
    engine::Advertising& ads = services().advertising;
    ads.interstitialScript = {true, false, true};
    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(ads.isInterstitialAvailable());
    // The three scripted answers are used up in order, one for each question. Questions four and
    // five fall back to interstitialAvailable, which is still false here.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false, false}));
    ads.interstitialAvailable = true;
    EXPECT_TRUE(ads.isInterstitialAvailable());
}

TEST_F(ServicesTest, AnInterstitialCoversTheGameForOneAndAHalfRealSecondsOrUntilAClick) {
    engine::Advertising& ads = services().advertising;
    engine_.setTimeScale(0.0f);  // the game pauses for it: real time still runs
    ads.showInterstitial();
    EXPECT_TRUE(ads.isInterstitialShowing());
    EXPECT_FALSE(gameIsOnTop());
    // Time moves in whole frames, so the closing can be seen up to one frame away from 1.5 s.
    EXPECT_NEAR(secondsUntil([&] { return !ads.isInterstitialShowing(); }), 1.5, 1.0 / 60);
    EXPECT_TRUE(press());

    ads.showInterstitial();
    runFor(1.0);
    EXPECT_TRUE(press());  // taken by the advertisement, which closes
    EXPECT_FALSE(ads.isInterstitialShowing());
    ads.showInterstitial();
    // The second one was closed at 1.0 s and this one shown at once, so 0.6 s later the second
    // one's timer would stand at 1.6 s.
    runFor(0.6);  // past the first one's 1.5 s: its timer must not close this one
    EXPECT_TRUE(ads.isInterstitialShowing());
    EXPECT_EQ(ads.interstitialsShown, 3);
    // Of the two presses only the first, made after the advertisement had closed by itself,
    // reached the game.
    EXPECT_EQ(gameClicks_, 1);
}

TEST_F(ServicesTest, TheBannerStaysAtTheTopAcrossScenesAndTakesOnlyTheTouchesOnIt) {
    engine::Advertising& ads = services().advertising;
    ads.showBanner(engine::BannerPosition::Top, engine::BannerSize::Adaptive);
    const engine::ScreenRect banner = ads.bannerRect();
    EXPECT_EQ(banner.max, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(banner.min.x, 0.0f);
    // The adaptive height is not fixed by the test, only kept below a fifth of the screen, so that
    // the centre stays free for the game.
    EXPECT_GT(banner.min.y, 0.8f);
    loadScene("Game", [](engine::Scene&) {});
    runFor(60.0);
    EXPECT_TRUE(ads.isBannerShowing());
    loadScene("Menu2", [this](engine::Scene& s) { buildMenu(s); });
    // The menu's button fills the screen and lies under this point too, so a banner that let
    // touches through would give true here and raise gameClicks_ to 2.
    EXPECT_FALSE(press({0.5f, 0.99f}));
    EXPECT_TRUE(press({0.5f, 0.5f}));
    EXPECT_EQ(gameClicks_, 1);
}

TEST_F(ServicesTest, TheConsentPopupCallsBackAtTheFramesDeliveryAfterTheUserClosesIt) {
    engine::Advertising& ads = services().advertising;
    int closed = 0;
    ads.showConsentPopup([&] { ++closed; });
    runFor(10.0);
    EXPECT_TRUE(ads.isConsentPopupShowing());
    EXPECT_FALSE(gameIsOnTop());
    EXPECT_TRUE(press());
    EXPECT_FALSE(ads.isConsentPopupShowing());
    // Closing only queues the callback. It runs with the next step, so the code that handled the
    // click is finished by then.
    EXPECT_EQ(closed, 0);
    step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gameClicks_, 0);
}

// ---------------------------------------------------------------- consent

class ConsentTest : public ServicesTest {
protected:
    // The engine's own service is used until the first renew(), and the test's from then on. Call
    // this afresh after renew(), as a reference to an earlier own_ dangles once that is replaced.
    engine::Consent& consent() { return own_ ? *own_ : services().consent; }
    // A new service, which reads the file again.
    engine::Consent& renew() {
        own_ = std::make_unique<engine::Consent>(services().queue);
        return *own_;
    }

    // Runs one request to its answer and returns the error it gave.
    template <class Request>
    engine::ServiceError answerOf(Request request) {
        std::optional<engine::ServiceError> answer;
        (consent().*request)([&](const engine::ServiceError& error) { answer = error; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        secondsUntil([&] { return answer.has_value(); });
        EXPECT_TRUE(answer.has_value()) << "never answered";
        return answer.value_or(engine::ServiceError("no answer"));
    }
    engine::ServiceError update() { return answerOf(&engine::Consent::requestInfoUpdate); }
    engine::ServiceError form() { return answerOf(&engine::Consent::loadAndShowFormIfRequired); }

    void writeConsentFile(const std::string& text) {
        // An output stream does not create missing folders, and the service may not have saved
        // anything yet.
        std::filesystem::create_directories(consent().file().parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before a service reads it.
        std::ofstream(consent().file()) << text;
    }

    std::unique_ptr<engine::Consent> own_;
};

TEST_F(ConsentTest, TheStatusMovesWithTheUpdateAndTheFormsAnswerAndIsKeptInItsOwnFile) {
    using S = engine::ConsentStatus;
    // Each row is one run from a start status through update and form. In the last row the user
    // would decline, yet the status stays Obtained: the form is not shown, so that answer is never
    // asked for.
    const struct {
        const char* what;
        bool required;
        engine::ConsentAnswer answer;
        bool obtainedBefore;
        S afterUpdate;
        bool formShown;
        S afterForm;
    } cases[] = {
        {"not required", false, engine::ConsentAnswer::Accept, false, S::NotRequired, false, S::NotRequired},
        {"required, accepted", true, engine::ConsentAnswer::Accept, false, S::Required, true, S::Obtained},
        {"required, declined", true, engine::ConsentAnswer::Decline, false, S::Required, true, S::Required},
        {"required, obtained before", true, engine::ConsentAnswer::Decline, true, S::Obtained, false, S::Obtained},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous row saved; otherwise "required, accepted" would leave Obtained
        // behind for the row after it. Removing a file that does not exist is no error.
        std::filesystem::remove(consent().file());
        if (c.obtainedBefore) writeConsentFile(R"({"status": "obtained"})");
        // Comes after the file is put in place, since the new service is to start from it. The
        // settings below belong to this new object and have to be made again for each row.
        renew().formRequired = c.required;
        consent().answer = c.answer;
        EXPECT_EQ(consent().status(), c.obtainedBefore ? S::Obtained : S::NotDetermined);
        EXPECT_EQ(update(), std::nullopt);
        EXPECT_EQ(consent().status(), c.afterUpdate);
        EXPECT_EQ(form(), std::nullopt);
        EXPECT_EQ(consent().formsShown, c.formShown ? 1 : 0);
        EXPECT_EQ(consent().status(), c.afterForm);
        // A second service on the same file shows that the status was saved and not just held in
        // memory.
        engine::Consent reread(services().queue);
        EXPECT_EQ(reread.status(), c.afterForm);
    }
}

TEST_F(ConsentTest, ErrorsAreAnsweredAndLeaveTheStatusAsItWas) {
    consent().formRequired = true;
    consent().infoUpdate.error = "offline";
    EXPECT_EQ(update(), "offline");
    EXPECT_EQ(consent().status(), engine::ConsentStatus::NotDetermined);
    EXPECT_EQ(form(), std::nullopt);  // nothing required yet: no form
    EXPECT_EQ(consent().formsShown, 0);

    // The scripted error stays in force for each request until it is reset.
    consent().infoUpdate.error.reset();
    consent().form.error = "form failed to load";
    EXPECT_EQ(update(), std::nullopt);
    EXPECT_EQ(form(), "form failed to load");
    // The successful update had moved the status to Required; the form's failure neither grants
    // consent nor takes that back, so the form can be asked for again.
    EXPECT_EQ(consent().status(), engine::ConsentStatus::Required);
    EXPECT_FALSE(consent().isFormShowing());
}

TEST_F(ConsentTest, TheFormCoversTheGameUntilItIsAnsweredAndAnUnreadableFileAsksAgain) {
    writeConsentFile("{not json");
    consent().formRequired = true;
    consent().form.latencySeconds = 2.0;
    EXPECT_EQ(consent().status(), engine::ConsentStatus::NotDetermined);
    // Bad content is reported once and then treated like no file at all.
    EXPECT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(update(), std::nullopt);
    bool answered = false;
    consent().loadAndShowFormIfRequired([&](const engine::ServiceError&) { answered = true; });
    EXPECT_TRUE(consent().isFormShowing());
    EXPECT_FALSE(press());
    EXPECT_NEAR(secondsUntil([&] { return answered; }), 2.0, 1.0 / 60);
    EXPECT_FALSE(consent().isFormShowing());
    EXPECT_TRUE(press());
}

TEST_F(ConsentTest, TheConsentFileIsReplacedWholeOrNotAtAllAndNeverBlocksTheStart) {
    consent().formRequired = true;
    EXPECT_EQ(update(), std::nullopt);
    // Compared as a whole, final newline included, so that a partly written file cannot pass.
    const std::string required = "{\"status\":\"required\"}\n";
    ASSERT_EQ(save_test::readText(consent().file()), required);

    // Fails the way the system call does, with -1 and errno set, at the point where the new
    // content should reach the disk.
    engine::fileCalls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(form(), std::nullopt);
    // The table of calls is shared, so it is put back before the checks. The check above does not
    // end the test on failure, so this line is still reached.
    engine::fileCalls() = engine::FileCalls::system();
    EXPECT_EQ(consent().status(), engine::ConsentStatus::Obtained);  // for this run
    EXPECT_EQ(save_test::readText(consent().file()), required);
    // The failed save must also clean up the temporary file it was writing.
    EXPECT_EQ(save_test::temporariesOf(consent().file()), 0);
    EXPECT_EQ(save_test::errorCount(), 1);

    std::filesystem::remove(consent().file());
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A service that simply opened its file would hang in the next line.
    ASSERT_EQ(::mkfifo(consent().file().c_str(), 0644), 0);
    EXPECT_EQ(renew().status(), engine::ConsentStatus::NotDetermined);
    // The count runs on from the failed save: one error there and one for the pipe.
    EXPECT_EQ(save_test::errorCount(), 2);
}

// ---------------------------------------------------------------- review

TEST_F(ServicesTest, AReviewIsRequestedThenLaunchedEachAfterItsLatency) {
    engine::StoreReview& review = services().review;
    review.request.latencySeconds = 0.4;
    const engine::ReviewRequest request = review.requestReviewFlow();
    // Stops 0.05 s short of the 0.4 s latency, which is the remainder measured below.
    runFor(0.35);
    EXPECT_FALSE(request->done);
    EXPECT_NEAR(secondsUntil([&] { return request->done; }), 0.05, 1.0 / 60);
    // Ends the test on an error, because the result used below only means something on success.
    ASSERT_EQ(request->error, std::nullopt);
    const engine::ReviewLaunch launch = review.launchReviewFlow(request->result);
    secondsUntil([&] { return launch->done; });
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, std::nullopt);
    EXPECT_EQ(review.launchedInfos, std::vector<int>{request->result.id});
}

TEST_F(ServicesTest, AReviewCanFailOrNeverAnswer) {
    engine::StoreReview& review = services().review;
    review.request.error = "quota";
    const engine::ReviewRequest failed = review.requestReviewFlow();
    secondsUntil([&] { return failed->done; });
    EXPECT_EQ(failed->error, "quota");
    // A failed request still has a result object; launching with it has to be answered with an
    // error and not left pending.
    const engine::ReviewLaunch launch = review.launchReviewFlow(failed->result);  // nothing to launch
    secondsUntil([&] { return launch->done; });
    EXPECT_NE(launch->error, std::nullopt);

    // Replaces the whole reply, so the "quota" error set above is gone as well.
    review.request = engine::Reply::never();
    const engine::ReviewRequest silent = review.requestReviewFlow();
    runFor(100.0);
    EXPECT_FALSE(silent->done);
    EXPECT_EQ(review.requests, 2);
}

// ---------------------------------------------------------------- links

TEST_F(ServicesTest, OnlyHttpsLinksOpenAndStoreLinksBecomeTheirAddress) {
    // The scheme is matched without regard to case and written in lower case. A store link is
    // accepted only in its details form and becomes a web address with the same id. Links with no
    // host, with a space or with a line break are refused.
    const struct {
        const char* url;
        const char* opens;  // nullptr: refused
    } cases[] = {
        {"https://example.com/games?id=7", "https://example.com/games?id=7"},
        {"HTTPS://example.com", "https://example.com"},
        {"market://details?id=com.example.stormy", "https://play.google.com/store/apps/details?id=com.example.stormy"},
        {"http://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"market://search?q=x", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://exa mple.com", nullptr},
        {"https://example.com\n--help", nullptr},
        {"-https://example.com", nullptr},
        {"", nullptr},
    };
    engine::LinkOpener& links = services().links;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Makes the count below belong to this row: one entry for a refusal, none for a link that
        // opens.
        engine::Log::clear();
        engine_.device().openUrl(c.url);
        EXPECT_EQ(engine::Log::entries().size(), c.opens == nullptr ? 1u : 0u);
        if (c.opens != nullptr) expected.push_back(c.opens);
    }
    // Compared once at the end, so a refused link that was opened all the same would show up as an
    // extra entry.
    EXPECT_EQ(links.openedAddresses(), expected);
}

TEST_F(ServicesTest, TheOpenerGetsTheLinkAsItsOneArgumentWithNoShell) {
    engine::LinkOpener& links = services().links;
    // Holds characters that a shell would act on; they have to arrive unchanged in a single
    // argument.
    const std::string url = "https://example.com/?q=$(reboot);x|y&z=`id`";
    ASSERT_TRUE(links.open(url));
    ASSERT_EQ(links.commands().size(), 1u);
    EXPECT_EQ(links.commands()[0], (std::vector<std::string>{"xdg-open", url}));

    // The real launch: nothing waits on the program, and no child of ours is left behind.
    links.runOpener = true;
    // A standard program that ignores its arguments and exits at once, so the launch is real but
    // opens nothing.
    links.opener = "true";
    EXPECT_TRUE(links.open("https://example.com"));
    EXPECT_EQ(links.commands().back(), (std::vector<std::string>{"true", "https://example.com"}));
    errno = 0;
    // With WNOHANG this gives 0 if a child is still running and its process id if one has ended
    // but was not collected. Only -1 with ECHILD means that no child exists, and errno is cleared
    // first so that the code must come from this call.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
