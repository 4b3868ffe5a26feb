#pragma once

#include <memory>

struct TweenState;

// Shared by an object and every handle to it; cleared when the object is really destroyed, at the
// end of the frame in which Destroy was called.
struct LifeToken {
    bool alive = true;
    // The first of the object's tweens, for the tween manager to kill them by object with no map
    // to look in: the token outlives the object for as long as a tween holds it.
    TweenState* firstTween = nullptr;
};

// A reference that may outlive its target (a destroyed ball, a hidden lock). It reads as empty once
// the target is gone, so nothing dangles. Holding a handle never keeps the target alive.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::shared_ptr<LifeToken> token) : target(target), token(std::move(token)) {}

    T* Get() const { return token && token->alive ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target = nullptr;
        token.reset();
    }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()), token);
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* target = nullptr;
    std::shared_ptr<LifeToken> token;
};
