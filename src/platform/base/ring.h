// A bounded lock-free queue from one producing thread to one consuming thread. Include it from .cpp files only.
#pragma once

#include <readerwriterqueue/readerwritercircularbuffer.h>

#include <atomic>
#include <chrono>
#include <optional>

namespace corvane {

template <class T>
class Ring {
public:
    explicit Ring(size_t capacity) : _buffer(capacity) {}

    bool IsEmpty() const { return _buffer.size_approx() == 0; }
    // Exact only when neither side is moving.
    size_t Count() const { return _buffer.size_approx(); }

    bool TryPush(const T& item) { return _buffer.try_enqueue(item); }

    // Waits for room; false when `giveUp` is set first.
    bool Push(const T& item, const std::atomic<bool>& giveUp) {
        while (!_buffer.wait_enqueue_timed(item, kGiveUpCheckInterval)) {
            if (giveUp) return false;
        }
        return true;
    }

    std::optional<T> TryPop() {
        T item;
        if (!_buffer.try_dequeue(item)) return std::nullopt;
        return item;
    }

private:
    static constexpr std::chrono::milliseconds kGiveUpCheckInterval{10};

    moodycamel::BlockingReaderWriterCircularBuffer<T> _buffer;
};

}  // namespace corvane
