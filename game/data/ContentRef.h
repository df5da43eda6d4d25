#pragma once

#include <string>

#include "engine/services/JsonCodec.h"

namespace Stackfall {

// A shared, non-owning reference from one content record to another. Content files name the target; the
// loader resolves the name to the record. Empty (none) when no name is given or nothing is set.
template <class T>
class ContentRef {
public:
    ContentRef() = default;
    ContentRef(T* target) : target_(target) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        target_ = nullptr;
    }
    T* Get() const { return target_; }
    void Set(T* target) { target_ = target; }
    explicit operator bool() const { return target_ != nullptr; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }

private:
    std::string name_;
    T* target_ = nullptr;
};

}  // namespace Stackfall

// In content files a reference is the target's name, or null (or "") for none.
template <class T>
struct engine::JsonCodec<Stackfall::ContentRef<T>> {
    static Json Write(const Stackfall::ContentRef<T>& ref) {
        return ref.name().empty() ? Json(nullptr) : Json(ref.name());
    }
    static bool Read(const Json& j, Stackfall::ContentRef<T>& ref, std::string& error,
                     const std::string& path) {
        if (j.is_null()) {
            ref.SetName("");
            return true;
        }
        if (!j.is_string())
            return JsonPath::Fail(error, path, std::string("expected a name, found ") + j.type_name());
        ref.SetName(j.get<std::string>());
        return true;
    }
};
