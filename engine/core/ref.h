#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace qv {

namespace detail {

// Shared cell between an object and the handles to it; the object clears it when it goes.
template <class Base>
struct Anchor {
    Base* target = nullptr;
    std::uint32_t refs = 0;
};

}  // namespace detail

// Held by an object: cuts every handle to it when the object is removed or destroyed.
template <class Base>
class Lifeline {
public:
    explicit Lifeline(Base* self) : anchor_(new detail::Anchor<Base>{self, 1}) {}
    ~Lifeline() { cut(); }
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    // Handles report the object gone from now on.
    void cut() {
        if (!anchor_) return;
        anchor_->target = nullptr;
        if (--anchor_->refs == 0) delete anchor_;
        anchor_ = nullptr;
    }
    bool alive() const { return anchor_ != nullptr; }
    detail::Anchor<Base>* anchor() const { return anchor_; }

private:
    detail::Anchor<Base>* anchor_;
};

// A handle that knows when its object is gone: get() is null from then on.
template <class T>
class Ref {
public:
    using Base = typename T::RefBase;

    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(detail::Anchor<Base>* a) : anchor_(a) { retain(); }
    Ref(const Ref& o) : anchor_(o.anchor_) { retain(); }
    Ref(Ref&& o) noexcept : anchor_(std::exchange(o.anchor_, nullptr)) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& o) : anchor_(o.anchor()) {
        retain();
    }
    ~Ref() { release(); }

    Ref& operator=(const Ref& o) {
        if (anchor_ != o.anchor_) {
            Ref copy(o);
            std::swap(anchor_, copy.anchor_);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            release();
            anchor_ = std::exchange(o.anchor_, nullptr);
        }
        return *this;
    }

    // The object, or null once it is gone.
    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    // The object, which must be there: using a handle whose object is gone stops the run with
    // a message, in every build, instead of acting on freed memory. Test the handle (or use
    // get()) where the object may be gone.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = get();
        if (!object) [[unlikely]] {
            std::fputs("a handle was used after its object had gone\n", stderr);
            std::abort();
        }
        return *object;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // Forget the object (the object itself stays).
    void reset() { release(); }
    // Take the object out of its tree if it is still there, then forget it.
    void removeAndForget()
        requires requires(T& object) { object.removeSelf(); }
    {
        if (T* object = get()) object->removeSelf();
        reset();
    }

    detail::Anchor<Base>* anchor() const { return anchor_; }

private:
    void retain() {
        if (anchor_) ++anchor_->refs;
    }
    void release() {
        if (anchor_ && --anchor_->refs == 0) delete anchor_;
        anchor_ = nullptr;
    }

    detail::Anchor<Base>* anchor_ = nullptr;
};

}  // namespace qv
