// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A copied sender feeds the same queue, so lines sent through `sender` and `other` come out in the
// order of the calls. The empty string in the middle must arrive as a line of its own, distinct
// from the nullopt that marks the end.
TEST(EngineQueue, DeliversInOrderOfSending) {
    auto [sender, receiver] = EngineQueue::create();
    EngineQueue::Sender other = sender;
    EXPECT_TRUE(sender.send("a"));
    EXPECT_TRUE(other.send(""));
    EXPECT_TRUE(sender.send("c"));
    EXPECT_EQ(receiver.receive(), "a");
    EXPECT_EQ(receiver.receive(), "");
    EXPECT_EQ(receiver.receive(), "c");
}

TEST(EngineQueue, ClosesOnlyWhenEmptyAndEverySenderIsGone) {
    auto [sender, receiver] = EngineQueue::create();
    {
        // Moving out of `sender` matters: the outer variable outlives the block, and if it still
        // held the queue open, the second receive() would not report the end.
        EngineQueue::Sender last = std::move(sender);
        EngineQueue::Sender copy = last;
        copy.send("left over");
    }
    EXPECT_EQ(receiver.receive(), "left over");
    EXPECT_EQ(receiver.receive(), std::nullopt);
}

TEST(EngineQueue, CloseRequestLetsTheQueueDrainFirst) {
    auto [sender, receiver] = EngineQueue::create();
    sender.send("one");
    sender.request_close();
    EXPECT_TRUE(sender.send("two"));  // the receiver has not noticed yet
    EXPECT_EQ(receiver.receive(), "one");
    EXPECT_EQ(receiver.receive(), "two");
    EXPECT_EQ(receiver.receive(), std::nullopt);
}

TEST(EngineQueue, SendFailsOnceTheReceiverIsDropped) {
    auto [sender, receiver] = EngineQueue::create();
    { EngineQueue::Receiver gone = std::move(receiver); }
    EXPECT_FALSE(sender.send("late"));
}

TEST(EngineQueue, ManySendersOneBlockingReceiver) {
    auto [sender, receiver] = EngineQueue::create();
    constexpr int kPerThread = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // The thread number is captured by value because `t` changes as the loop goes on, and each
        // thread holds its own sender copy, released once its work is done.
        threads.emplace_back([copy = sender, t] {
            for (int i = 0; i < kPerThread; ++i) copy.send(std::to_string(t) + ":" + std::to_string(i));
        });
    }
    { EngineQueue::Sender drop = std::move(sender); }
    std::vector<int> next(3, 0);
    int received = 0;
    // This ends when the last sender is gone, which is why the test gives up its own `sender`
    // before the loop.
    while (auto line = receiver.receive()) {
        int thread = (*line)[0] - '0';
        // Lines of different threads may interleave, but those of one thread must keep their
        // order: "2:17" is right only if `next[2]` is 17.
        EXPECT_EQ(line->substr(2), std::to_string(next[static_cast<std::size_t>(thread)]++));
        ++received;
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(received, 3 * kPerThread);
}

}  // namespace
