/*
 * Checks translation from file text to label: the parser that turns PO text into a catalogue, the
 * translations built into the engine, the choice of a language, and text components that follow
 * that choice. Parser tests feed in raw bytes and look at the result and the log. The later tests
 * ask a Localization object, which reads its files at the first question. The log is shared by all
 * of them, so tests clear it first or compare error counts before and after a call.
 */
#include "engine/localization/localization.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/localization/embedded_locales.h"
#include "engine/localization/po_parser.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::Log;

// Counts entries of level Error alone, so lines of other levels don't disturb a comparison.
int errorCount() {
    int errors = 0;
    for (const auto& entry : Log::entries()) errors += entry.level == engine::LogLevel::Error ? 1 : 0;
    return errors;
}

// Builds a PO file whose first entry has an empty msgid and so serves as the header. The newline
// inside the header text is written as a backslash and an n, which the parser has to unescape.
// po("French", body) yields a header naming French, a blank line and then the body.
std::string po(std::string_view name, std::string_view body) {
    return "msgid \"\"\nmsgstr \"X-Language-Name: " + std::string(name) + "\\n\"\n\n" + std::string(body);
}

TEST(PoParserTest, ReadsCommentsEscapesAndStringsContinuedOnLaterLines) {
    Log::clear();
    // One text holds many forms at once: a byte order mark, several kinds of comment, a header
    // spread over lines, an indented continuation, a CRLF ending, and an entry that starts with no
    // blank line before it.
    const auto catalog = engine::parsePo(
        "\xEF\xBB\xBF# translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: pt\\n\"\n"
        "\"X-Language-Name: Portuguese\\n\"\n"
        "\n"
        "#. note\n"
        "#: menu.cpp:12\n"
        "#, fuzzy\n"
        "msgid \"Credits\"\n"
        "msgstr \"\"\n"
        "\"Um jogo\\n\"\n"
        "   \"da equipe\"\r\n"
        "msgid \"Quote\"\n"
        "msgstr \"a \\\"b\\\"\\tc\\\\d\"\n"
        "\n"
        "#~ msgid \"Old\"\n"
        "#~ msgstr \"obsolete\"\n",
        "pt.po");
    ASSERT_TRUE(catalog.has_value());
    // Continued strings are joined with nothing between them; the line break in the credits comes
    // from the escape. The fuzzy entry is kept, the obsolete one is not, and the header entry is
    // no message.
    EXPECT_EQ(catalog->messages, (engine::PoMessages{{"Credits", "Um jogo\nda equipe"}, {"Quote", "a \"b\"\tc\\d"}}));
    EXPECT_EQ(catalog->header.at("Language"), "pt");
    EXPECT_EQ(catalog->header.at("X-Language-Name"), "Portuguese");
    EXPECT_EQ(errorCount(), 0);
}

TEST(PoParserTest, RefusesAMalformedFileWithOneLineInTheLog) {
    // Each row breaks one rule and names a part of the reason expected in the log. In the third
    // row the blank line ends the entry, so its msgid is left without a msgstr.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"open\n", "unterminated string"},
        {"msgstr \"x\"\n", "msgstr without msgid"},
        {"msgid \"a\"\n\nmsgstr \"x\"\n", "msgid without msgstr"},
        {"msgid \"a\"\n", "msgid without msgstr"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "unknown escape"},
        {"msgid \"a\"\nmsgstr \"x\" extra\n", "text after the closing quote"},
        {"msgid \"a\"\nmsgstr \"x\"\n\nmsgid \"a\"\nmsgstr \"y\"\n", "term given twice"},
        {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"x\"\n", "unsupported keyword"},
        {"msgid \"a\"\nmsgstr x\n", "expected a quoted string"},
        {"\"floating\"\n", "string outside an entry"},
        {"msgid \"a\"\nmsgstr \"caf\xE9\"\n", "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Log::clear();
        EXPECT_FALSE(engine::parsePo(c.text, "xx.po").has_value());
        // Asserted, not expected, because the lines below read entry 0. The exact count also shows
        // that parsing reports one reason and stops.
        ASSERT_EQ(Log::entries().size(), 1u);
        EXPECT_NE(Log::entries()[0].text.find("xx.po"), std::string::npos);
        EXPECT_NE(Log::entries()[0].text.find(c.reason), std::string::npos) << Log::entries()[0].text;
    }
    Log::clear();
}

TEST(PoParserTest, TakesTextOnlyWhenItIsWellFormedUtf8) {
    // Puts the bytes into an otherwise valid one-entry file, so the outcome depends on them alone.
    const auto parses = [](const std::string& text) {
        return engine::parsePo("msgid \"a\"\nmsgstr \"" + text + "\"\n", "xx.po").has_value();
    };
    // The first and last code point of each sequence length, and those beside the surrogates.
    for (const char* good : {"\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
                             "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        SCOPED_TRACE(testing::PrintToString(good));
        EXPECT_TRUE(parses(good));
    }
    // Each row differs from well-formed text in one way. E0 9F BF would give U+07FF, which fits in
    // two bytes, so three are overlong. The cut sequence is followed by the closing quote where a
    // continuation byte is due.
    const struct {
        const char* what;
        const char* bytes;
    } bad[] = {
        {"surrogate U+D800", "\xED\xA0\x80"},
        {"surrogate U+DFFF", "\xED\xBF\xBF"},
        {"overlong NUL", "\xC0\x80"},
        {"overlong U+007F", "\xC1\xBF"},
        {"overlong three bytes", "\xE0\x9F\xBF"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
        {"U+110000", "\xF4\x90\x80\x80"},
        {"a lead above F4", "\xF5\x80\x80\x80"},
        {"a byte never used", "\xFF"},
        {"a stray continuation", "\x80"},
        {"a cut sequence", "\xE2\x82"},
        {"a lead followed by ASCII", "\xE2\x28\xA1"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        Log::clear();
        EXPECT_FALSE(parses(c.bytes));
        // The size is tested first, so entry 0 is not read from an empty log.
        EXPECT_TRUE(Log::entries().size() == 1 && Log::entries()[0].text.find("not UTF-8") != std::string::npos);
    }
    Log::clear();
}

TEST(ShippedTranslationsTest, EveryLanguageTranslatesExactlyTheTermsOfEnglish) {
    Log::clear();
    const auto locales = engine::embeddedLocales();
    ASSERT_FALSE(locales.empty());
    // The first locale is the reference the others are measured against.
    ASSERT_EQ(locales.front().code, "en");
    const auto english = engine::parsePo(locales.front().text, "en.po");
    ASSERT_TRUE(english.has_value());
    std::set<std::string> terms;
    for (const auto& [term, text] : english->messages) terms.insert(term);
    // A term missing from every file alike would pass the comparisons below, so these are required
    // by name.
    for (const char* needed : {"Options_GRAPHICS_BEST_PERFORMANCE", "Options_GRAPHICS_BALANCED",
                               "Options_GRAPHICS_BEST_QUALITY", "Language_Name"})
        EXPECT_TRUE(terms.contains(needed)) << needed;

    for (const auto& locale : locales) {
        SCOPED_TRACE(std::string(locale.code));
        const auto catalog = engine::parsePo(locale.text, std::string(locale.code) + ".po");
        ASSERT_TRUE(catalog.has_value());
        std::set<std::string> own;
        for (const auto& [term, text] : catalog->messages) {
            own.insert(term);
            EXPECT_FALSE(text.empty()) << term << " is not translated";
        }
        // Two loops compare both ways: this one finds terms a language lacks, the next finds terms
        // English doesn't have.
        for (const auto& term : terms) EXPECT_TRUE(own.contains(term)) << term << " is missing";
        for (const auto& term : own) EXPECT_TRUE(terms.contains(term)) << term << " is not a term of English";
    }
    EXPECT_EQ(errorCount(), 0);
}

TEST(ShippedTranslationsTest, TheSixLanguagesOfTheOptionsAreThere) {
    Log::clear();
    engine::Localization localization;
    EXPECT_EQ(localization.currentLanguage(), "English");
    const std::vector<std::string> languages = localization.languages();
    // Compared as sets, so the order of the languages is left open.
    EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()),
              (std::set<std::string>{"English", "Portuguese", "Hindi", "Indonesian", "French", "German"}));
    ASSERT_TRUE(localization.setLanguage("Hindi"));
    EXPECT_EQ(localization.translate("Options_GRAPHICS_BALANCED"), "संतुलित");
    // A term without a translation would have been logged as an error.
    EXPECT_EQ(errorCount(), 0);
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { Log::clear(); }
    ~LocalizationTest() override { Log::clear(); }

    // Four files, each with its own part: a name with a region in brackets, a string that never
    // closes, a translation left empty, and a file without a header.
    engine::Localization localization_{{
        {"en-US", po("English (United States)", "msgid \"Play\"\nmsgstr \"Play\"\n")},
        {"xx", "msgid \"broken\n"},
        {"pt", po("Portuguese", "msgid \"Play\"\nmsgstr \"Jogar\"\n\nmsgid \"Later\"\nmsgstr \"\"\n")},
        {"de", "msgid \"Play\"\nmsgstr \"Spielen\"\n"},  // no name: the code's
    }};
};

TEST_F(LocalizationTest, LoadsAtTheFirstQuestionAndLeavesOutAFileThatDoesNotParse) {
    // Building the object has parsed nothing yet, or the broken file would already be in the log.
    EXPECT_TRUE(Log::entries().empty());
    EXPECT_EQ(localization_.languages(), (std::vector<std::string>{"English (United States)", "Portuguese", "German"}));
    // The one error belongs to the broken file; a missing header is not an error.
    EXPECT_EQ(errorCount(), 1);
    // Before any choice is made, the first language in the list is current.
    EXPECT_EQ(localization_.currentLanguage(), "English (United States)");
}

TEST_F(LocalizationTest, ALanguageIsFoundByItsNameWithOrWithoutItsRegion) {
    // A name matches whole or without its bracketed region. Case counts, a mere prefix doesn't
    // match, and neither does the region alone or an empty name.
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"English", true},        {"English (United States)", true},
                 {"Portuguese", true},     {"German", true},
                 {"english", false},       {"Engl", false},
                 {"United States", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(localization_.hasLanguage(c.name), c.found) << c.name;

    // Leaves English first, so that the short name has to bring about a real change.
    ASSERT_TRUE(localization_.setLanguage("Portuguese"));
    ASSERT_TRUE(localization_.setLanguage("English"));
    EXPECT_EQ(localization_.currentLanguage(), "English (United States)");
}

TEST_F(LocalizationTest, ADisabledLanguageIsNeitherFoundNorSet) {
    localization_.setLanguageEnabled("Portuguese", false);
    EXPECT_FALSE(localization_.hasLanguage("Portuguese"));
    // Taken after loading, whose broken file has already logged an error; only the refused call
    // may add one.
    const int errors = errorCount();
    EXPECT_FALSE(localization_.setLanguage("Portuguese"));
    EXPECT_EQ(errorCount(), errors + 1);
    // A refused language leaves the current one in place.
    EXPECT_EQ(localization_.currentLanguage(), "English (United States)");
    localization_.setLanguageEnabled("Portuguese", true);
    EXPECT_TRUE(localization_.setLanguage("Portuguese"));
}

TEST_F(LocalizationTest, AMissingOrEmptyTranslationReadsAsItsTermWithOneLogLinePerLanguage) {
    ASSERT_TRUE(localization_.setLanguage("Portuguese"));
    EXPECT_EQ(localization_.translate("Play"), "Jogar");
    const int errors = errorCount();
    // Six lookups of two terms log two lines: repeats within one language stay silent. Portuguese
    // lacks the first term altogether and has the second with empty text.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(localization_.translate("Nowhere"), "Nowhere");
        EXPECT_EQ(localization_.translate("Later"), "Later");
    }
    EXPECT_EQ(errorCount(), errors + 2);
    ASSERT_TRUE(localization_.setLanguage("German"));
    EXPECT_EQ(localization_.translate("Nowhere"), "Nowhere");
    // The same unknown term is logged again because the language is another one.
    EXPECT_EQ(errorCount(), errors + 3);
}

// ---------------------------------------------------------------- labels

class Listener : public engine::Component {
public:
    // Subscribed as a member function below; the count tells how many notices were sent.
    void heard() { ++count; }
    int count = 0;
};

class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            engine::GameObject& o = s.createObject("Labels");
            play_ = &o.addComponent<engine::Text>();
            play_->setTerm("Menu_PLAY");
            listener_ = &o.addComponent<Listener>();
        });
        // The subscription needs the live component, so it follows the load that sets the pointer.
        localization().languageChanged().add(*listener_, &Listener::heard);
    }
    engine::Localization& localization() { return engine_.localization(); }

    engine::Text* play_ = nullptr;
    Listener* listener_ = nullptr;
};

TEST_F(LabelTest, ALabelWithATermFollowsEveryChangeOfLanguageWhileEnabled) {
    EXPECT_EQ(play_->text(), "Play");
    ASSERT_TRUE(localization().setLanguage("German"));
    EXPECT_EQ(play_->text(), "Spielen");
    EXPECT_EQ(listener_->count, 1);
    // Choosing the language already in use succeeds.
    ASSERT_TRUE(localization().setLanguage("German"));  // no change, no notice
    EXPECT_EQ(listener_->count, 1);

    // A disabled label misses the change and keeps its German text. Enabling it looks the term up
    // again in the language now current, hence the French text.
    play_->setEnabled(false);
    localization().setLanguage("French");
    EXPECT_EQ(play_->text(), "Spielen");
    play_->setEnabled(true);
    EXPECT_EQ(play_->text(), "Jouer");

    // Setting plain text detaches the label from its term, so later changes leave it alone.
    play_->setText("Fixed");
    localization().setLanguage("Portuguese");
    EXPECT_EQ(play_->text(), "Fixed");
    // German, French and Portuguese make three notices; the listener stayed enabled while the
    // label was off.
    EXPECT_EQ(listener_->count, 3);
}

}  // namespace
