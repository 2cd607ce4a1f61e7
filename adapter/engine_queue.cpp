// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_queue.h"

// Carries lines from several sending threads to one receiver through a State that the handles
// share by shared_ptr, with its mutex held for each access to the fields. Senders append and
// signal `changed`; the receiver sleeps in wait_for_line until there is a line, no sender is left
// or a close is requested. Waking to an empty queue therefore means closed, and lines already
// queued are delivered first.
struct EngineQueue::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> lines;
    int senders = 0;
    bool receiver_alive = true;
    bool close_requested = false;
};

std::pair<EngineQueue::Sender, EngineQueue::Receiver> EngineQueue::create() {
    auto state = std::make_shared<State>();
    return {Sender(state), Receiver(state)};
}

EngineQueue::Sender::Sender(std::shared_ptr<State> state) : state_(std::move(state)) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    ++state_->senders;
}

// Delegates to the counting constructor; a defaulted copy would share the state uncounted, and the
// count would reach zero while a handle was still in use.
EngineQueue::Sender::Sender(const Sender& other) : Sender(other.state_) {}

EngineQueue::Sender::~Sender() {
    if (!state_) return;  // moved from
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Only the last sender's departure can change what the receiver waits for. The lock is
    // released before state_ is destroyed, so the mutex outlives its use.
    if (--state_->senders == 0) state_->changed.notify_all();
}

bool EngineQueue::Sender::send(std::string line) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->receiver_alive) return false;
    state_->lines.push_back(std::move(line));
    state_->changed.notify_one();
    return true;
}

void EngineQueue::Sender::request_close() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->close_requested = true;
    state_->changed.notify_all();
}

EngineQueue::Receiver::Receiver(std::shared_ptr<State> state) : state_(std::move(state)) {}

EngineQueue::Receiver::~Receiver() {
    if (!state_) return;  // moved from
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->receiver_alive = false;
    state_->lines.clear();
}

void EngineQueue::Receiver::wait_for_line(std::unique_lock<std::mutex>& lock) const {
    // The condition is tested under the lock before sleeping and after each wake, so an early
    // signal is not lost and a spurious one does no harm.
    state_->changed.wait(lock, [this] {
        return !state_->lines.empty() || state_->senders == 0 || state_->close_requested;
    });
}

bool EngineQueue::Receiver::receive_all(std::vector<std::string>& lines) const {
    lines.clear();
    std::unique_lock<std::mutex> lock(state_->mutex);
    wait_for_line(lock);
    for (std::string& line : state_->lines) lines.push_back(std::move(line));
    state_->lines.clear();
    return !lines.empty();
}

std::optional<std::string> EngineQueue::Receiver::receive() const {
    std::unique_lock<std::mutex> lock(state_->mutex);
    wait_for_line(lock);
    if (state_->lines.empty()) return std::nullopt;
    std::string line = std::move(state_->lines.front());
    state_->lines.pop_front();
    return line;
}
