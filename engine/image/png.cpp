/*
 * Checks a pixel buffer, writes it through libpng's simplified API to a binary stdio file, and
 * reports success only once the file has also closed without error.
 */
#include "engine/image/png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

#include "engine/base/log.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // The cast comes first so that the product is computed in size_t; 640 by 480 needs 1228800
    // bytes, and surplus bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::error("PNG '" + path + "' not written: the picture is empty or short");
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Log::error("PNG '" + path + "' not written: " + std::strerror(errno));
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool written = png_image_write_to_stdio(&image, file.get(), 0, rgba.data(), 0, nullptr) != 0;
    // release() keeps the deleter from closing the file a second time. Buffered bytes may fail to
    // be written only at this point, so the result counts.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        Log::error("PNG '" + path + "' not written: " + (written ? std::string("close failed") : image.message));
        return false;
    }
    return true;
}

}  // namespace engine
