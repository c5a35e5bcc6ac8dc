#pragma once
#include <QString>

namespace player {

// The player's lock file, held for as long as the player runs: the application tells from it that
// a player runs (and a second player that it must not). The player takes it first thing, before it
// reads its library, which can take seconds: a program started meanwhile then finds a player
// coming up and waits for it, instead of finding none and starting a second one.
class PlayerLock {
 public:
  PlayerLock() = default;
  ~PlayerLock() { Release(); }
  PlayerLock(PlayerLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PlayerLock& operator=(PlayerLock&& other) noexcept;
  PlayerLock(const PlayerLock&) = delete;
  PlayerLock& operator=(const PlayerLock&) = delete;

  // Takes the lock and writes our process id into its file. False, with the reason in `error`,
  // when another player holds it or the file cannot be made.
  bool Take(QString* error = nullptr);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace player
