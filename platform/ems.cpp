#include "platform/ems.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cpu.h"
#include "platform/memory.h"
#include "platform/page_blocks.h"

namespace platform::ems {
namespace {

constexpr uint8_t vector_number = 0x67;
constexpr uint16_t name_offset = 10;
constexpr size_t handle_limit = 256;  // handle 0 belongs to the system and is never given out
constexpr uint16_t no_handle = 0;
static_assert(page_bytes == page_blocks::page_bytes);
static_assert(mem::frame_linear == uint32_t(frame_segment) * 16 && mem::frame_window_bytes == page_bytes &&
              mem::frame_windows == window_count);

struct Window {
  uint16_t handle = no_handle;
  uint16_t logical = 0;
};
using WindowMap = std::array<Window, window_count>;

struct Handle {
  bool used = false;
  std::vector<uint16_t> pages;  // logical page -> page of the store
  bool map_saved = false;
  WindowMap saved_map{};
};

Config g_config;
bool g_installed = false;
std::vector<uint8_t> g_store;  // from store_base() on: the pages
// Per page of the store: the blocks that may hold a byte other than 0 (the
// others are 0). Copies in and out of a window move these blocks only.
std::vector<page_blocks::Mask> g_filled;
std::vector<bool> g_page_taken;
uint16_t g_unallocated = 0;
std::array<Handle, handle_limit> g_handles;
WindowMap g_windows{};
// Per window with a page behind it: whether its bytes may differ from the
// page's (a write was noted since they were last the same).
std::array<bool, window_count> g_window_written{};
// Per window: whether its bytes are kept in its page alone, memory at the
// window holding something older (the blocks of g_held_blocks at most). The
// page comes in when somebody reaches for the window's memory.
std::array<bool, window_count> g_window_away{};
std::array<page_blocks::Mask, window_count> g_held_blocks{};
uint32_t g_maps_done = 0;

// The vector of 67h points here; the driver's work is done by int67 itself,
// since a handler of the vector table takes no registers.
void driver_entry() {}

// The driver's own moves are not the programs' writes: they note nothing.
uint8_t* window_memory(int k) { return mem::arena() + mem::frame_linear + uint32_t(k) * page_bytes; }

void take_noted_writes() {
  uint8_t bits = mem::take_windows_written();
  for (int k = 0; k < window_count; ++k)
    if ((bits >> k) & 1) g_window_written[size_t(k)] = true;
}

// Pages start at the same place in a 4 KB page as the windows do: copies
// between two addresses a little apart in their 4 KB pages run far slower.
constexpr uintptr_t host_page = 4096;
uint8_t* store_base() {
  uintptr_t at = reinterpret_cast<uintptr_t>(g_store.data());
  return g_store.data() + ((host_page - at % host_page) % host_page);
}
uint8_t* store_page_at(uint16_t store_index) { return store_base() + size_t(store_index) * page_bytes; }

uint16_t store_index(const Window& w) { return g_handles[w.handle].pages[w.logical]; }

// Two unmapped windows do not count as the same page, so they are not merged.
bool same_page(const Window& a, const Window& b) {
  return a.handle != no_handle && a.handle == b.handle && a.logical == b.logical;
}

// Memory at window k shows its page again.
void bring_in(int k) {
  if (!g_window_away[size_t(k)]) return;
  uint16_t index = store_index(g_windows[size_t(k)]);
  page_blocks::replace_page(window_memory(k), g_held_blocks[size_t(k)], store_page_at(index), g_filled[index]);
  g_window_away[size_t(k)] = false;
}

void bring_windows_in(uint8_t windows) {
  for (int k = 0; k < window_count; ++k)
    if ((windows >> k) & 1) bring_in(k);
}

// The store page takes the window's bytes; which blocks hold anything is
// learnt on the way.
void write_back(int k) {
  if (g_windows[size_t(k)].handle == no_handle || !g_window_written[size_t(k)]) return;
  uint16_t index = store_index(g_windows[size_t(k)]);
  g_filled[index] = page_blocks::copy_page(store_page_at(index), window_memory(k));
  g_window_written[size_t(k)] = false;
}

// In the sanitizer build every window taken as unwritten is compared with its
// page, so that a write that noted nothing stops the tests; and memory at a
// window whose bytes are kept in its page is filled with a pattern, so that a
// read that did not bring them in draws garbage.
#if defined(KAVOST_CHECK_WINDOW_WRITES)
constexpr bool checking = true;
#else
constexpr bool checking = false;
#endif

void check_unwritten(int k, const uint8_t* page) {
  if (checking && std::memcmp(window_memory(k), page, page_bytes) != 0) {
    std::fprintf(stderr, "ems: window %d was written through a pointer that noted nothing\n", k);
    std::abort();
  }
}

void leave_away(int k, const page_blocks::Mask& held) {
  g_window_away[size_t(k)] = true;
  g_held_blocks[size_t(k)] = held;
  if (checking) {
    std::memset(window_memory(k), 0xA5, page_bytes);
    g_held_blocks[size_t(k)] = page_blocks::Mask::all();
  }
}

// A page seen through several windows: every byte written through any of
// them goes into the page, and all of them show the result. Where none of
// them was written they show it already.
void merge_aliases() {
  for (int k = 0; k < window_count; ++k) {
    const Window& w = g_windows[size_t(k)];
    bool first = true, shared = false, written = g_window_written[size_t(k)];
    for (int j = 0; j < window_count; ++j) {
      if (j == k || !same_page(w, g_windows[size_t(j)])) continue;
      if (j < k) first = false;
      shared = true;
      written = written || g_window_written[size_t(j)];
    }
    if (!first || !shared || !written) continue;
    uint8_t* page = store_page_at(store_index(w));
    g_filled[store_index(w)] = page_blocks::Mask::all();
    std::vector<uint8_t> before(page, page + page_bytes);
    for (int j = k; j < window_count; ++j) {
      if (!same_page(w, g_windows[size_t(j)])) continue;
      bring_in(j);
      const uint8_t* view = window_memory(j);
      for (uint32_t i = 0; i < page_bytes; ++i)
        if (view[i] != before[i]) page[i] = view[i];
    }
    for (int j = k; j < window_count; ++j) {
      if (!same_page(w, g_windows[size_t(j)])) continue;
      std::memcpy(window_memory(j), page, page_bytes);
      g_window_written[size_t(j)] = false;
    }
  }
}

// Takes the page out of window k, which keeps its bytes with no page behind it.
void empty_window(int k) {
  bring_in(k);
  write_back(k);
  g_windows[size_t(k)] = Window{};
}

// The window's old page takes back what the window changed and the new one
// comes in where it holds anything. A window nobody wrote holds its page as
// it is: it is left as it is, and the entering page comes in only when
// somebody reaches for the window's memory.
void show_in_window(int k, const Window& w) {
  for (int j = 0; j < window_count; ++j)
    if (j != k && same_page(w, g_windows[size_t(j)])) write_back(j);
  const Window old = g_windows[size_t(k)];
  uint16_t in = store_index(w);
  if (old.handle == no_handle) {
    // What memory at the window holds is not known: it is compared block by block.
    page_blocks::switch_page(window_memory(k), nullptr, nullptr, store_page_at(in), g_filled[in]);
  } else if (g_window_written[size_t(k)]) {
    write_back(k);
    leave_away(k, g_filled[store_index(old)]);
  } else if (!g_window_away[size_t(k)]) {
    check_unwritten(k, store_page_at(store_index(old)));
    leave_away(k, g_filled[store_index(old)]);
  }
  g_windows[size_t(k)] = w;
  g_window_written[size_t(k)] = false;
}

Handle* handle_at(uint16_t h) {
  if (h == no_handle || h >= handle_limit || !g_handles[h].used) return nullptr;
  return &g_handles[h];
}

void put_device_header() {
  // The name field of a character device's header.
  uint8_t* header = mem::at(driver_segment, 0);
  std::memset(header, 0, 18);
  std::memcpy(header + name_offset, g_config.device_name, 8);
}

uint8_t allocate(Regs& r) {
  uint16_t want = r.bx;
  if (want == 0) return status_zero_pages;
  if (want > g_config.total_pages) return status_more_than_total;
  if (want > g_unallocated) return status_more_than_free;
  size_t h = 1;
  while (h < handle_limit && g_handles[h].used) ++h;
  if (h == handle_limit) return status_no_handle;
  Handle& handle = g_handles[h];
  handle = Handle{};
  handle.used = true;
  for (uint16_t p = 0; p < g_page_taken.size() && handle.pages.size() < want; ++p) {
    if (g_page_taken[p]) continue;
    g_page_taken[p] = true;
    page_blocks::clear(store_page_at(p), g_filled[p]);
    g_filled[p] = {};
    handle.pages.push_back(p);
  }
  g_unallocated = uint16_t(g_unallocated - want);
  r.dx = uint16_t(h);
  return status_ok;
}

uint8_t map(Regs& r) {
  Handle* handle = handle_at(r.dx);
  if (!handle) return status_bad_handle;
  if (r.al() >= window_count) return status_bad_physical_page;
  if (r.bx >= handle->pages.size()) return status_bad_logical_page;
  if (g_config.map_fails_late && g_maps_done >= g_config.maps_before_failure) return status_failure;
  ++g_maps_done;
  // Already there: the window holds the page's bytes, and whatever reads the
  // store writes a window back first.
  Window w{r.dx, r.bx};
  if (!same_page(g_windows[r.al()], w)) show_in_window(r.al(), w);
  return status_ok;
}

uint8_t release(Regs& r) {
  Handle* handle = handle_at(r.dx);
  if (!handle) return status_bad_handle;
  if (handle->map_saved) return status_map_context;
  for (int k = 0; k < window_count; ++k)
    if (g_windows[size_t(k)].handle == r.dx) empty_window(k);
  for (uint16_t p : handle->pages) g_page_taken[p] = false;
  g_unallocated = uint16_t(g_unallocated + handle->pages.size());
  *handle = Handle{};
  return status_ok;
}

uint8_t save_map(Regs& r) {
  Handle* handle = handle_at(r.dx);
  if (!handle) return status_bad_handle;
  if (handle->map_saved) return status_map_already_saved;
  handle->map_saved = true;
  // Saves the mapping of all four windows, whichever handles they show, but not their bytes. Each
  // handle has room for one saved map.
  handle->saved_map = g_windows;
  return status_ok;
}

uint8_t restore_map(Regs& r) {
  Handle* handle = handle_at(r.dx);
  if (!handle) return status_bad_handle;
  if (!handle->map_saved) return status_no_saved_map;
  handle->map_saved = false;
  for (int k = 0; k < window_count; ++k) {
    const Window& w = handle->saved_map[size_t(k)];
    if (w.handle != no_handle && !handle_at(w.handle)) continue;  // released since: left as it is
    if (w.handle == no_handle) {
      empty_window(k);
    } else {
      show_in_window(k, w);
    }
  }
  return status_ok;
}

uint8_t dispatch(Regs& r) {
  switch (r.ah()) {
    case 0x40:
      return status_ok;
    case 0x41:
      r.bx = frame_segment;
      return status_ok;
    case 0x42:
      r.bx = g_unallocated;
      r.dx = g_config.total_pages;
      return status_ok;
    case 0x43:
      return allocate(r);
    case 0x44:
      return map(r);
    case 0x45:
      return release(r);
    case 0x46:
      r.set_al(g_config.version);
      return status_ok;
    case 0x47:
      return save_map(r);
    case 0x48:
      return restore_map(r);
    default:
      return status_bad_function;
  }
}

}  // namespace

Config config_for(const Settings& s) {
  Config c;
  switch (s.ems_fault) {
    case EmsFault::none:
      break;
    case EmsFault::absent:
      c.present = false;
      break;
    case EmsFault::few_pages:
      // A request for 40 pages then gets status_more_than_total, not status_more_than_free.
      c.total_pages = c.free_pages = 39;
      break;
    case EmsFault::alloc_fails:
      c.failing = fails(0x43);
      break;
    case EmsFault::map_fails_after:
      c.map_fails_late = true;
      c.maps_before_failure = s.ems_map_fails_after;
      break;
    case EmsFault::free_fails:
      c.failing = fails(0x45);
      break;
  }
  return c;
}

void install(const Config& config) {
  g_config = config;
  if (g_config.free_pages > g_config.total_pages) g_config.free_pages = g_config.total_pages;
  g_installed = config.present;
  g_handles = {};
  g_windows = {};
  g_window_written.fill(false);
  g_window_away.fill(false);
  mem::set_window_loader(&bring_windows_in);
  mem::take_windows_written();
  g_maps_done = 0;
  g_store.assign(size_t(g_config.total_pages) * page_bytes + host_page, 0);
  g_filled.assign(g_config.total_pages, {});
  g_page_taken.assign(g_config.total_pages, false);
  // Pages that other programs hold come first and are never handed out.
  for (uint16_t p = 0; p < g_config.total_pages - g_config.free_pages; ++p) g_page_taken[p] = true;
  g_unallocated = g_config.free_pages;
  if (g_installed) {
    put_device_header();
    cpu::set_vector(vector_number, &driver_entry);
  } else if (cpu::get_vector(vector_number) == &driver_entry) {
    cpu::set_vector(vector_number, nullptr);
  }
}

void int67(Regs& regs) {
  if (!g_installed || cpu::get_vector(vector_number) != &driver_entry) return;
  take_noted_writes();
  merge_aliases();
  uint8_t fn = regs.ah();
  bool refused = fn >= 0x40 && fn <= 0x4F && (g_config.failing & fails(fn)) != 0;
  regs.set_ah(refused ? status_failure : dispatch(regs));
}

uint16_t vector_segment() {
  return cpu::get_vector(vector_number) == &driver_entry && g_installed ? driver_segment : 0;
}

namespace {

// The window that holds all n bytes from offset at of the frame, or -1.
int window_holding(uint32_t at, uint32_t n) {
  const uint32_t k = at / page_bytes;
  return k < uint32_t(window_count) && (at + std::max<uint32_t>(n, 1) - 1) / page_bytes == k ? int(k) : -1;
}

// Whether window k keeps its bytes in its page and no other window shows it.
bool kept_in_page_alone(int k) {
  if (!g_window_away[size_t(k)]) return false;
  for (int j = 0; j < window_count; ++j)
    if (j != k && same_page(g_windows[size_t(j)], g_windows[size_t(k)])) return false;
  return true;
}

}  // namespace

const uint8_t* frame_bytes(uint32_t linear, uint32_t n) {
  const uint32_t at = linear - mem::frame_linear;
  const int k = window_holding(at, n);
  if (k >= 0 && g_window_away[size_t(k)]) return store_page_at(store_index(g_windows[size_t(k)])) + at % page_bytes;
  const uint32_t end = std::min(at + std::max<uint32_t>(n, 1), uint32_t(window_count) * page_bytes);
  for (uint32_t w = at / page_bytes; w * page_bytes < end; ++w) bring_in(int(w));
  return mem::arena() + linear;
}

void write_frame(uint32_t linear, const uint8_t* bytes, uint32_t n) {
  if (n == 0) return;
  const uint32_t at = linear - mem::frame_linear;
  const int k = window_holding(at, n);
  if (k < 0 || !kept_in_page_alone(k)) {
    std::memcpy(mem::at(uint16_t(linear >> 4), uint16_t(linear & 15)), bytes, n);
    return;
  }
  // Straight into the page, which the window keeps showing.
  const uint16_t index = store_index(g_windows[size_t(k)]);
  const uint32_t in_page = at % page_bytes;
  std::memcpy(store_page_at(index) + in_page, bytes, n);
  for (uint32_t b = in_page / page_blocks::block_bytes; b <= (in_page + n - 1) / page_blocks::block_bytes; ++b)
    g_filled[index].set(b);
}

std::vector<uint8_t> page_contents(uint16_t handle, uint16_t logical) {
  Handle* h = handle_at(handle);
  if (!h || logical >= h->pages.size()) return {};
  take_noted_writes();
  merge_aliases();
  Window wanted{handle, logical};
  for (int k = 0; k < window_count; ++k)
    if (same_page(wanted, g_windows[size_t(k)])) write_back(k);
  const uint8_t* page = store_page_at(h->pages[logical]);
  return {page, page + page_bytes};
}

int mapped_page(int window, uint16_t handle) {
  if (window < 0 || window >= window_count) return -1;
  const Window& w = g_windows[size_t(window)];
  return w.handle == handle && handle != no_handle ? w.logical : -1;
}

}  // namespace platform::ems
