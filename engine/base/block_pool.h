#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Blocks for the small objects a running scene makes and drops (routine
// frames and their states, tweens), kept in free lists by size class so that
// starting one does not go to the heap. A block larger than the biggest class
// comes from the heap. Main thread only; process-wide, since a routine frame
// or a tween may outlive the engine that made it.
namespace block_pool {

void* allocate(std::size_t size);
void deallocate(void* block, std::size_t size) noexcept;
// Makes sure each class has at least `count` free blocks.
void reserve(int count);
// Free blocks of the class that holds `size`; 0 above the biggest class.
int freeCount(std::size_t size);

}  // namespace block_pool

// For std::allocate_shared and the library's containers.
template <class T>
struct BlockAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(block_pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { block_pool::deallocate(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) {
        return true;
    }
};

struct BlockDelete {
    template <class T>
    void operator()(T* object) const noexcept {
        object->~T();
        block_pool::deallocate(object, sizeof(T));
    }
};

template <class T>
using BlockPtr = std::unique_ptr<T, BlockDelete>;

template <class T, class... Args>
BlockPtr<T> makeBlock(Args&&... args) {
    void* block = block_pool::allocate(sizeof(T));
    try {
        return BlockPtr<T>(new (block) T(std::forward<Args>(args)...));
    } catch (...) {
        block_pool::deallocate(block, sizeof(T));
        throw;
    }
}

}  // namespace engine
