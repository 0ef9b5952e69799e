#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vemra::shell {

// A one-shot main-loop timeout owned by its holder: removed when the holder
// is reset or goes, so it never fires into what is gone. Main thread only.
class TimeoutSource {
 public:
  TimeoutSource() = default;
  TimeoutSource(std::chrono::milliseconds after, std::function<void()> fire)
      : pending_(std::make_unique<Pending>(std::move(fire))) {
    pending_->id =
        g_timeout_add(static_cast<guint>(after.count()), &TimeoutSource::run, pending_.get());
  }
  TimeoutSource(TimeoutSource&&) noexcept = default;
  TimeoutSource& operator=(TimeoutSource&& other) noexcept {
    reset();
    pending_ = std::move(other.pending_);
    return *this;
  }
  ~TimeoutSource() { reset(); }

  void reset() {
    if (pending_ && pending_->id != 0) g_source_remove(pending_->id);
    pending_.reset();
  }

 private:
  struct Pending {
    explicit Pending(std::function<void()> work) : fire(std::move(work)) {}
    guint id = 0;
    std::function<void()> fire;
  };
  // The work is moved out first: it may reset the holder, which frees Pending.
  static gboolean run(gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    pending->id = 0;
    auto fire = std::move(pending->fire);
    fire();
    return G_SOURCE_REMOVE;
  }
  std::unique_ptr<Pending> pending_;
};

}  // namespace vemra::shell
