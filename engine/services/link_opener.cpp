/*
 * Turns a link into an https address or refuses it, then records the command that opens it and,
 * with runOpener set, starts that command. open() sends the link through httpsAddress() and
 * commandFor(), and the record grows before anything runs. A refused link is neither recorded nor
 * run. True from open() means that the link was accepted, not that the opener started.
 */
#include "engine/services/link_opener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMarketDetails = "market://details?";
constexpr std::string_view kStoreDetails = "https://play.google.com/store/apps/details?";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The characters come in as unsigned char because std::tolower is undefined for negative
    // values.
    const auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), same);
}

// Spaces and control characters have no place in a link.
bool isPlain(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

std::optional<std::string> LinkOpener::httpsAddress(std::string_view url) {
    if (!isPlain(url)) return std::nullopt;
    std::string address;
    if (startsWithNoCase(url, kMarketDetails))
        address = std::string(kStoreDetails) + std::string(url.substr(kMarketDetails.size()));
    else if (startsWithNoCase(url, kHttps))
        address = "https://" + std::string(url.substr(kHttps.size()));
    else
        return std::nullopt;
    // Both branches begin with kHttps, so the host starts at index 8. A link with nothing there,
    // or with a path, query or fragment at once, has no host and is refused.
    const std::string_view host = std::string_view(address).substr(kHttps.size());
    if (host.empty() || host.front() == '/' || host.front() == '?' || host.front() == '#') return std::nullopt;
    return address;
}

bool LinkOpener::open(std::string_view url) {
    const std::optional<std::string> address = httpsAddress(url);
    if (!address) {
        Log::error("Link not opened, only https links open: '" + std::string(url) + "'");
        return false;
    }
    const std::vector<std::string> command = commandFor(*address);
    commands_.push_back(command);
    if (runOpener) run(command);
    return true;
}

std::vector<std::string> LinkOpener::openedAddresses() const {
    std::vector<std::string> addresses;
    // commandFor() puts the address last, which is what back() relies on.
    for (const auto& command : commands_) addresses.push_back(command.back());
    return addresses;
}

void LinkOpener::run(const std::vector<std::string>& command) const {
    // The pointers borrow the strings of command, and execvp needs the closing null. The list is
    // built before the fork, so the children allocate nothing.
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    // The opener runs in a grandchild, so that nothing waits on it and it
    // leaves no zombie: the child exits at once and is reaped here.
    const pid_t child = ::fork();
    if (child < 0) {
        Log::error(std::string("The link opener could not start: ") + std::strerror(errno));
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    // A signal can interrupt waitpid; without the retry the child would stay a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace engine
