#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

enum class Life { Alive, Released, Freed };

// Something that weak handles can refer to: every node, and any owner of event listeners.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}  // a copy has a life of its own
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { *life_ = Life::Freed; }

    bool isReleased() const { return *life_ != Life::Alive; }

protected:
    void markReleased() { *life_ = Life::Released; }

private:
    template <class>
    friend class Weak;
    std::shared_ptr<Life> life_ = std::make_shared<Life>(Life::Alive);
};

[[noreturn]] void failOnDeadHandle(const std::type_info& pointerType, bool wasSet);

// A handle that never dangles. It tests false once its object is released; `->` works until the memory is freed at
// the end of that frame, so a callback may close its screen and go on, and throws from then on.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object), life_(object ? static_cast<const Tracked*>(object)->life_ : nullptr) {}
    template <class U>
    Weak(const Weak<U>& other) requires std::convertible_to<U*, T*> : Weak(other.isReadable() ? other.get() : nullptr) {
    }

    T* lock() const { return life_ && *life_ == Life::Alive ? object_ : nullptr; }
    explicit operator bool() const { return lock() != nullptr; }
    bool isReadable() const { return life_ && *life_ != Life::Freed; }

    T* get() const {
        if (!isReadable()) failOnDeadHandle(typeid(T*), life_ != nullptr);
        return object_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const T* object) const { return lock() == object; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const Life> life_;
};

template <class T>
Weak<T> weak(T* object) {
    return object;
}
