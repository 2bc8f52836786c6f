#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens external links with the desktop's opener, run directly with the link
// as its one argument (no shell). Only https links open; a store link such as
// market://details?id=X becomes its https address first; anything else is
// logged and ignored.
class LinkOpener {
public:
    // Off, the commands are only recorded (tests); the program turns it on.
    bool runOpener = false;
    std::string opener = "xdg-open";

    // Returns true when the link was accepted.
    bool open(std::string_view url);

    // The https address a link opens as, or nothing for a link that is refused.
    static std::optional<std::string> httpsAddress(std::string_view url);
    // The command that opens the address: the program and its arguments.
    std::vector<std::string> commandFor(const std::string& address) const { return {opener, address}; }

    // Every command, run or recorded, in order.
    const std::vector<std::vector<std::string>>& commands() const { return commands_; }
    // The addresses opened, in order.
    std::vector<std::string> openedAddresses() const;

private:
    void run(const std::vector<std::string>& command) const;

    std::vector<std::vector<std::string>> commands_;
};

}  // namespace engine
