#pragma once
// A weak handle to a scene object or a component: reads as empty once the target has been
// destroyed (destruction takes effect at the end of the frame in which it was asked for).
#include <memory>

namespace platform {

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
    template <class U> Ref(const Ref<U>& other) : target_(other.target_), raw_(other.raw_) {}

    // The pointer is kept beside the weak one: reading it costs a load of the count instead of
    // the two atomic updates of a lock, and the plain pointer handed out is the same either way.
    T* get() const { return target_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    std::shared_ptr<T> lock() const { return target_.lock(); }
    const std::weak_ptr<T>& weak() const { return target_; }
    void reset() {
        target_.reset();
        raw_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    template <class U> friend class Ref;
    std::weak_ptr<T> target_;
    T* raw_ = nullptr;
};

} // namespace platform
