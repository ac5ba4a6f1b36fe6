// The text store: blocks from the process heap, with counts of what is live. Also the
// platform's operator new, which ends the program with the report of the size it could not
// obtain rather than throw into the Win32 code that called the platform.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime.h"

namespace qv {
namespace {

int64_t g_liveBlocks = 0;
int64_t g_liveBytes = 0;
int64_t g_allocations = 0;
int64_t g_failAt = 0;  // allocation number that fails; 0 for none
void (*g_observer)(uint32_t) = nullptr;

bool ShouldFail(uint32_t byteCount) {
  ++g_allocations;
  if (g_observer) g_observer(byteCount);
  if (g_failAt == 0) return false;
  if (--g_failAt == 0) return true;
  return false;
}

// Address space kept back from the start and given back before the report of memory that ran
// out is composed: the error box needs memory of its own, and a 32-bit process runs out of
// address space first. Only reserved, so it costs no memory until it is given back.
constexpr SIZE_T kReportReserveBytes = 1024 * 1024;
void* g_reportReserve = VirtualAlloc(nullptr, kReportReserveBytes, MEM_RESERVE, PAGE_NOACCESS);

// What every form of operator new does: a block, or null once there is no new-handler left to
// free memory (a new-handler that gives up throws std::bad_alloc).
void* TryNew(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
}

void* HeapBlock(uint32_t byteCount) {
  if (ShouldFail(byteCount)) return nullptr;
  // A zero-byte request still gets a block of its own, so that it can be released.
  return HeapAlloc(GetProcessHeap(), 0, byteCount ? byteCount : 1);
}

}  // namespace

void ReleaseReportReserve() {
  if (g_reportReserve) VirtualFree(g_reportReserve, 0, MEM_RELEASE);
  g_reportReserve = nullptr;
}

MemoryStats GetMemoryStats() {
  return MemoryStats{g_liveBlocks, g_liveBytes, g_allocations};
}

void FailAllocationAfter(int64_t n) {
  g_failAt = n;
}

void SetAllocationObserver(void (*observer)(uint32_t)) {
  g_observer = observer;
}

}  // namespace qv

using namespace qv;

void* AllocateMemory(uint32_t byteCount) {
  void* block = HeapBlock(byteCount);
  if (!block) FatalOutOfMemory(byteCount);
  ++g_liveBlocks;
  g_liveBytes += HeapSize(GetProcessHeap(), 0, block);
  return block;
}

void* ReallocateMemory(void* block, uint32_t byteCount) {
  Runtime& rt = Runtime::Get();
  if (!block) return AllocateMemory(byteCount);
  if (rt.InConstantArea(block)) {
    // A constant is never moved or changed: the caller gets a new block holding its bytes.
    const uint8_t* from = static_cast<const uint8_t*>(block);
    const uint8_t* areaEnd =
        static_cast<const uint8_t*>(rt.constantAreaStart()) + rt.constantAreaSize();
    uint32_t available = static_cast<uint32_t>(areaEnd - from);
    void* fresh = AllocateMemory(byteCount);
    std::memcpy(fresh, from, available < byteCount ? available : byteCount);
    return fresh;
  }
  SIZE_T oldSize = HeapSize(GetProcessHeap(), 0, block);
  void* moved = ShouldFail(byteCount)
                    ? nullptr
                    : HeapReAlloc(GetProcessHeap(), 0, block, byteCount ? byteCount : 1);
  if (!moved) FatalOutOfMemory(byteCount);
  g_liveBytes +=
      static_cast<int64_t>(HeapSize(GetProcessHeap(), 0, moved)) - static_cast<int64_t>(oldSize);
  return moved;
}

void FreeMemory(void* block) {
  if (!block || Runtime::Get().InConstantArea(block)) return;
  g_liveBytes -= HeapSize(GetProcessHeap(), 0, block);
  --g_liveBlocks;
  HeapFree(GetProcessHeap(), 0, block);
}

void* operator new(std::size_t size) {
  if (void* block = TryNew(size)) return block;
  FatalOutOfMemory(static_cast<uint32_t>(size));
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// The caller asked for null on failure and checks for it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return TryNew(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return ::operator new(size, nothrow);
}

void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
