#include "engine/core/object.h"

#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define WEBSWING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEBSWING_ASAN 1
#endif
#endif
#if defined(WEBSWING_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace Engine {
namespace {

std::uint64_t nextId = 1;

// A block kept for reuse is off limits to the program until it is taken again.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(WEBSWING_ASAN)
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(WEBSWING_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// Handles are made and dropped by the thousand as trees are built, copied and destroyed. Their
// blocks (the handle with its shared count, all of one size) are kept per thread for the next
// object rather than handed back to the heap each time; a block kept is poisoned for the
// address sanitizer, so a handle used after its last owner let go is still caught.
template <std::size_t Size>
class HandleBlocks {
 public:
  static void* Take() {
    if (Kept* kept = ThisThread(); kept && !kept->blocks.empty()) {
      void* block = kept->blocks.back();
      kept->blocks.pop_back();
      Unpoison(block, Size);
      return block;
    }
    return ::operator new(Size);
  }
  static void Give(void* block) {
    Kept* kept = ThisThread();
    if (!kept) return ::operator delete(block);
    try {
      kept->blocks.push_back(block);
    } catch (const std::bad_alloc&) {
      return ::operator delete(block);
    }
    Poison(block, Size);
  }

 private:
  struct Kept {
    std::vector<void*> blocks;
    ~Kept() {
      for (void* block : blocks) {
        Unpoison(block, Size);
        ::operator delete(block);
      }
      Gone() = true;
    }
  };
  // Whether this thread's blocks were freed (the thread is ending): a handle let go after that,
  // by a static object destroyed at the exit, goes back to the heap.
  static bool& Gone() {
    thread_local bool gone = false;
    return gone;
  }
  static Kept* ThisThread() {
    if (Gone()) return nullptr;
    thread_local Kept kept;
    return &kept;
  }
};

template <class T>
struct HandleAllocator {
  using value_type = T;
  HandleAllocator() = default;
  template <class U>
  HandleAllocator(const HandleAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(HandleBlocks<sizeof(T)>::Take());
  }
  void deallocate(T* block, std::size_t n) {
    if (n != 1) return ::operator delete(block);
    HandleBlocks<sizeof(T)>::Give(block);
  }
  template <class U>
  bool operator==(const HandleAllocator<U>&) const {
    return true;
  }
};

}  // namespace

Object::Object() : handle_(std::allocate_shared<ObjectHandle>(HandleAllocator<ObjectHandle>())), instanceId_(nextId++) {}

std::uint64_t Object::nextInstanceId() { return nextId; }

Object::~Object() {
  handle_->alive = false;
  handle_->freed = true;
}

}  // namespace Engine
