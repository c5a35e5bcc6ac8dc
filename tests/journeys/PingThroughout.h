#pragma once
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include "journeys/WindowPing.h"

// The longest a window left a ping unanswered, and when that ping was sent.
struct LongestPing {
  qint64 ms = 0;
  qint64 sentAtMs = 0;  // from the start of the pinging
};

// Pings `window` from a thread of its own until stopped, keeping the longest round trip. A ping left
// unanswered for `givesUpMs` counts as that long.
class PingThroughout {
 public:
  PingThroughout(WindowPing& ping, const QString& window,
                 std::chrono::milliseconds every = std::chrono::milliseconds(3), int givesUpMs = 6000)
      : thread_([this, &ping, window, every, givesUpMs] {
          QElapsedTimer clock;
          clock.start();
          while (!stop_) {
            const qint64 sent = clock.elapsed();
            const qint64 ms = ping.RoundTripMs(window, givesUpMs);
            if (const qint64 counted = ms < 0 ? qint64(givesUpMs) : ms; counted > longest_.ms)
              longest_ = {counted, sent};
            std::this_thread::sleep_for(every);
          }
        }) {}
  ~PingThroughout() { Stop(); }
  PingThroughout(const PingThroughout&) = delete;
  PingThroughout& operator=(const PingThroughout&) = delete;

  // Stops pinging; the longest round trip seen (read once the thread has ended).
  LongestPing Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return longest_;
  }

 private:
  std::atomic<bool> stop_{false};
  LongestPing longest_;
  std::thread thread_;
};
