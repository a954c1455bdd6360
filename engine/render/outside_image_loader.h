// SPDX-License-Identifier: MIT
// Decoding outside pictures off the event thread (see outside_image.h for the limits).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/post_queue.h"
#include "engine/render/outside_image.h"

namespace engine::render {

class OutsideImageLoader {
 public:
  struct Result {
    std::optional<OutsideImage> image;  // null when refused or damaged
    std::string why;                    // the reason then
    std::thread::id decodedOn;          // the thread that decoded it
  };
  using Done = std::function<void(Result)>;
  using Ticket = std::uint64_t;

  enum class Mode {
    Worker,  // decode on the loader's own thread (the app)
    Inline,  // decode at once on the caller's thread: the same order of events for headless
             // runs on a virtual clock, whose frames do not wait for a real thread
  };

  /// Results are handed to `posts`, so `done` always runs on the event thread, at a later
  /// drain (never inside load()).
  explicit OutsideImageLoader(core::PostQueue& posts, Mode mode = Mode::Worker);
  /// Forgets pending work; a decode under way is cut short at its next row.
  ~OutsideImageLoader();
  OutsideImageLoader(const OutsideImageLoader&) = delete;
  OutsideImageLoader& operator=(const OutsideImageLoader&) = delete;

  /// Queues `file`; `done` gets the picture or the reason, unless cancelled first.
  Ticket load(std::filesystem::path file, OutsideImageOptions options, Done done);
  /// `done` of this ticket will not run; harmless for finished or unknown tickets.
  void cancel(Ticket ticket);
  /// Loads whose `done` has not run yet.
  [[nodiscard]] int pending() const;

 private:
  struct Shared;
  void work();

  core::PostQueue& m_posts;
  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
};

}  // namespace engine::render
