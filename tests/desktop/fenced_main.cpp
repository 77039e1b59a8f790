// fishbone-fenced: the game with every large block SDL allocates (a texture's pixels, a surface)
// ending just before a page that is mapped unreadable, so that a read past the end of one stops
// the program at once instead of reading whatever lies beyond. The software renderer's runs test
// it (software_renderer_runs.sh); everything else is the game itself.
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "main/game_window.h"

namespace {

/// Blocks from this size on are fenced; smaller ones come from the C library, with the same header.
constexpr std::size_t kFencedFrom = 64 * 1024;
constexpr std::uint64_t kFromLibrary = 0x11b7a7, kFenced = 0xfe11ced;

struct Header {
    std::uint64_t kind;
    std::size_t size;
};

std::size_t pageSize() {
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

/// The header and the block, rounded up so that the block stays 16-byte aligned.
std::size_t bodyOf(std::size_t n) { return (n + 15) / 16 * 16 + sizeof(Header); }
/// The mapping of a fenced block: whole pages for the body, and the fence.
std::size_t mappingOf(std::size_t n) {
    return (bodyOf(n) + pageSize() - 1) / pageSize() * pageSize() + pageSize();
}

void* fencedMalloc(std::size_t n) {
    if (n < kFencedFrom) {
        auto* h = static_cast<Header*>(std::malloc(bodyOf(n)));
        if (!h) return nullptr;
        *h = {kFromLibrary, n};
        return h + 1;
    }
    const std::size_t mapped = mappingOf(n);
    void* m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* fence = static_cast<char*>(m) + mapped - pageSize();
    if (::mprotect(fence, pageSize(), PROT_NONE) != 0) std::abort();
    auto* h = reinterpret_cast<Header*>(fence - bodyOf(n));
    *h = {kFenced, n};
    return h + 1;
}

void fencedFree(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->kind == kFromLibrary) {
        std::free(h);
        return;
    }
    if (h->kind != kFenced) std::abort();
    char* fence = reinterpret_cast<char*>(h) + bodyOf(h->size);
    const std::size_t mapped = mappingOf(h->size);
    ::munmap(fence + pageSize() - mapped, mapped);
}

void* fencedCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* p = fencedMalloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* fencedRealloc(void* p, std::size_t n) {
    if (!p) return fencedMalloc(n);
    const std::size_t had = (static_cast<Header*>(p) - 1)->size;
    void* q = fencedMalloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(n, had));
    fencedFree(p);
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL allocates anything.
    if (SDL_SetMemoryFunctions(fencedMalloc, fencedCalloc, fencedRealloc, fencedFree) != 0) return 5;
    return fb::runGameWindow(argc, argv);
}
