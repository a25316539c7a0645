#pragma once

#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Calls read(i) for i from 0 to count - 1 and hands each outcome to deliver(i, outcome) on the
// calling thread, in order. With more than one thread, that many workers read ahead of the
// delivery (a bounded distance, which bounds the memory held); with one, each is read in turn.
template<class Read, class Deliver> void ReadInOrder(qsizetype count, int threads, Read &&read, Deliver &&deliver)
{
    using Outcome = decltype(read(qsizetype(0)));
    threads = int(std::min<qsizetype>(threads, count));
    if (threads <= 1) {
        for (qsizetype index = 0; index < count; ++index) {
            Outcome outcome = read(index);
            deliver(index, outcome);
        }
        return;
    }
    const auto total = std::size_t(count);
    // Workers run at most this far ahead of the delivery.
    const std::size_t window = std::size_t(threads) * 32;
    std::vector<std::optional<Outcome>> outcomes(total);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t delivered = 0;

    const auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next >= total || next < delivered + window; });
                if (next >= total)
                    return;
                index = next++;
            }
            Outcome outcome = read(qsizetype(index));
            std::lock_guard lock(mutex);
            outcomes[index] = std::move(outcome);
            changed.notify_all();
        }
    };

    std::vector<std::jthread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    for (std::size_t index = 0; index < total; ++index) {
        Outcome outcome;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return outcomes[index].has_value(); });
            outcome = std::move(*outcomes[index]);
            outcomes[index].reset();
            delivered = index + 1;
            changed.notify_all();
        }
        try {
            deliver(qsizetype(index), outcome);
        } catch (...) {
            // The workers take nothing more, so they can be joined.
            std::lock_guard lock(mutex);
            next = total;
            changed.notify_all();
            throw;
        }
    }
}
