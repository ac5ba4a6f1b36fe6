// The text store: blocks from the process heap, with counts of what is live.
#include <windows.h>

#include <cstring>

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

void* HeapBlock(uint32_t byteCount) {
  if (ShouldFail(byteCount)) return nullptr;
  // A zero-byte request still gets a block of its own, so that it can be released.
  return HeapAlloc(GetProcessHeap(), 0, byteCount ? byteCount : 1);
}

}  // namespace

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
