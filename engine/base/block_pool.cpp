#include "engine/base/block_pool.h"

#include <array>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define STORMYSEA_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORMYSEA_POISON_BLOCKS 1
#endif
#endif

#ifdef STORMYSEA_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace engine::block_pool {

namespace {

constexpr std::array<std::size_t, 6> kClassSizes = {64, 128, 256, 512, 1024, 2048};
// A class that runs dry grows by this many blocks at once.
constexpr int kChunkBlocks = 16;

// A free block is poisoned in a sanitizer build, so that a use after its
// release is reported as it would be for the heap.
void markFree(void* block, std::size_t size) {
#ifdef STORMYSEA_POISON_BLOCKS
    ASAN_POISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

void markUsed(void* block, std::size_t size) {
#ifdef STORMYSEA_POISON_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

struct SizeClass {
    std::size_t blockSize = 0;
    int blockCount = 0;
    // Kept apart from the blocks, so that a free block holds nothing of ours.
    std::vector<void*> free;
};

struct Pool {
    std::array<SizeClass, kClassSizes.size()> classes;
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    Pool() {
        for (std::size_t i = 0; i < kClassSizes.size(); ++i) classes[i].blockSize = kClassSizes[i];
    }

    void grow(SizeClass& sizeClass, int blocks) {
        auto& chunk = chunks.emplace_back(std::make_unique<std::byte[]>(sizeClass.blockSize * blocks));
        sizeClass.blockCount += blocks;
        // Room for every block of the class, so that a release never grows the list.
        sizeClass.free.reserve(static_cast<std::size_t>(sizeClass.blockCount));
        for (int i = blocks - 1; i >= 0; --i) {
            void* block = chunk.get() + sizeClass.blockSize * static_cast<std::size_t>(i);
            markFree(block, sizeClass.blockSize);
            sizeClass.free.push_back(block);
        }
    }
};

// Never destroyed: a block may be given back during the program's exit.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

SizeClass* classFor(std::size_t size) {
    for (SizeClass& sizeClass : pool().classes)
        if (size <= sizeClass.blockSize) return &sizeClass;
    return nullptr;
}

}  // namespace

void* allocate(std::size_t size) {
    SizeClass* sizeClass = classFor(size);
    if (sizeClass == nullptr) return ::operator new(size);
    if (sizeClass->free.empty()) pool().grow(*sizeClass, kChunkBlocks);
    void* block = sizeClass->free.back();
    sizeClass->free.pop_back();
    markUsed(block, sizeClass->blockSize);
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    SizeClass* sizeClass = classFor(size);
    if (sizeClass == nullptr) {
        ::operator delete(block);
        return;
    }
    markFree(block, sizeClass->blockSize);
    sizeClass->free.push_back(block);
}

void reserve(int count) {
    for (SizeClass& sizeClass : pool().classes) {
        const int missing = count - static_cast<int>(sizeClass.free.size());
        if (missing > 0) pool().grow(sizeClass, missing);
    }
}

int freeCount(std::size_t size) {
    const SizeClass* sizeClass = classFor(size);
    return sizeClass == nullptr ? 0 : static_cast<int>(sizeClass->free.size());
}

}  // namespace engine::block_pool
