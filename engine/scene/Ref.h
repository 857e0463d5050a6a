#pragma once

#include <memory>

namespace engine {

class Object;

// Shared record of whether an entity or component still exists. The object clears it when it
// is freed; references keep the record alive, never the object.
struct Liveness {
    Object* object = nullptr;
};

// Base of everything the world owns and others may refer to: entities and components.
class Object {
public:
    Object() : liveness(std::make_shared<Liveness>(Liveness{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { liveness->object = nullptr; }

    // True once destruction has been asked for (it happens at the end of the frame). Searches
    // and updates skip such objects; references to them still read until the object is freed.
    bool IsDestroyed() const { return destroyRequested; }

    const std::shared_ptr<Liveness>& LivenessRecord() const { return liveness; }

protected:
    bool destroyRequested = false;

private:
    std::shared_ptr<Liveness> liveness;
};

// A reference to an entity or component that reads as none once the object has been freed.
// Never dangles: holding a Ref does not keep the object alive. Default-constructed means none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : record(object ? object->LivenessRecord() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr once it is freed (or when none was set).
    T* Get() const { return record && record->object ? static_cast<T*>(record->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the object exists and no destruction was asked for.
    bool IsAlive() const {
        T* object = Get();
        return object && !object->IsDestroyed();
    }
    void Reset() { record.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<Liveness> record;
};

}  // namespace engine
