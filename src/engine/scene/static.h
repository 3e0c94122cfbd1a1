#pragma once
// Process-wide state that World::ResetAll puts back. Each piece is on one list from the moment it is
// made, so the reset reaches every one of them however it was reached before: a test never sees
// what another left behind, and no reset function can forget a field.
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace eng {

class StaticSlot {
public:
    // Puts every slot alive back, the newest first; slots made or gone meanwhile are handled too.
    static void ResetEvery();

protected:
    StaticSlot();
    // A copy is a slot of its own; assignment leaves the list alone.
    StaticSlot(const StaticSlot&)
        : StaticSlot() {}
    StaticSlot& operator=(const StaticSlot&) { return *this; }
    ~StaticSlot();

private:
    virtual void ResetState() = 0;
    std::uint64_t resetRound_ = 0;
};

namespace detail {
template <class T>
concept Derivable = std::is_class_v<T> && !std::is_final_v<T>;
}

// A value that starts as its first value again at every reset: a fresh default one when it was
// made without arguments (an empty list, pointer or queue), else a copy of the value it was made with.
// A class is used as itself (`list.push_back(...)`, `name.empty()`); a number, flag, enum or
// pointer converts to and from its value (`Count += 1`, `if (Enabled)`, `Kind = Kind::A`).
// Declared with its first value in braces: `static inline eng::Static<int> Count{0};`.
template <class T> class Static;

template <class T>
    requires detail::Derivable<T>
class Static<T> final : public T, public StaticSlot {
public:
    // Explicit, as every constructor here, so that `list = {}` means the value's own empty one.
    explicit Static()
        requires std::default_initializable<T>
        : T()
        , reset_([](Static& s) { static_cast<T&>(s) = T(); }) {}
    template <class... Args>
        requires(sizeof...(Args) > 0 && !(std::same_as<std::remove_cvref_t<Args>, Static> || ...) &&
                 std::constructible_from<T, Args && ...>)
    explicit Static(Args&&... args)
        : T(std::forward<Args>(args)...)
        , first_(new T(static_cast<const T&>(*this)))
        , reset_([](Static& s) { static_cast<T&>(s) = *s.first_; }) {}
    Static(const Static&) = delete;
    ~Static() { delete first_; }

    Static& operator=(const Static& other) {
        static_cast<T&>(*this) = static_cast<const T&>(other);
        return *this;
    }
    Static& operator=(const T& value) {
        static_cast<T&>(*this) = value;
        return *this;
    }
    Static& operator=(T&& value) {
        static_cast<T&>(*this) = std::move(value);
        return *this;
    }
    T& Value() { return *this; }
    const T& Value() const { return *this; }

private:
    void ResetState() override { reset_(*this); }
    T* first_ = nullptr;
    void (*reset_)(Static&);
};

template <class T>
    requires(!detail::Derivable<T>)
class Static<T> final : public StaticSlot {
public:
    explicit Static()
        : value_()
        , first_() {}
    explicit Static(T value)
        : value_(value)
        , first_(value) {}
    Static(const Static&) = delete;

    Static& operator=(T value) {
        value_ = value;
        return *this;
    }
    Static& operator=(const Static& other) {
        value_ = other.value_;
        return *this;
    }
    operator T&() { return value_; }
    // The value's own address, so that a table of pointers to fields reads the same.
    T* operator&() { return &value_; }
    const T* operator&() const { return &value_; }
    operator const T&() const { return value_; }
    T& Value() { return value_; }
    const T& Value() const { return value_; }
    T operator->() const
        requires std::is_pointer_v<T>
    {
        return value_;
    }

private:
    void ResetState() override { value_ = first_; }
    T value_;
    T first_;
};

template <class T> struct IsStatic : std::false_type {};
template <class T> struct IsStatic<Static<T>> : std::true_type {};

// The value itself, for templates that take what they are given by type.
template <class T> decltype(auto) ValueOf(const T& value) {
    if constexpr (IsStatic<T>::value)
        return value.Value();
    else
        return (value);
}

} // namespace eng
