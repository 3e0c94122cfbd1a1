#pragma once
// A handle that the scene builder sets when it builds its object: on the list of hook slots, so
// that a check of the whole program names each one the builder left empty.
#include "engine/scene/hook.h"
#include "engine/scene/lifetime.h"

namespace eng {

template <class T> class RefSlot final : public Ref<T>, public HookSlot {
public:
    explicit RefSlot(const char* name)
        : HookSlot(name) {}
    RefSlot(const RefSlot&) = default;
    RefSlot& operator=(const RefSlot& other) {
        Ref<T>::operator=(other);
        return *this;
    }
    RefSlot& operator=(Ref<T> other) {
        Ref<T>::operator=(std::move(other));
        return *this;
    }
    bool IsSet() const override { return this->IsAssigned(); }

private:
    void ResetState() override { Ref<T>::Reset(); }
};

} // namespace eng
