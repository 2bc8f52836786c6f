// Decodes any bytes as an input capture; what decodes encodes to a capture
// that decodes to the same events (compared as bytes, so that NaN deltas count).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/input/input_recorder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto capture = engine::InputCapture::decode(bytes, "fuzz input");
    require(capture.has_value() == engine::Log::entries().empty(), "a refusal, and only a refusal, is logged");
    if (!capture) return 0;
    const std::string encoded = capture->encode();
    require(encoded.size() == 24 + capture->totalEventSizeInBytes(), "the encoding is as long as declared");
    const auto again = engine::InputCapture::decode(encoded, "re-encoded");
    require(again.has_value(), "an encoded capture decodes");
    require(again->eventCount() == capture->eventCount(), "the events survive a round trip");
    require(again->encode() == encoded, "what loads re-saves to the same bytes");
    return 0;
}
