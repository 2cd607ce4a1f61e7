// SPDX-License-Identifier: GPL-3.0-or-later
// engine_queue: the unbounded queue of lines bound for the engine. Any number of
// senders, one receiver; the only channel between the relay threads.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EngineQueue {
    struct State;

public:
    // A sending handle. Copies are further handles; the queue counts them.
    class Sender {
    public:
        Sender(const Sender& other);
        Sender(Sender&& other) noexcept = default;
        Sender& operator=(const Sender&) = delete;
        Sender& operator=(Sender&&) = delete;
        ~Sender();

        // Never blocks. Fails (returns false) only when the receiver is gone.
        bool send(std::string line) const;

        // Announces that no more lines are needed: once the queue is empty the
        // receiver reports it closed, though sending handles remain. Lines sent
        // before the receiver notices are still delivered.
        void request_close() const;

    private:
        friend class EngineQueue;
        explicit Sender(std::shared_ptr<State> state);
        std::shared_ptr<State> state_;
    };

    // The one receiving end; dropping it makes every later send fail.
    class Receiver {
    public:
        Receiver(Receiver&& other) noexcept = default;
        Receiver(const Receiver&) = delete;
        Receiver& operator=(const Receiver&) = delete;
        Receiver& operator=(Receiver&&) = delete;
        ~Receiver();

        // Blocks while the queue is empty; nullopt once it is empty and closed.
        std::optional<std::string> receive() const;

        // Like receive, but takes every line waiting at that moment into `lines`
        // (replacing its content); false once the queue is empty and closed.
        bool receive_all(std::vector<std::string>& lines) const;

    private:
        friend class EngineQueue;
        explicit Receiver(std::shared_ptr<State> state);
        void wait_for_line(std::unique_lock<std::mutex>& lock) const;
        std::shared_ptr<State> state_;
    };

    static std::pair<Sender, Receiver> create();
};
