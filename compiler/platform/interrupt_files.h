// The files a console control handler (on Linux: the SIGINT handler) deletes. The
// handler runs on another thread or inside a signal, so it may not allocate: the paths
// are copied into fixed storage before it is armed. At most two are ever needed
// (rsrc.rc and rsrc.res).
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace tarn::platform {

class InterruptFiles {
 public:
  static constexpr std::size_t kMaxFiles = 4;
  static constexpr std::size_t kMaxPath = 1024;

  // Keeps the paths (in native form) that fit; a longer one is skipped.
  void set(const std::vector<std::string>& paths);

  template <typename Remove>
  void removeAll(Remove remove) const {
    const std::size_t count = count_.load();
    for (std::size_t i = 0; i < count; ++i) remove(paths_[i].data());
  }

 private:
  std::array<std::array<char, kMaxPath>, kMaxFiles> paths_{};
  std::atomic<std::size_t> count_ = 0;
  static_assert(std::atomic<std::size_t>::is_always_lock_free, "read inside a signal handler");
};

}  // namespace tarn::platform
