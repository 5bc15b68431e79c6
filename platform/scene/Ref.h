#pragma once
// A weak handle to a scene object or a component: reads as empty once the target has been
// destroyed (destruction takes effect at the end of the frame in which it was asked for).
#include <memory>

namespace platform {

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U> Ref(const Ref<U>& other) : target_(other.weak()) {}

    T* get() const { return target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    std::shared_ptr<T> lock() const { return target_.lock(); }
    const std::weak_ptr<T>& weak() const { return target_; }
    void reset() { target_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    std::weak_ptr<T> target_;
};

} // namespace platform
