// Shared<T> is how records are held: by identity, edited in place, and a checked error to use when absent.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/error.h"

namespace corvane {

template <class T>
class Shared : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    Shared(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* record = this->get();
        if (!record) ThrowAbsent(typeid(T*).name());
        return *record;
    }
};

template <class T>
using Records = std::vector<Shared<T>>;

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace corvane
